// The small visual effects: the fade, and objects that switch themselves off or go.
#include "game/ui/effects.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/widgets.h"
#include "game/menu/deactivate_me.h"
#include "game/ui/ui_fader.h"
#include "support/world_fixture.h"

namespace ob {
namespace {

class UiEffects : public test::WorldFixture {};

// [Effects][Fader] A fade in runs from opaque to clear after its delay and
// hides the fader; a fade out ends opaque and shown; another direction, or a
// fader without its image, does nothing.
TEST_F(UiEffects, FaderDirections) {
    GameObject* o = world.CreateObject("Fader");
    auto* fader = o->AddComponent<UIFader>();
    auto* img = o->AddComponent<Image>();
    img->color = {0, 0, 0, 0.25f};
    fader->Fade(static_cast<FADE>(2), 1, 0);
    fader->Fade(FADE::FadeIn, 1, 0);  // no image yet
    Simulate(0.5);
    EXPECT_EQ(img->color.a, 0.25f);
    EXPECT_TRUE(o->activeSelf());

    fader->img = img;
    fader->Fade(FADE::FadeIn, 1, 0.3f);
    Simulate(0.25);
    EXPECT_EQ(img->color.a, 0.25f);  // still waiting
    Simulate(0.6);
    EXPECT_GT(img->color.a, 0.3f);
    EXPECT_LT(img->color.a, 0.7f);
    Simulate(0.6);
    EXPECT_EQ(img->color.a, 0.0f);
    EXPECT_FALSE(o->activeSelf());

    o->SetActive(true);
    fader->Fade(FADE::FadeOut, 0.5f, 0);
    Simulate(0.7);
    EXPECT_EQ(img->color.a, 1.0f);
    EXPECT_EQ(img->color.r, 0.0f);  // the colour is kept
    EXPECT_TRUE(o->activeSelf());
}

// [Effects][DeactivateMe] Switched off before its time and on again, it waits
// its whole LifeTime anew; the wait is game time.
TEST_F(UiEffects, DeactivateMeWaitsAnewWhenSwitchedOnAgain) {
    GameObject* o = world.CreateObject("Notice");
    auto* d = o->AddComponent<DeactivateMe>();
    d->LifeTime = 1;
    o->SetActive(false);
    o->SetActive(true);
    Simulate(0.6);
    o->SetActive(false);
    o->SetActive(true);
    Simulate(0.6);
    EXPECT_TRUE(o->activeSelf());
    Time::SetTimeScale(0);
    Simulate(1);
    EXPECT_TRUE(o->activeSelf());
    Time::SetTimeScale(1);
    Simulate(0.5);
    EXPECT_FALSE(o->activeSelf());
}

// [Effects][TimeToLive] The object goes LifeTime seconds after it starts.
TEST_F(UiEffects, TimeToLiveDestroysItsObject) {
    GameObject* o = world.CreateObject("Spark");
    o->AddComponent<TimeToLive>()->LifeTime = 0.5f;
    Ref<GameObject> ref = o;
    Simulate(0.4);
    EXPECT_TRUE(ref);
    Simulate(0.2);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace ob
