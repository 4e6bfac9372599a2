// The hand that points the way on between waves.
#include "game/ui/hand_pointer.h"

#include <gtest/gtest.h>

#include "../fighter/fighter_fixture.h"
#include "engine/ui/widgets.h"

namespace ob {
namespace {

class HandPointerTest : public test::FighterFixture {
  protected:
    void SetUp() override {
        FighterFixture::SetUp();
        LoadStreet();
        GameObject* o = world.CreateObject("TestHand");
        o->SetActive(false);
        image = o->AddComponent<Image>();
        image->color = {1, 0.9f, 0.8f, 1};
        hand = o->AddComponent<HandPointer>();
        hand->alphaCurve.keys = {{0, 0}, {0.5f, 1}, {1, 0}};
        hand->_gamePlayManager = gm;
        o->SetActive(true);
        ForgetSounds();
    }
    int Pulses() const {
        int n = 0;
        for (const std::string& s : Sounds())
            n += s == "HandPointer";
        return n;
    }
    Image* image = nullptr;
    HandPointer* hand = nullptr;
};

// [Effects][HandPointer] Hidden at set-up; after activation it stays hidden for
// the delay, then pulses every 1.25 s with the sound, at the curve's opacity in
// its own colour; after deactivation the running pulse finishes and it hides.
TEST_F(HandPointerTest, PulsesAfterItsDelayUntilDeactivated) {
    EXPECT_EQ(hand->sprite.Get(), image);
    EXPECT_FALSE(image->enabled());
    hand->ActivateHandPointer();
    bool shownEarly = false;
    for (int i = 0; i < 115; ++i) {
        Step();
        shownEarly |= image->enabled();
    }
    EXPECT_FALSE(shownEarly);
    EXPECT_EQ(Pulses(), 0);
    Simulate(0.2);  // past the delay
    EXPECT_EQ(Pulses(), 1);
    Simulate(0.6);  // mid-pulse
    EXPECT_TRUE(image->enabled());
    EXPECT_GT(image->color.a, 0.8f);
    EXPECT_FLOAT_EQ(image->color.r, 1);
    EXPECT_FLOAT_EQ(image->color.g, 0.9f);
    Simulate(2.5);
    EXPECT_EQ(Pulses(), 3);
    hand->DeActivateHandPointer();
    Simulate(1.3);
    EXPECT_FALSE(image->enabled());
    Simulate(2.0);
    EXPECT_EQ(Pulses(), 3);
    EXPECT_FALSE(image->enabled());
}

// [Effects][HandPointer] A pause holds the delay and the pulse: nothing shows
// before startTime even with a pulse pending.
TEST_F(HandPointerTest, NeverShowsBeforeItsStartTime) {
    hand->t = 1;  // a pulse pending
    hand->ActivateHandPointer();
    world.time().timeScale = 0;
    Simulate(3.0);
    EXPECT_FALSE(image->enabled());
    world.time().timeScale = 1;
    Simulate(1.5);
    EXPECT_FALSE(image->enabled());
    Simulate(0.6);
    EXPECT_TRUE(image->enabled());
}

}  // namespace
}  // namespace ob
