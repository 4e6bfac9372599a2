/*
 * Fade turns a direction into two end opacities and starts a coroutine that does the rest over
 * later frames. Other code runs at each await, so the image is looked up again for every write and
 * a missing one is skipped.
 */
#include "game/ui/ui_fader.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/ui/widgets.h"

namespace ob {

void UIFader::Describe(ComponentDesc<UIFader>& d) {
    d.field("img", &UIFader::img);
}

void UIFader::Fade(FADE fadeDir, float fadeDuration, float StartDelay) {
    if (!img) return;
    if (fadeDir == FADE::FadeIn)
        StartRoutine(FadeRoutine(1, 0, fadeDuration, StartDelay, true));
    else if (fadeDir == FADE::FadeOut)
        StartRoutine(FadeRoutine(0, 1, fadeDuration, StartDelay, false));
}

Routine UIFader::FadeRoutine(float From, float To, float Duration, float StartDelay, bool DisableOnFinish) {
    co_await Seconds(StartDelay);
    auto opacity = [this](float a) {
        if (Image* i = img.Get()) i->color.a = a;
    };
    if (Image* i = img.Get()) i->SetEnabled(true);
    opacity(From);
    float t = 0;
    while (t < 1) {
        opacity(From + (To - From) * t);
        t += Time::deltaTime() / Duration;
        co_await NextFrame();
    }
    // The loop stops short of To: with Duration 1 and 0.25 s frames it writes progress 0, 0.25,
    // 0.5 and 0.75.
    opacity(To);
    gameObject()->SetActive(!DisableOnFinish);
}

}  // namespace ob
