// The hero's controller: upgraded stats, the input table, the dead zone, the
// power-up start and the unhurtable window, driven by scripted input.
#include "game/control/player_control.h"

#include <climits>
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../fighter/fighter_fixture.h"
#include "engine/core/content_root.h"
#include "game/data/keys.h"

namespace ob {
namespace {

using S = AnimStates;

class PlayerControlTest : public test::FighterFixture {
  protected:
    // One frame with `key` pressed (held for this frame only).
    void Tap(KeyCode key) {
        script.Press(key);
        Step();
    }
};

// [Control][SetValues] Upgraded stats are the base stats plus the saved upgrade
// counts under the hero's id: health +0.5 each, the others +0.2 each.
TEST_F(PlayerControlTest, SetValuesAddsTheSavedUpgrades) {
    GameObject* o = world.CreateObject("Hero");
    auto* p = o->AddComponent<PlayerControl>();
    p->_id = 3;
    p->_health = 30;
    DataFunctions::SaveData("3.ChHUC", 2);
    DataFunctions::SaveData("3.ChWTUC", 1);
    DataFunctions::SaveData("3.ChPPUC", 5);
    DataFunctions::SaveData("2.ChKPUC", 4);  // another hero's
    p->SetValues();
    EXPECT_FLOAT_EQ(p->_healthU, 31);
    EXPECT_FLOAT_EQ(p->_weaponTecniqueU, 1.2f);
    EXPECT_FLOAT_EQ(p->_punchPowerU, 6);
    EXPECT_FLOAT_EQ(p->_kickPowerU, 5);
}

// [Control][SetValues] Saved upgrade counts are held to 0..MaximumUpgradeCount: a
// damaged save gives neither negative health nor an invulnerable hero.
TEST_F(PlayerControlTest, SavedUpgradeCountsAreHeldToTheirRange) {
    GameObject* o = world.CreateObject("Hero");
    auto* p = o->AddComponent<PlayerControl>();
    p->_id = 4;
    p->_health = 30;
    p->_punchPower = 1;
    const struct {
        int saved;
        float health;
    } cases[] = {{INT_MIN, 30}, {-1, 30}, {3, 31.5f}, {5, 32.5f}, {6, 32.5f}, {INT_MAX, 32.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        DataFunctions::SaveData("4.ChHUC", c.saved);
        DataFunctions::SaveData("4.ChPPUC", c.saved);
        p->SetValues();
        EXPECT_FLOAT_EQ(p->_healthU, c.health);
        EXPECT_FLOAT_EQ(p->_punchPowerU, 1 + (c.health - 30) / 0.5f * 0.2f);
    }
}

// [Control][Movemet] Exactly ±0.2 on the left-right axis neither turns the hero nor
// is zeroed (it moves); ±0.19 is zeroed and keeps the facing; ±0.21 turns. Up-down
// has no dead zone and moves in depth with its sign inverted.
TEST_F(PlayerControlTest, DeadZoneBoundsAreExclusive) {
    LoadStreet();
    struct Case {
        int facing;
        float leftRight, upDown;
        int expectedFacing;
        bool movesAlong;
    } cases[] = {
        {1, -0.2f, 0, 1, true},    {-1, 0.2f, 0, -1, true},  {1, -0.19f, 0, 1, false},
        {-1, 0.19f, 0, -1, false}, {1, -0.21f, 0, -1, true}, {-1, 0.21f, 0, 1, true},
        {1, 0, 0.1f, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.leftRight << " / " << c.upDown);
        PlaceHero({0, 0.02f, 10});
        hero->_direction = c.facing;
        script.SetAxis(Axis::LeftRight, c.leftRight);
        script.SetAxis(Axis::UpDown, c.upDown);
        const Vec3 before = hero->transform()->position();
        Step();
        const Vec3 after = hero->transform()->position();
        EXPECT_EQ(hero->_direction, c.expectedFacing);
        const float step = hero->_speed * static_cast<float>(test::kFrame);
        EXPECT_NEAR(after.z - before.z, c.movesAlong ? c.leftRight * step : 0, 1e-4f);
        EXPECT_NEAR(after.x - before.x, -c.upDown * step, 1e-4f);
        EXPECT_FLOAT_EQ(player->_axis.z, c.movesAlong ? c.leftRight : 0);
        EXPECT_FLOAT_EQ(player->_axis.x, c.upDown);
        script.SetAxis(Axis::LeftRight, 0);
        script.SetAxis(Axis::UpDown, 0);
    }
}

// [Control][Combat] Z with a small push to the back (-0.1, inside the dead zone)
// while facing right is a back punch: the punch row sees the raw axis, the hero
// ends up facing left, and that frame's movement does not run.
TEST_F(PlayerControlTest, BackPunchSeesTheRawAxis) {
    LoadStreet();
    PlaceHero({0, 0.02f, 10});
    ASSERT_EQ(hero->_direction, 1);
    const float rot = hero->_rot;
    bool backAttack = false;
    hero->_speed = 0;  // nothing may move: the raw -0.1 would not anyway
    script.SetAxis(Axis::LeftRight, -0.1f);
    script.Press(KeyCode::Z);
    // Watch the flag inside the frame: the fighter clears it again next frame
    // when no attack state holds it.
    struct Watch : Component {
        CharacterControl* f = nullptr;
        bool* seen = nullptr;
        void LateUpdate() override { *seen = *seen || f->_backAttack; }
    };
    auto* w = world.CreateObject("Watch")->AddComponent<Watch>();
    w->f = hero;
    w->seen = &backAttack;
    Step();
    EXPECT_TRUE(backAttack);
    EXPECT_EQ(hero->_direction, -1);
    EXPECT_FLOAT_EQ(hero->_rot, rot);  // no turn in that frame: Movemet was skipped
    EXPECT_FLOAT_EQ(player->_axis.z, -0.1f);
    // Facing left, a push to the right is the back punch the other way.
    script.SetAxis(Axis::LeftRight, 0.1f);
    Step();
    Tap(KeyCode::Z);
    EXPECT_EQ(hero->_direction, 1);
    // Facing right with the push also to the right: a plain punch, no flip.
    Step();
    Tap(KeyCode::Z);
    EXPECT_EQ(hero->_direction, 1);
}

// [Control][Combat] Left or Right pressed in the same frame as X or G aims the kick
// or role fight backwards; held from before, it does not.
TEST_F(PlayerControlTest, BackKickNeedsTheArrowPressedThisFrame) {
    LoadStreet();
    for (KeyCode action : {KeyCode::X, KeyCode::G}) {
        SCOPED_TRACE(KeyName(action));
        hero->_direction = 1;
        script.Press(KeyCode::Left);
        Tap(action);
        EXPECT_EQ(hero->_direction, -1);
        script.Hold(KeyCode::Right);
        Step();
        Tap(action);  // Right is held, not pressed now
        EXPECT_EQ(hero->_direction, -1);
        script.Release(KeyCode::Right);
        Step();
    }
}

// [Control][Combat] While V is held the hero guards and no other action of the
// table runs: Space does not jump; once V is up, Space jumps.
TEST_F(PlayerControlTest, HoldingVBlocksEveryOtherAction) {
    LoadStreet();
    script.Hold(KeyCode::V);
    for (KeyCode k : {KeyCode::Space, KeyCode::Z, KeyCode::C}) {
        SCOPED_TRACE(KeyName(k));
        script.SetAxis(Axis::LeftRight, -0.1f);
        Tap(k);
        EXPECT_FALSE(HeroAnimator()->GetBool("Jump"));
        EXPECT_EQ(hero->_state, S::DEFENCE);
        EXPECT_EQ(hero->_direction, 1);  // no back punch either
    }
    script.Release(KeyCode::V);
    script.SetAxis(Axis::LeftRight, 0);
    Step(8);  // the guard fades back to idle
    EXPECT_EQ(hero->_state, S::IDLE);
    Tap(KeyCode::Space);
    EXPECT_EQ(hero->_state, S::JUMP);
}

// [Control][Combat] A guard tapped for one frame as a punch ends, while the
// animator is still blending back to locomotion, never starts its animation; it
// still ends: the hero is idle again and can walk.
TEST_F(PlayerControlTest, AGuardTappedAsAnAttackEndsStillEnds) {
    LoadStreet();
    Tap(KeyCode::Z);
    ASSERT_EQ(hero->_state, S::ATTACK);
    for (int i = 0; i < 120 && hero->_state != S::IDLE; ++i)
        Step();
    Tap(KeyCode::V);
    ASSERT_EQ(hero->_state, S::DEFENCE);
    Step(30);
    EXPECT_EQ(hero->_state, S::IDLE);
    const float z = hero->transform()->position().z;
    script.SetAxis(Axis::LeftRight, 1);
    Step(20);
    script.SetAxis(Axis::LeftRight, 0);
    EXPECT_GT(hero->transform()->position().z, z + 0.3f);
}

// [Control][PowerUp] P starts the power-up at once whatever the state and the bar;
// a full bar's request waits for the first frame the hero is idle.
TEST_F(PlayerControlTest, PowerUpStarts) {
    LoadStreet();
    for (AnimStates s : {S::ATTACK, S::AIR, S::IDLE}) {
        SCOPED_TRACE(EnumName(s));
        player->_poweredUp = false;
        player->_inactive = false;
        HeroAnimator()->ResetTrigger("PowerUp");
        hero->_state = s;
        hero->_direction = -1;
        Step();  // P up between the presses
        Tap(KeyCode::P);
        EXPECT_TRUE(player->_poweredUp);
        EXPECT_TRUE(player->_inactive);
        // The trigger is set, or already taken by the power-up state.
        EXPECT_TRUE(HeroAnimator()->GetBool("PowerUp") ||
                    HeroAnimator()->GetCurrentStateName(0) == "PowerUp");
        EXPECT_TRUE(HeroAnimator()->GetBool("PowerUpMirror"));
    }
    HeroAnimator()->ResetTrigger("PowerUp");
    player->_poweredUp = false;
    player->_powerUpCharacter = true;
    hero->_state = S::ATTACK;
    hero->_attackLock = true;
    Step(3);
    EXPECT_FALSE(player->_poweredUp);
    EXPECT_TRUE(player->_powerUpCharacter);
    hero->_state = S::IDLE;
    Step();
    EXPECT_TRUE(player->_poweredUp);
    EXPECT_FALSE(player->_powerUpCharacter);
}

// [Control][PowerUp] While powering up no input is read: V released in that window
// is never seen, so a hero waiting for input keeps waiting.
TEST_F(PlayerControlTest, KeysReleasedWhilePoweringUpAreNotSeen) {
    LoadStreet();
    script.Hold(KeyCode::V);
    Step();
    player->_waitForInput = player->_inactive = true;
    hero->_state = S::POWERINGUP;
    script.Release(KeyCode::V);
    Step();
    EXPECT_TRUE(player->_waitForInput);
    hero->_state = S::IDLE;
    Step(2);
    EXPECT_TRUE(player->_waitForInput);  // the release is long gone
    Tap(KeyCode::C);
    EXPECT_FALSE(player->_waitForInput);
    EXPECT_FALSE(player->_inactive);
}

// [Control][Inactive] The unhurtable window ends after its delay, the latest call
// winning; a hero waiting for input stays unhurtable until a control is touched,
// and a dead hero stays unhurtable whatever the schedule.
TEST_F(PlayerControlTest, InactiveWindow) {
    LoadStreet();
    player->MakeInaktive(0.75f);
    Simulate(0.5);
    player->MakeInaktive(0.75f);  // renewed: ends 0.75 s from now
    Simulate(0.6);
    EXPECT_TRUE(player->_inactive);
    Simulate(0.2);
    EXPECT_FALSE(player->_inactive);

    // After a revive the in-game screens cancel the end and wait for input.
    player->MakeInaktive(0.5f);
    player->CancelInactiveInvoke();
    player->_inactive = player->_waitForInput = true;
    Simulate(1);
    EXPECT_TRUE(player->_inactive);
    player->MakeInaktive(0.1f);  // a scheduled end has no effect while waiting
    Simulate(0.3);
    EXPECT_TRUE(player->_inactive);
    script.Hold(KeyCode::Up);  // an arrow held wakes the hero
    Step();
    script.Release(KeyCode::Up);
    EXPECT_FALSE(player->_inactive);
    EXPECT_FALSE(player->_waitForInput);

    player->MakeInaktive(0.2f);
    hero->_state = S::DEATH;
    Simulate(0.5);
    EXPECT_TRUE(player->_inactive);
}

// [Control][Reset] A revive brings the hero back at full health, idle, with the
// animator's death and knock-down flags and the triggers cleared; the unhurtable
// flags are left to the screen that follows.
TEST_F(PlayerControlTest, ResetRevivesTheHero) {
    LoadStreet();
    hero->SetHealth(-100);
    hero->_state = S::DEATH;
    for (const char* b : {"StandUp", "KnockingDown", "JumpAttacking", "Death", "Attack"})
        HeroAnimator()->SetBool(b, true);
    player->_inactive = true;
    player->Reset();
    EXPECT_FLOAT_EQ(hero->_currentHealth, hero->_maximumHealth);
    EXPECT_EQ(hero->_state, S::IDLE);
    for (const char* b : {"StandUp", "KnockingDown", "JumpAttacking", "Death", "Attack"})
        EXPECT_FALSE(HeroAnimator()->GetBool(b)) << b;
    EXPECT_TRUE(player->_inactive);
}

// [Control][Heroes] The three heroes play differently: no two share their
// punch chains, their kick chains or their role-fight moves as a set (a set in
// another order is the same set).
TEST(Heroes, EachHeroHasItsOwnMoveSet) {
    Content::SetRoot(OB_CONTENT_DIR);
    std::vector<std::vector<std::set<std::string>>> moves;
    for (const char* hero : {"Rico", "Lena", "Bruno"}) {
        std::ifstream in(Content::Root() / "templates" / "heroes" / (std::string(hero) + ".json"));
        const nlohmann::json t = nlohmann::json::parse(in);
        for (const nlohmann::json& c : t["components"]) {
            if (c["type"] != "CharacterControl") continue;
            std::vector<std::set<std::string>> m;
            for (const char* field : {"_punches", "_kicks", "_roleFight"})
                m.push_back(c[field].get<std::set<std::string>>());
            moves.push_back(m);
        }
    }
    ASSERT_EQ(moves.size(), 3u);
    for (size_t a = 0; a < 3; ++a)
        for (size_t b = a + 1; b < 3; ++b)
            for (size_t kind = 0; kind < 3; ++kind)
                EXPECT_NE(moves[a][kind], moves[b][kind])
                    << "heroes " << a << " and " << b << ", move kind " << kind;
}

}  // namespace
}  // namespace ob
