/*
 * Offers three ways from a splash to the next scene, each driven by a routine. SplashScene holds
 * back a background load until its routine or GoToScene releases it, while Splash loads directly
 * after a wait. SplashScreen fills its bar by a fixed count that does not follow loading progress,
 * and starts its load only afterwards.
 */
#include "app/flow/splash.h"

#include <cmath>
#include <string>

#include "app/ads/applovin_initializer.h"
#include "app/flow/first_start.h"
#include "engine/core/routine.h"
#include "engine/ui/widgets.h"

namespace ob {

namespace {

Routine HoldThenActivate(SplashScene* self) {
    co_await Seconds(SplashScene::kHoldSeconds);
    // A missing load also ends the wait, so the routine cannot hang here, and the release below
    // checks for it again.
    co_await Until([self] { return !self->asy || self->asy->progress >= SplashScene::kActivateAt; });
    if (self->asy) self->asy->allowSceneActivation = true;
}

Routine WaitThenNext(Splash* self) {
    co_await Seconds(2);
    World& w = *self->world();
    w.LoadScene(w.activeSceneIndex() + 1);
}

Routine Count(SplashScreen* self) {
    for (int i = 0; i < 100; ++i) {
        if (Image* bar = self->loadingBar.Get()) {
            // Each step adds to the fill read back, so the bar speeds up: after i = 13 it stands
            // at 0.91, and the next 0.14 takes it past 1.
            bar->SetFillAmount(bar->fillAmount() + static_cast<float>(i) / 100.0f);
            if (Text* label = self->text.Get())
                label->SetText(std::to_string(ShownPercent(bar->fillAmount())));
        }
        co_await RealSeconds(0.01);
    }
    co_await RealSeconds(2);
    World& w = *self->world();
    self->asyncLoad = w.LoadSceneAsync(w.activeSceneIndex() + 1);
}

// The advertising component's loads start with the splash, when it is there.
void LoadAds() {
    if (ApplovinInitializer* ads = ApplovinInitializer::instance.Get()) ads->LoadAds();
}

}  // namespace

void SplashScene::Start() {
    WriteFirstStartDefaults();
    LoadAds();
    asy = world()->LoadSceneAsync("Menu");
    asy->allowSceneActivation = false;
    StartRoutine(HoldThenActivate(this));
}

void SplashScene::GoToScene() {
    if (asy) asy->allowSceneActivation = true;
}

void Splash::Awake() {
    LoadAds();
    StartRoutine(WaitThenNext(this));
}

void SplashScreen::Start() {
    LoadAds();
    if (Image* bar = loadingBar.Get()) bar->SetFillAmount(0);
    StartRoutine(Count(this));
}

int ShownPercent(float fill) {
    // Rounds because summed hundredths are inexact in a float: a fill of 0.2799999 reads 28, where
    // a plain cast would give 27.
    return static_cast<int>(std::lround(fill * 100.0f));
}

}  // namespace ob
