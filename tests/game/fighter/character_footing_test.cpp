// Fighters stand on the street, never on one another: the footing rule as a
// table, and fighters dropped onto a standing fighter and onto a body.
#include "game/fighter/character_footing.h"

#include <gtest/gtest.h>

#include "fighter_fixture.h"

namespace ob {
namespace {

using S = AnimStates;

// [Fighter][Footing] A perched fighter slides away from the one below (back the
// way it faces when right on top, away from a bound that holds it); an airborne
// fighter at rest on the street lands after kFootingRestToLand, a perched or
// standing one never.
TEST(FootingRule, SlidesOffAndLandsAtRest) {
    struct Case {
        const char* what;
        FootingView view;
        int slide;
        bool land;
    } cases[] = {
        {"perched right of the one below", {.onFighter = true, .belowDz = 0.2f}, 1, false},
        {"perched left of it", {.onFighter = true, .belowDz = -0.2f}, -1, false},
        {"right on top, facing +z", {.direction = 1, .onFighter = true, .belowDz = 0}, -1, false},
        {"right on top, facing -z", {.direction = -1, .onFighter = true, .belowDz = 0.01f}, 1, false},
        {"a bound close on its side", {.onFighter = true, .belowDz = 0.2f, .roomRight = 0.3f}, -1, false},
        {"AIR at rest long enough",
         {.state = S::AIR, .groundDistance = 0.22f, .restingFor = 0.24f, .dt = 0.02f},
         0,
         true},
        {"KNOCKINGDOWN at rest long enough",
         {.state = S::KNOCKINGDOWN, .groundDistance = 0.22f, .restingFor = 0.24f, .dt = 0.02f},
         0,
         true},
        {"AIR at rest, not yet",
         {.state = S::AIR, .groundDistance = 0.22f, .restingFor = 0.1f, .dt = 0.02f},
         0,
         false},
        {"AIR still falling",
         {.state = S::AIR, .groundDistance = 0.22f, .verticalSpeed = -1, .restingFor = 0.3f, .dt = 0.02f},
         0,
         false},
        {"AIR high above the street",
         {.state = S::AIR, .groundDistance = 1.8f, .restingFor = 0.3f, .dt = 0.02f},
         0,
         false},
        {"IDLE on the street",
         {.state = S::IDLE, .groundDistance = 0.22f, .restingFor = 0.3f, .dt = 0.02f},
         0,
         false},
        {"AIR at rest, landed already",
         {.state = S::AIR, .groundDistance = 0.22f, .restingFor = 0.3f, .landed = true, .dt = 0.02f},
         0,
         false},
        {"AIR perched and still",
         {.state = S::AIR, .onFighter = true, .groundDistance = 0.3f, .restingFor = 0.3f, .dt = 0.02f},
         -1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FootingStep step = PlanFooting(c.view);
        EXPECT_EQ(step.slide, c.slide);
        EXPECT_EQ(step.land, c.land);
    }
}

class Footing : public test::FighterFixture {};

// [Fighter][Footing] A fighter dropped onto a standing fighter's head or onto a
// body reaches the street and lands there (AIR plays its landing, KNOCKINGDOWN
// lies down); one knocked down on the spot, still touching the street, lies down
// too; a fighter standing beside another is not pushed.
TEST_F(Footing, EveryDroppedFighterReachesTheStreet) {
    LoadStreet();
    struct Case {
        const char* what;
        AnimStates below;  // the fighter under it (IDLE: the hero itself)
        AnimStates dropped;
        float height;  // where its soles start
        bool walks;    // it keeps walking toward the one below, as an enemy after the hero does
    } cases[] = {
        {"AIR onto the hero's head", S::IDLE, S::AIR, 1.85f, false},
        {"AIR onto the hero's head, walking at it", S::IDLE, S::AIR, 1.85f, true},
        {"KNOCKINGDOWN onto the hero's head", S::IDLE, S::KNOCKINGDOWN, 1.85f, false},
        {"AIR onto a body", S::DEATH, S::AIR, 1.85f, false},
        {"AIR onto a body, walking at it", S::DEATH, S::AIR, 1.85f, true},
        {"KNOCKINGDOWN onto a body", S::DEATH, S::KNOCKINGDOWN, 1.85f, false},
        {"KNOCKINGDOWN on the street already", S::IDLE, S::KNOCKINGDOWN, -1, false},
    };
    float z = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        z += 6;
        CharacterControl* below = hero;
        if (c.below == S::IDLE) {
            PlaceHero({0, 0.02f, z});
        } else {
            below = OtherFighter({0, 0.02f, z});
            Simulate(0.3);
            below->_state = c.below;
        }
        const float belowZ = below->transform()->position().z;
        const bool onTheStreet = c.height < 0;
        CharacterControl* f =
            OtherFighter(onTheStreet ? Vec3{0, 0.02f, z + 1.5f} : Vec3{0, c.height, belowZ});
        if (onTheStreet) Simulate(0.3);  // touching the street before the knock-down
        f->_state = c.dropped;
        f->_speed = 2.9f;  // the quickest enemy's
        ForgetSounds();
        Simulate(2);
        EXPECT_LT(f->transform()->position().y, 0.1f);
        // Landed once: a knocked-down fighter lies down (and gets up again).
        if (c.dropped == S::KNOCKINGDOWN) {
            EXPECT_EQ(Sounds(), (std::vector<std::string>{"Drop", "Land"}));
            EXPECT_NE(f->_state, S::KNOCKINGDOWN);
        } else {
            EXPECT_EQ(Sounds(), std::vector<std::string>{"Land"});
        }
        if (!onTheStreet) {
            EXPECT_GT(std::abs(f->transform()->position().z - belowZ), 0.55f);
            EXPECT_NEAR(below->transform()->position().z, belowZ, 0.1f);
        }
        if (c.below == S::IDLE) {
            EXPECT_EQ(hero->_state, S::IDLE);
        }
        world.Destroy(f->gameObject());
        if (below != hero) world.Destroy(below->gameObject());
        Step();
    }
    // Two fighters side by side on the street stay where they stand.
    PlaceHero({0, 0.02f, 30});
    CharacterControl* beside = OtherFighter({0, 0.02f, 30.62f});
    Simulate(0.5);
    EXPECT_NEAR(beside->transform()->position().z, 30.62f, 0.02f);
    EXPECT_NEAR(hero->transform()->position().z, 30, 0.02f);
}

}  // namespace
}  // namespace ob
