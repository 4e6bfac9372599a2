// What a blow does, decided without a world: the reaction rule as a table.
#include "game/fighter/reaction_plan.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace ob {
namespace {

using S = AnimStates;
using T = AttackType;
using O = ReactionOutcome;
using F = ReactionFamily;

// [Fighter][ReactionPlan] Every way a blow can go: unhurtable, dodged (with the
// dodge roll drawn only when a dodge is possible), guarded, the guard broken,
// knocked down in the air, and the reaction pool of each attack type.
TEST(ReactionPlan, DecidesEveryWayABlowCanGo) {
    // Rows use designated initialisers, which must follow this declaration order, and a row names
    // only what differs from the defaults here. A row that leaves a field out still asserts it:
    // the results are all compared, so an omitted damageScale means exactly 1.
    struct Case {
        const char* what = "";
        // Rows also lean on the defaults of ReactionInput: several name no attack type and still
        // expect a face reaction, so changing a default there changes what these rows test.
        ReactionInput in{};
        // Does two jobs: the number handed to PlanReaction, and the claim that exactly one roll is
        // drawn. The row for a fighter getting up sets 0 against a chance of 100 and still expects
        // a hit, so the draw is checked even where it cannot matter.
        std::optional<int> roll{};  // the dodge roll; none: it must not be drawn
        O outcome = O::Ignored;
        bool dropGuard = false;
        float damageScale = 1;
        // Separate from heavyPool, and neither implies the other: a jump attack that lands picks
        // the heavy pool with heavy false, while a heavy knock-down sets heavy and picks no pool.
        bool heavy = false;
        // Stays None for the outcomes that name no reaction pool: Ignored, Guarded and
        // KnockedDown.
        F family = F::None;
        bool heavyPool = false;
        PoolSide side = PoolSide::Left;
        float liftScale = 1;
    };
    // Neighbouring rows often differ in one input to pin a boundary. With a chance of 50, a roll
    // of 49 dodges and 50 does not, so the comparison is strict. A broken guard scales damage by
    // 0.5, and the power-up mode halves that to 0.25.
    const Case cases[] = {
        {.what = "an unhurtable hero",
         .in = {.hero = true, .heroInactive = true, .eskivFreq = 100},
         .outcome = O::Ignored},
        {.what = "an enemy dodges a face blow when the roll is under its chance",
         .in = {.eskivFreq = 50, .side = AttackDirection::Right},
         .roll = 49,
         .outcome = O::Dodged,
         .family = F::Eskiv,
         .side = PoolSide::Right},
        {.what = "an enemy takes a face blow when the roll is not",
         .in = {.eskivFreq = 50},
         .roll = 50,
         .outcome = O::Hit,
         .family = F::Face},
        {.what = "a jump attack can be dodged too",
         .in = {.eskivFreq = 50, .type = T::JumpAttack},
         .roll = 0,
         .outcome = O::Dodged,
         .family = F::Eskiv},
        {.what = "no dodge roll for a blow from behind",
         .in = {.eskivFreq = 100, .fromBehind = true},
         .outcome = O::Hit,
         .family = F::Face},
        {.what = "no dodge roll for a blow that cannot be dodged",
         .in = {.eskivFreq = 100, .cantEskiv = true},
         .outcome = O::Hit,
         .family = F::Face},
        {.what = "no dodge roll for a body blow",
         .in = {.eskivFreq = 100, .type = T::BoddyAttack},
         .outcome = O::Hit,
         .family = F::Body},
        {.what = "a fighter getting up rolls but cannot dodge",
         .in = {.state = S::STANDINGUP, .eskivFreq = 100},
         .roll = 0,
         .outcome = O::Hit,
         .family = F::Face},
        {.what = "a blow in the air knocks down, half as high",
         .in = {.state = S::AIR, .type = T::LegAttack},
         .outcome = O::KnockedDown,
         .liftScale = 0.5f},
        {.what = "a jump-attacking fighter cannot dodge and is knocked down",
         .in = {.state = S::JUMPATTACK, .eskivFreq = 100},
         .roll = 0,
         .outcome = O::KnockedDown,
         .liftScale = 0.5f},
        {.what = "a heavy knock-down blow",
         .in = {.knockDown = true, .powered = true},
         .roll = 0,
         .outcome = O::KnockedDown,
         .heavy = true},
        {.what = "the hero's guard turns a face blow into a dodge",
         .in = {.state = S::DEFENCE, .hero = true},
         .outcome = O::Dodged,
         .dropGuard = true,
         .family = F::Eskiv},
        {.what = "the hero's guard holds a face blow that cannot be dodged",
         .in = {.state = S::DEFENCE, .hero = true, .cantEskiv = true},
         .outcome = O::Guarded},
        {.what = "the hero's guard holds a weapon's knock-down blow but goes down",
         .in = {.state = S::DEFENCE, .hero = true, .type = T::BoddyAttack, .knockDown = true, .armed = true},
         .outcome = O::Guarded,
         .dropGuard = true},
        {.what = "a guard is no help from behind",
         .in = {.state = S::DEFENCE, .hero = true, .type = T::LegAttack, .fromBehind = true},
         .outcome = O::Hit,
         .dropGuard = true,
         .family = F::Leg},
        {.what = "an enemy's guard holds a weak blow",
         .in = {.state = S::DEFENCE, .type = T::BoddyAttack},
         .outcome = O::Guarded},
        {.what = "a knock-down jump attack breaks an enemy's guard: half damage, a heavy stagger, a face "
                 "reaction",
         .in = {.state = S::DEFENCE, .type = T::JumpAttack, .knockDown = true},
         .outcome = O::Hit,
         .dropGuard = true,
         .damageScale = 0.5f,
         .heavy = true,
         .family = F::Face,
         .heavyPool = true},
        {.what = "a heavy blow breaking the guard is a weak hit, halved again in the power-up mode",
         .in = {.state = S::DEFENCE, .poweredUp = true, .type = T::BoddyAttack, .powered = true},
         .outcome = O::Hit,
         .dropGuard = true,
         .damageScale = 0.25f,
         .family = F::Body},
        {.what = "a heavy leg blow from the right",
         .in = {.type = T::LegAttack, .side = AttackDirection::Right, .powered = true},
         .outcome = O::Hit,
         .heavy = true,
         .family = F::Leg,
         .heavyPool = true,
         .side = PoolSide::Right},
        {.what = "a jump attack that lands plays a heavy face reaction",
         .in = {.type = T::JumpAttack},
         .roll = 99,
         .outcome = O::Hit,
         .family = F::Face,
         .heavyPool = true},
        {.what = "a ground attack on a lying fighter",
         .in = {.state = S::KNOCKDOWN, .type = T::GroundAttack},
         .outcome = O::Hit,
         .family = F::Ground},
        {.what = "a ground attack on a standing fighter: a heavy body reaction of either side",
         .in = {.type = T::GroundAttack},
         .outcome = O::Hit,
         .family = F::Body,
         .heavyPool = true,
         .side = PoolSide::Either},
        {.what = "the attack's own reactions",
         .in = {.type = T::LegAttack, .customReactions = true},
         .outcome = O::Hit,
         .family = F::Custom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted afresh for each row; the lambda captures it by reference so that the draws made
        // inside PlanReaction are visible here.
        int rolls = 0;
        const ReactionPlan p = PlanReaction(c.in, [&] {
            ++rolls;
            // A row that expects no roll still needs some value to return. Zero is the one most
            // likely to cause a dodge, so an unwanted draw against a chance of 100 would tend to
            // upset the outcome as well as the count.
            return c.roll.value_or(0);
        });
        // Tests whether the optional holds a value, not the value itself: a roll of 0 still
        // expects one draw.
        EXPECT_EQ(rolls, c.roll ? 1 : 0);
        EXPECT_EQ(p.outcome, c.outcome);
        EXPECT_EQ(p.dropGuard, c.dropGuard);
        // Exact comparison is fine for these floats: 1, 0.5 and 0.25 are all represented exactly
        // in binary.
        EXPECT_EQ(p.damageScale, c.damageScale);
        EXPECT_EQ(p.heavy, c.heavy);
        EXPECT_EQ(p.family, c.family);
        EXPECT_EQ(p.heavyPool, c.heavyPool);
        EXPECT_EQ(p.side, c.side);
        EXPECT_EQ(p.liftScale, c.liftScale);
        // Derived rather than listed per row. A ground attack on a lying fighter expects true; the
        // same attack on a standing one gives the Body family and so expects false.
        EXPECT_EQ(p.restartStandUp, c.family == F::Ground);
        // Separates the two kinds of dodge. The enemy's rolled dodge at 49 expects a
        // counter-attack; the hero's dodge out of a guard also sets dropGuard and expects none.
        EXPECT_EQ(p.counterAttack, c.outcome == O::Dodged && !c.dropGuard);
    }
}

// [Fighter][ReactionPlan] The pushes of each outcome, the hero's unhurtable time
// (longer after a heavy blow) and the power-up bar: drained when the hero is
// hit, filled when an enemy is, unless the hero is already powered up.
TEST(ReactionPlan, PushesUnhurtableTimeAndPowerUpBar) {
    // A roll of 0 against a chance of 100 forces the dodge, whose push is then read.
    const ReactionInput dodge{.eskivFreq = 100};
    EXPECT_EQ(PlanReaction(dodge, [] { return 0; }).push.max, 2.5f);
    // A leg blow draws no dodge roll, so the 0 from the lambda cannot turn this guard into a
    // dodge.
    const ReactionInput guard{.state = S::DEFENCE, .type = T::LegAttack};
    EXPECT_EQ(PlanReaction(guard, [] { return 0; }).push.min, 1.5f);
    const ReactionPlan stagger = PlanReaction({.type = T::LegAttack, .powered = true}, [] { return 0; });
    EXPECT_EQ(stagger.push.min, 0.5f);
    EXPECT_EQ(stagger.push.max, 1.5f);
    // The same leg blow as the stagger above without its power: the top of the push range falls
    // from 1.5 to 0.
    const ReactionPlan weak = PlanReaction({.type = T::LegAttack}, [] { return 0; });
    EXPECT_EQ(weak.push.max, 0.0f);
    const ReactionPlan knock = PlanReaction({.type = T::LegAttack, .knockDown = true}, [] { return 0; });
    EXPECT_EQ(knock.push.min, 2.5f);
    EXPECT_EQ(knock.push.max, 3.25f);
    EXPECT_EQ(knock.lift.min, 2.0f);
    EXPECT_EQ(knock.lift.max, 3.0f);

    struct Case {
        ReactionInput in;
        float unhurtableFor;
        PowerUpBarChange bar;
    };
    // Body blows keep dodging out of these rows. The second row shows that heroPoweredUp stops
    // only the filling: a powered-up hero who is hit still drains the bar. The third shows that a
    // knock-down without power keeps the shorter 0.75.
    const Case cases[] = {
        {{.hero = true, .type = T::BoddyAttack}, 0.75f, PowerUpBarChange::Drain},
        {{.hero = true, .heroPoweredUp = true, .type = T::BoddyAttack, .powered = true},
         1.5f,
         PowerUpBarChange::Drain},
        {{.hero = true, .type = T::BoddyAttack, .knockDown = true}, 0.75f, PowerUpBarChange::Drain},
        {{.type = T::BoddyAttack}, 0, PowerUpBarChange::Fill},
        {{.heroPoweredUp = true, .type = T::BoddyAttack}, 0, PowerUpBarChange::None},
    };
    for (const Case& c : cases) {
        // Rows have no name, so the label is built from their flags. Starting with a std::string
        // makes each + a concatenation instead of pointer arithmetic.
        SCOPED_TRACE(std::string(c.in.hero ? "hero" : "enemy") + (c.in.powered ? " heavy" : "") +
                     (c.in.knockDown ? " knock-down" : "") + (c.in.heroPoweredUp ? " powered-up hero" : ""));
        const ReactionPlan p = PlanReaction(c.in, [] { return 0; });
        EXPECT_EQ(p.unhurtableFor, c.unhurtableFor);
        EXPECT_EQ(p.bar, c.bar);
    }
    // By the table above, this guard turns the default face blow into a dodge, and a blow that
    // does not land leaves the bar alone.
    EXPECT_EQ(PlanReaction({.state = S::DEFENCE, .hero = true}, [] { return 0; }).bar,
              PowerUpBarChange::None);
}

// [Fighter][ReactionPlan] Each family, weight and side names its own pool of the
// reaction set.
TEST(ReactionPlan, PoolsOfTheReactionSet) {
    ReactionSet r;
    // The cases below refer to these by index. Face, body and leg each take four places, as weak
    // left, weak right, heavy left, heavy right; ground is 12 and the dodges are 13 and 14.
    // Inserting a pool in the middle shifts every later index.
    std::vector<AnimationO>* pools[] = {
        &r._leftFaceWeak,  &r._rightFaceWeak, &r._leftFaceHeavy,  &r._rightFaceHeavy, &r._leftBodyWeak,
        &r._rightBodyWeak, &r._leftBodyHeavy, &r._rightBodyHeavy, &r._leftLegWeak,    &r._rightLegWeak,
        &r._leftLegHeavy,  &r._rightLegHeavy, &r._ground,         &r._leftFaceEskiv,  &r._rightFaceEskiv};
    struct Case {
        F family;
        bool heavy;
        // An AttackDirection, not a PoolSide: the lookup has no notion of Either, so a plan with
        // that side needs a concrete one chosen before this call.
        AttackDirection side;
        const std::vector<AnimationO>* pool;
    };
    using D = AttackDirection;
    // Weight does not matter to a dodge: the right-hand one is asked for as heavy and still gives
    // its single pool. Custom and None have no pool in the set and give null.
    const Case cases[] = {
        {F::Face, false, D::Left, pools[0]},     {F::Face, false, D::Right, pools[1]},
        {F::Face, true, D::Left, pools[2]},      {F::Face, true, D::Right, pools[3]},
        {F::Body, false, D::Left, pools[4]},     {F::Body, false, D::Right, pools[5]},
        {F::Body, true, D::Left, pools[6]},      {F::Body, true, D::Right, pools[7]},
        {F::Leg, false, D::Left, pools[8]},      {F::Leg, false, D::Right, pools[9]},
        {F::Leg, true, D::Left, pools[10]},      {F::Leg, true, D::Right, pools[11]},
        {F::Ground, false, D::Right, pools[12]}, {F::Eskiv, false, D::Left, pools[13]},
        {F::Eskiv, true, D::Right, pools[14]},   {F::Custom, false, D::Left, nullptr},
        {F::None, false, D::Left, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.family)) + (c.heavy ? " heavy" : " weak") +
                     (c.side == D::Left ? " left" : " right"));
        // Compares addresses, not contents. All the pools of this fresh set are empty and would
        // compare equal by value, hiding a mix-up.
        EXPECT_EQ(ReactionPoolOf(r, c.family, c.heavy, c.side), c.pool);
    }
}

}  // namespace
}  // namespace ob
