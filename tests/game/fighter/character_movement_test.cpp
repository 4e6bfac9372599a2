// The fighter in the street: ground distance, jumping and landing, walking off
// edges, the fight's bounds, root motion, the shadow and contacts.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "fighter_fixture.h"
#include "game/level/cam_shake.h"

namespace ob {
namespace {

class FighterMovement : public test::FighterFixture {
  protected:
    // Steps up to `frames` frames and returns every fighter state seen, each once
    // per run of equal states (IDLE, JUMP, AIR, IDLE).
    std::vector<AnimStates> StatesOver(int frames, CharacterControl* f = nullptr) {
        f = f ? f : hero;
        std::vector<AnimStates> seen{f->_state};
        for (int i = 0; i < frames; ++i) {
            Step();
            if (f->_state != seen.back()) seen.push_back(f->_state);
        }
        return seen;
    }
};

using S = AnimStates;

// [Fighter][Jump] Space starts a jump through the animator: take-off (JUMP), air
// (AIR), landing, back to idle; the hero rises about v²/2g for the push
// 4 × 0.02 × 13000 on 4 kg (5.2 m/s), with the jump's voice, dust and landing.
TEST_F(FighterMovement, JumpRunsThroughTheAnimatorAndLands) {
    LoadStreet();
    ForgetSounds();
    std::vector<std::string> animStates{HeroAnimator()->GetCurrentStateName(0)};
    std::vector<AnimStates> states{hero->_state};
    float peak = 0;
    bool jumpDust = false;
    script.Press(KeyCode::Space);
    for (int i = 0; i < 120; ++i) {
        Step();
        peak = std::max(peak, hero->transform()->position().y);
        jumpDust = jumpDust || hero->DustEffectJump->activeSelf();
        if (HeroAnimator()->GetCurrentStateName(0) != animStates.back())
            animStates.push_back(HeroAnimator()->GetCurrentStateName(0));
        if (hero->_state != states.back()) states.push_back(hero->_state);
    }
    EXPECT_EQ(states, (std::vector<AnimStates>{S::IDLE, S::JUMP, S::AIR, S::IDLE}));
    EXPECT_EQ(animStates,
              (std::vector<std::string>{"Locomotion", "JumpTakeOff", "Air", "Land", "Locomotion"}));
    const float v = 4 * 0.02f * 13000 * 0.02f / 4;
    EXPECT_NEAR(peak, v * v / (2 * 9.81f), 0.08f);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Jump", "Land"}));
    EXPECT_TRUE(jumpDust);
    EXPECT_TRUE(hero->DustEffectLand->activeSelf());
    EXPECT_NEAR(hero->DustEffectLand->transform()->position().z, hero->transform()->position().z, 1e-4f);
    EXPECT_FALSE(HeroAnimator()->GetBool("Jump"));
    EXPECT_TRUE(HeroAnimator()->GetBool("Col2Ground"));
}

// [Fighter][Ground] Standing on the street reads about 0.2 (the ray starts 0.2
// up); with no street within 10 below it reads 0, and a jump is allowed there.
TEST_F(FighterMovement, GroundDistanceAndTheGap) {
    LoadStreet();
    EXPECT_NEAR(hero->DistanceToGround(), 0.22f, 0.01f);
    EXPECT_NEAR(HeroAnimator()->GetFloat("GroundDist"), 0.22f, 0.01f);
    hero->transform()->SetPosition({0, 3, 5});  // 3 above the street: still in reach
    EXPECT_NEAR(hero->DistanceToGround(), 3.2f, 1e-3f);
    hero->transform()->SetPosition({0, 3, 80});  // past the end of the street
    EXPECT_EQ(hero->DistanceToGround(), 0);
    hero->Jump();
    EXPECT_TRUE(HeroAnimator()->GetBool("Jump"));
    Step();
    EXPECT_EQ(HeroAnimator()->GetFloat("GroundDist"), 0);
}

// [Fighter][Ground] Asked again in the same frame, the ground distance follows
// whatever changed under the fighter since: a slab of street put below it,
// moved, switched off, or turned to another layer, with the fighter itself
// standing still.
TEST_F(FighterMovement, GroundDistanceSeesTheStreetChangeWithinAFrame) {
    LoadStreet();
    hero->transform()->SetPosition({0, 3, 5});  // no step follows: it stays there
    ASSERT_NEAR(hero->DistanceToGround(), 3.2f, 0.01f);
    GameObject* slab = Slab("step", 2, 3, 7);
    EXPECT_NEAR(hero->DistanceToGround(), 1.2f, 1e-3f) << "a slab put under it";
    slab->transform()->SetPosition(slab->transform()->position() + Vec3{0, -1, 0});
    EXPECT_NEAR(hero->DistanceToGround(), 2.2f, 1e-3f) << "the slab moved down";
    slab->SetLayer(Layer("Default"));
    EXPECT_NEAR(hero->DistanceToGround(), 3.2f, 0.01f) << "the slab on another layer";
    slab->SetLayer(Layer("Environment"));
    EXPECT_NEAR(hero->DistanceToGround(), 2.2f, 1e-3f) << "back on the street's layer";
    slab->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_NEAR(hero->DistanceToGround(), 3.2f, 0.01f) << "its collider off";
}

// [Fighter][Jump] A jump is refused once the ground is more than 0.5 below the
// ray's start, and in the states that block jumping.
TEST_F(FighterMovement, JumpRefusedHighAboveGroundOrWhenBlocked) {
    LoadStreet();
    struct Case {
        float height;
        AnimStates state;
        bool jumps;
    } cases[] = {
        {0.29f, S::IDLE, true},        {0.31f, S::IDLE, false},      {0.02f, S::ATTACK, true},
        {0.02f, S::GRAB, true},        {0.02f, S::POWERINGUP, true}, {0.02f, S::LONGKICKS, true},
        {0.02f, S::JUMP, false},       {0.02f, S::AIR, false},       {0.02f, S::DEFENCE, false},
        {0.02f, S::JUMPATTACK, false}, {0.02f, S::GRABBED, false},   {0.02f, S::ROLEFIGHT, false},
        {0.02f, S::KNOCKDOWN, false},  {0.02f, S::DEATH, false},     {0.02f, S::LIFT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " " << EnumName(c.state));
        HeroAnimator()->SetBool("Jump", false);
        hero->transform()->SetPosition({0, c.height, 5});
        hero->_state = c.state;
        hero->Jump();
        EXPECT_EQ(HeroAnimator()->GetBool("Jump"), c.jumps);
    }
}

// [Fighter][Edge] An idle fighter walking off an edge becomes AIR only when the
// drop below is more than 1; off a small step it stays IDLE all the way down.
TEST_F(FighterMovement, WalkingOffAnEdgeEntersAirOnlyForARealDrop) {
    struct Case {
        float ledge;
        std::vector<AnimStates> states;
        std::vector<std::string> sounds;
    } cases[] = {
        {2.0f, {S::IDLE, S::AIR, S::IDLE}, {"Land"}},
        {0.5f, {S::IDLE}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ledge);
        LoadStreet();
        Slab("Ledge", c.ledge, -5, 8);
        PlaceHero({0, c.ledge + 0.02f, 6.5f}, 0.5);
        ASSERT_NEAR(hero->transform()->position().y, c.ledge + 0.02f, 0.01f);
        ForgetSounds();
        script.SetAxis(Axis::LeftRight, 1);
        std::vector<AnimStates> states = StatesOver(90);
        script.SetAxis(Axis::LeftRight, 0);
        EXPECT_NEAR(hero->transform()->position().y, 0.02f, 0.01f);
        EXPECT_GT(hero->transform()->position().z, 8.5f);
        EXPECT_EQ(states, c.states);
        std::vector<std::string> sounds = Sounds();
        std::erase(sounds, "Step");  // the walk's footsteps
        EXPECT_EQ(sounds, c.sounds);
    }
}

// [Fighter][Bounds] With the clamp on, the hero reaches the fight's left and right
// bounds themselves and any other fighter stops 1 unit inside; every fighter's
// depth stays between _up and _down.
TEST_F(FighterMovement, FightersAreHeldInsideTheBounds) {
    LoadStreet();
    ASSERT_TRUE(gm->_clampCharacterPositions);
    CharacterControl* brawler = OtherFighter({1, 0, 10});
    EXPECT_FALSE(brawler->IsHero());
    struct Case {
        CharacterControl* fighter;
        Vec3 at;
        Vec3 expected;
    } cases[] = {
        {hero, {0, 0.02f, -6}, {0, 0.02f, -2}},    {hero, {0, 0.02f, 55}, {0, 0.02f, 50}},
        {brawler, {0, 0.02f, -6}, {0, 0.02f, -1}}, {brawler, {0, 0.02f, 55}, {0, 0.02f, 49}},
        {hero, {-5, 0.02f, 10}, {-3, 0.02f, 10}},  {brawler, {4, 0.02f, 10}, {2, 0.02f, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.fighter->gameObject()->name() << " at " << c.at.x << ", " << c.at.z);
        c.fighter->transform()->SetPosition(c.at);
        Step();
        EXPECT_NEAR(c.fighter->transform()->position().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(c.fighter->transform()->position().z, c.expected.z, 1e-4f);
    }
    // The hero walks into the left bound and stays on it.
    hero->transform()->SetPosition({0, 0.02f, 0});
    script.SetAxis(Axis::LeftRight, -1);
    Simulate(2);
    EXPECT_FLOAT_EQ(hero->transform()->position().z, -2);
    EXPECT_EQ(hero->_direction, -1);
    // Outside the stage rule only depth is kept.
    brawler->_stayInStage = false;
    brawler->transform()->SetPosition({0, 0.02f, 60});
    Step();
    EXPECT_FLOAT_EQ(brawler->transform()->position().z, 60);
}

// [Fighter][RootMotion] Root motion carries a fighter along the street and up,
// never in depth: the model node's offset moves to the root without its x.
TEST_F(FighterMovement, RootMotionInDepthIsDiscarded) {
    LoadStreet();
    const Vec3 before = hero->transform()->position();
    hero->_animatorTransform->SetLocalPosition({0.4f, 0.1f, 0.3f});
    Step();
    const Vec3 after = hero->transform()->position();
    EXPECT_EQ(after.x, before.x);
    EXPECT_NEAR(after.z - before.z, 0.3f, 1e-5f);
    EXPECT_NEAR(after.y - before.y, 0.1f, 0.01f);
    EXPECT_EQ(hero->_animatorTransform->localPosition(), Vec3{});
}

// [Fighter][Shadow] The blob shadow lies on the street under the fighter, grows by
// 1 for every _distanceScale of height, and keeps its last place over a gap.
TEST_F(FighterMovement, ShadowFollowsOnTheGround) {
    LoadStreet();
    Transform* shadow = hero->_ShadowTransform.Get();
    const Vec3 root = hero->transform()->position();
    EXPECT_NEAR(shadow->position().y, 0.1f, 0.005f);  // the street's top plus _yoffset
    EXPECT_NEAR(shadow->position().z, root.z, 1e-4f);
    const float ground = shadow->position().y - 0.1f;
    EXPECT_NEAR(shadow->localScale().x, 1 + (root.y - ground) / 2, 1e-4f);
    script.Press(KeyCode::Space);
    Simulate(0.4);
    const float y = hero->transform()->position().y;
    ASSERT_GT(y, 1);
    EXPECT_NEAR(shadow->localScale().y, 1 + y / 2, 0.01f);
    EXPECT_NEAR(shadow->position().y, 0.1f, 0.005f);
    Simulate(1);
    hero->transform()->SetPosition({0, 0.02f, 80});  // no street below
    const Vec3 last = shadow->position();
    Step();
    EXPECT_EQ(shadow->position(), last);
}

// [Fighter][Contacts] A dead fighter (or one told not to run) falling onto the
// street plays no landing at all. (The animator is held still: the contact
// handling is what is looked at, not the controller's states.)
TEST_F(FighterMovement, DeadOrStoppedFighterIgnoresContacts) {
    LoadStreet();
    HeroAnimator()->SetEnabled(false);
    struct Case {
        AnimStates state;
        bool dontRun;
    } cases[] = {{S::DEATH, false}, {S::AIR, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.state));
        hero->_state = c.state;
        hero->_dontRun = c.dontRun;
        HeroAnimator()->SetBool("Col2Ground", false);
        ForgetSounds();
        PlaceHero({0, 1.5f, 5}, 1.0);
        EXPECT_NEAR(hero->transform()->position().y, 0.02f, 0.01f);
        EXPECT_TRUE(Sounds().empty());
        EXPECT_FALSE(HeroAnimator()->GetBool("Col2Ground"));
        EXPECT_FALSE(hero->DustEffectLand->activeSelf());
        EXPECT_EQ(hero->_state, c.state);
    }
}

// [Fighter][Contacts] A knocked-down fighter hitting the street lies down: KNOCKDOWN,
// a slide in its flight's direction, "Drop" then its voice "Land", and a shake.
TEST_F(FighterMovement, KnockedDownFighterHitsTheGround) {
    LoadStreet();
    HeroAnimator()->SetEnabled(false);  // no clip moves the fighter while the test looks
    hero->_state = S::KNOCKINGDOWN;
    hero->_iamGrabbed = true;
    hero->_knockDownForce = 2;
    hero->_standUpTime = 5;  // it stays down while the test looks
    hero->_attackDirection = -1;
    HeroAnimator()->SetBool("Col2Ground", false);
    ForgetSounds();
    PlaceHero({0, 1.0f, 10}, 0);
    Transform* camera = gm->_camShake->transform();
    bool shook = false;
    for (int i = 0; i < 40 && hero->_state == S::KNOCKINGDOWN; ++i)
        Step();
    ASSERT_EQ(hero->_state, S::KNOCKDOWN);
    EXPECT_FALSE(hero->_iamGrabbed);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Drop", "Land"}));
    EXPECT_TRUE(HeroAnimator()->GetBool("Col2Ground"));
    shook = camera->localPosition() != Vec3{};
    Step(2);
    EXPECT_LT(hero->GetComponent<Rigidbody>()->velocity().z, -1);  // pushed along -z, the flight's way
    EXPECT_TRUE(shook || camera->localPosition() != Vec3{});
}

}  // namespace
}  // namespace ob
