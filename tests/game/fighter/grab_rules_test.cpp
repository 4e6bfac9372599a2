// The rules of a grab, without a world: who may grab and be seized, how a
// seized enemy resists, how a chain advances and what its last blow sounds like.
#include "game/fighter/grab_rules.h"

#include <string>

#include <gtest/gtest.h>

namespace ob {
namespace {

using S = AnimStates;

// [Fighter][Grab] The probe's box lies 0.7 to 1.3 ahead along the street on
// either facing, 0.1 to either side in depth, from the feet to well over the
// head; a fighter is seized only with its feet within 0.5 of the grabber's.
TEST(GrabRules, TheProbeLooksAheadAndOnlyAtFeetLevelWithTheGrabber) {
    const Vec3 root{2, 0.5f, 10};
    for (int dir : {1, -1}) {
        const GrabProbe p = GrabProbeBox(root, dir);
        EXPECT_FLOAT_EQ(p.centre.z - p.halfExtents.z, dir > 0 ? 10.7f : 8.7f);
        EXPECT_FLOAT_EQ(p.centre.z + p.halfExtents.z, dir > 0 ? 11.3f : 9.3f);
        EXPECT_FLOAT_EQ(p.centre.x - p.halfExtents.x, 1.9f);
        EXPECT_FLOAT_EQ(p.centre.x + p.halfExtents.x, 2.1f);
        EXPECT_FLOAT_EQ(p.centre.y, 1.5f);
        EXPECT_FLOAT_EQ(p.halfExtents.y, 1.7f);
    }
    struct Case {
        float targetY;
        bool seized;
    } cases[] = {{0.5f, true}, {0.95f, true}, {0.05f, true}, {1.0f, false}, {0.0f, false}, {1.6f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(WithinGrabHeight(0.5f, c.targetY), c.seized) << c.targetY;
}

// [Fighter][Grab] A press is ignored while busy; a target that is airborne,
// falling, getting up, held or dead is refused, and anyone by a fighter already
// holding; of the rest an attacker slips the grab, a guard throws the grabber
// off, a lying fighter is held on the ground and everyone else standing.
TEST(GrabRules, WhoMayGrabAndWhatBecomesOfTheTarget) {
    struct Case {
        S state;
        bool pressIgnored;
        bool refused;
        GrabOutcome outcome;
    } cases[] = {
        {S::IDLE, false, false, GrabOutcome::StandingHold},
        {S::JUMP, true, true, GrabOutcome::StandingHold},
        {S::AIR, true, true, GrabOutcome::StandingHold},
        {S::HIT, true, false, GrabOutcome::StandingHold},
        {S::KNOCKINGDOWN, true, true, GrabOutcome::StandingHold},
        {S::KNOCKDOWN, true, false, GrabOutcome::GroundHold},
        {S::STANDINGUP, true, true, GrabOutcome::StandingHold},
        {S::ATTACK, false, false, GrabOutcome::Missed},
        {S::JUMPATTACK, true, true, GrabOutcome::StandingHold},
        {S::PICK, true, false, GrabOutcome::StandingHold},
        {S::GRAB, false, false, GrabOutcome::StandingHold},
        {S::GRABBED, true, true, GrabOutcome::StandingHold},
        {S::DEFENCE, false, false, GrabOutcome::ThrownOff},
        {S::DEATH, true, true, GrabOutcome::StandingHold},
        {S::LIFT, true, false, GrabOutcome::StandingHold},
        {S::POWERINGUP, false, false, GrabOutcome::StandingHold},
        {S::ROLEFIGHT, true, false, GrabOutcome::StandingHold},
        {S::LONGKICKS, false, false, GrabOutcome::StandingHold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.state));
        EXPECT_EQ(GrabPressIgnored(c.state, false), c.pressIgnored);
        EXPECT_TRUE(GrabPressIgnored(c.state, true));
        EXPECT_EQ(GrabRefused(false, c.state), c.refused);
        EXPECT_TRUE(GrabRefused(true, c.state));
        if (!c.refused) {
            EXPECT_EQ(GrabOutcomeFor(c.state), c.outcome);
        }
    }
}

// [Fighter][Grab] The first two grabs since the count was reset ask AvoidGrab
// and count themselves; the third and every later one ask AvoidGrabbing.
TEST(GrabRules, TheThirdGrabOnIsAlwaysResisted) {
    int count = 0;
    const GrabResistance expected[] = {GrabResistance::AvoidGrab, GrabResistance::AvoidGrab,
                                       GrabResistance::AvoidGrabbing, GrabResistance::AvoidGrabbing};
    for (GrabResistance e : expected)
        EXPECT_EQ(NextGrabResistance(count), e);
    EXPECT_EQ(count, 2);
    count = 0;  // a landed attack or an injury
    EXPECT_EQ(NextGrabResistance(count), GrabResistance::AvoidGrab);
}

// [Fighter][Grab] Each step's end moves the chain on and only the last one
// releases; only the last step's blow is a KO (slow motion for an enemy only);
// a ground hold broken off early gets up after 0.75 s, a full one after the
// fighter's own stand-up time.
TEST(GrabRules, AChainAdvancesToItsLastStepWhichIsTheKnockOut) {
    struct Case {
        int comboInd;
        int next;
        bool release;
        std::string enemyVoice, heroVoice;
        bool slowMotion;
    } cases[] = {{0, 1, false, "Hurt", "Hurt", false},
                 {1, 2, false, "Hurt", "Hurt", false},
                 {2, 3, true, "EnemyKO", "PlayerKO", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comboInd);
        const GrabStepEnd end = AfterGrabStep(c.comboInd, 3);
        EXPECT_EQ(end.comboInd, c.next);
        EXPECT_EQ(end.release, c.release);
        EXPECT_EQ(GrabHitVoiceFor(c.comboInd, 3, false).voice, c.enemyVoice);
        EXPECT_EQ(GrabHitVoiceFor(c.comboInd, 3, false).slowMotion, c.slowMotion);
        EXPECT_EQ(GrabHitVoiceFor(c.comboInd, 3, true).voice, c.heroVoice);
        EXPECT_FALSE(GrabHitVoiceFor(c.comboInd, 3, true).slowMotion);
    }
    EXPECT_FLOAT_EQ(GroundReleaseStandUpTime(1, 3, 2.0f), 0.75f);
    EXPECT_FLOAT_EQ(GroundReleaseStandUpTime(3, 3, 2.0f), 2.0f);
}

}  // namespace
}  // namespace ob
