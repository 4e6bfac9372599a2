// The animator's state machine, events, hooks, overrides, blends, layers, root
// motion and curves, stepped by hand in fixed frames.

#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "anim_fixture.h"

namespace ob::test {
namespace {

using Animator = AnimTest;

// A body layer that idles, punches on the trigger "Attack" from any state and
// goes back to idle at the punch's end.
constexpr const char* kPunchController = R"({
  "name": "Puncher",
  "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "AttackSpeed", "type": "float", "default": 1}],
  "layers": [{"name": "Body", "states": [
    {"name": "Idle", "motion": "Idle", "hooks": [{"type": "Record"}]},
    {"name": "Attack", "motion": "Attack", "speed": "AttackSpeed", "hooks": [{"type": "Record"}],
     "transitions": [{"to": "Idle", "exitTime": 1}]}],
   "anyState": [{"to": "Attack", "conditions": [{"param": "Attack", "op": "If"}]}]}]})";

// [Animator] A fighter idles, punches when its trigger is set, strikes at the
// punch's events and is back in idle when the punch ends. This is the whole
// use: give each placeholder its clip, set parameters, Advance once a frame
// with a listener, Sample the pose.
TEST_F(Animator, PunchPlaysItsEventsAndReturnsToIdle) {
    AnimatorInstance a(MakeController(kPunchController));
    a.SetOverride("Idle", HoldClip("Bow10", 1, true));
    a.SetOverride("Attack", MakeClip(R"({"name": "Jab", "poses": "p", "length": 0.5,
        "keys": [{"t": 0, "pose": "Rest"}, {"t": 0.21, "pose": "RightJab"}, {"t": 0.5, "pose": "Rest"}],
        "events": [{"t": 0.21, "function": "Check4Hit"}, {"t": 0.36, "function": "AttackLock"},
                   {"t": 0.05, "function": "PlaySFX", "string": "Whoosh"}]})"));
    Run(a, 1);
    EXPECT_TRUE(a.CurrentState(0).IsName("Idle"));
    EXPECT_NEAR(SpineBow(a), 10, 0.01f);

    a.SetTrigger("Attack");
    Run(a, 60);
    EXPECT_EQ(rec.Texts(),
              (std::vector<std::string>{"enter Idle", "enter Attack", "exit Idle", "event PlaySFX 'Whoosh'",
                                        "event Check4Hit", "event AttackLock", "enter Idle", "exit Attack"}));
    // The punch entered in frame 1 at its start: t after frame f is f/60 s.
    EXPECT_EQ(rec.FramesOf("event Check4Hit"), std::vector<int>{13});
    EXPECT_EQ(rec.FramesOf("event AttackLock"), std::vector<int>{22});
    EXPECT_FALSE(a.GetBool("Attack")) << "taken by the transition";
    EXPECT_TRUE(a.CurrentState(0).IsName("Idle"));
}

// [Animator][Triggers] A trigger stays set until a transition takes it; the
// first transition to take it clears it, so a second layer waiting on the same
// trigger never sees it; a reset trigger starts nothing.
TEST_F(Animator, TriggerIsTakenByOneTransitionAndStaysSetUntilThen) {
    AnimatorInstance a(MakeController(R"({"name": "T",
      "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Ready", "type": "bool"}],
      "layers": [
        {"name": "Body", "states": [
          {"name": "A", "motion": "A", "transitions": [{"to": "B", "conditions": [
             {"param": "Go", "op": "If"}, {"param": "Ready", "op": "If"}]}]},
          {"name": "B", "motion": "B", "transitions": [{"to": "A", "exitTime": 1}]}]},
        {"name": "Arms", "states": [
          {"name": "A2", "motion": "A", "transitions": [{"to": "B2", "conditions": [{"param": "Go", "op": "If"}]}]},
          {"name": "B2", "motion": "B"}]}]})"));
    a.SetTrigger("Go");
    a.ResetTrigger("Go");
    Run(a, 5);
    EXPECT_TRUE(a.CurrentState(1).IsName("A2")) << "a reset trigger starts nothing";

    a.SetBool("Ready", false);
    a.SetTrigger("Go");
    a.SetLayerWeight(1, 1);
    // Layer 0 cannot take it (not Ready); layer 1 is evaluated after layer 0 in
    // the same Advance and takes it.
    Run(a, 1);
    EXPECT_TRUE(a.CurrentState(0).IsName("A"));
    EXPECT_TRUE(a.CurrentState(1).IsName("B2"));
    EXPECT_FALSE(a.GetBool("Go"));

    a.Play("A2", 1);
    a.SetTrigger("Go");
    a.SetBool("Ready", true);
    Run(a, 1);
    EXPECT_TRUE(a.CurrentState(0).IsName("B")) << "layer 0 takes it first";
    EXPECT_TRUE(a.CurrentState(1).IsName("A2")) << "and layer 1 never sees it";
    EXPECT_FALSE(a.GetBool("Go"));

    // Waiting: set while no transition may take it, it stays set for as long as it takes.
    a.SetBool("Ready", false);
    Run(a, 120);  // B ends after 1 s and goes back to A
    a.SetTrigger("Go");
    a.Play("B2", 1);
    Run(a, 30);
    EXPECT_TRUE(a.GetBool("Go"));
    EXPECT_TRUE(a.CurrentState(0).IsName("A"));
    a.SetBool("Ready", true);
    Run(a, 1);
    EXPECT_TRUE(a.CurrentState(0).IsName("B"));
    EXPECT_FALSE(a.GetBool("Go"));
}

// [Animator][Triggers] An any-state transition skips the state the layer is in
// unless it may transition to itself; skipped, it leaves the trigger set.
TEST_F(Animator, AnyStateTransitionToSelfOnlyWhenAllowed) {
    for (bool toSelf : {false, true}) {
        SCOPED_TRACE(toSelf ? "may transition to itself" : "may not");
        std::string json = std::string(kPunchController);
        if (toSelf)
            json.replace(json.find(R"("to": "Attack",)"), 15,
                         R"("to": "Attack", "canTransitionToSelf": true,)");
        AnimatorInstance a(MakeController(json));
        a.SetOverride("Attack", HoldClip("Rest", 1, false));
        a.SetTrigger("Attack");
        Run(a, 10);
        rec.Clear();
        a.SetTrigger("Attack");
        Run(a, 1);
        if (toSelf) {
            EXPECT_EQ(rec.Texts(), (std::vector<std::string>{"enter Attack", "exit Attack"}));
            EXPECT_NEAR(a.CurrentState(0).normalizedTime, kFrame, 1e-5f) << "restarted";
            EXPECT_FALSE(a.GetBool("Attack"));
        } else {
            EXPECT_TRUE(rec.Texts().empty());
            EXPECT_NEAR(a.CurrentState(0).normalizedTime, 11 * kFrame, 1e-5f);
            EXPECT_TRUE(a.GetBool("Attack")) << "still waiting";
        }
    }
}

// [Animator][ExitTime] An exit-time transition is taken in the frame that
// passes its time, and the rest of that frame plays on in the next state. On a
// state that loops, an exit time below 1 comes round once per loop and is only
// taken as it is passed.
TEST_F(Animator, ExitTimeTransitionFiresAtItsTime) {
    auto controller = MakeController(R"({"name": "E",
      "parameters": [{"name": "Open", "type": "bool", "default": true}],
      "layers": [{"name": "Body", "states": [
        {"name": "A", "motion": "A", "transitions": [
          {"to": "B", "exitTime": 0.5, "conditions": [{"param": "Open", "op": "If"}]}]},
        {"name": "B", "motion": "B"}]}]})");
    struct Case {
        const char* what;
        bool loop;
        float dt;
        int openAtFrame;    // the frame whose Advance first sees "Open" true
        int expectedFrame;  // the frame that enters B
        float expectedB;    // B's normalized time after that frame (B lasts 2 s)
    };
    const Case cases[] = {
        {"1 s clip, 0.07 s frames: passes 0.5 in frame 7 (0.49 -> 0.56)", false, 0.07f, 0, 7, 0.03f},
        {"big frames: 0.3 s, passes in frame 1 (0.3 -> 0.6)", false, 0.3f, 0, 1, 0.05f},
        {"held: not looping, taken as soon as it opens after the exit time", false, 0.12f, 8, 8, 0.06f},
        {"looping, open: taken at the first pass (0.48 -> 0.6)", true, 0.12f, 0, 4, 0.05f},
        {"looping, opens late (0.96): waits for the next pass (1.44 -> 1.56)", true, 0.12f, 8, 12, 0.03f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimatorInstance a(controller);
        a.SetOverride("A", HoldClip("Bow10", 1, c.loop));
        a.SetOverride("B", HoldClip("Bow40", 2, false));
        int entered = -1;
        for (int f = 0; f < 30 && entered < 0; ++f) {
            a.SetBool("Open", f >= c.openAtFrame);
            a.Advance(c.dt, rec);
            if (a.CurrentState(0).IsName("B")) entered = f;
        }
        EXPECT_EQ(entered, c.expectedFrame);
        EXPECT_NEAR(a.CurrentState(0).normalizedTime, c.expectedB, 1e-4f);
    }
}

// [Animator][ExitTime] At an action's end the first transition whose
// conditions hold wins, in file order: grab idle if grabbing, air if attacking
// in the air, else back to locomotion.
TEST_F(Animator, ExitTimeTransitionsAreTriedInOrder) {
    auto controller = MakeController(R"({"name": "Order",
      "parameters": [{"name": "Grab", "type": "bool"}, {"name": "JumpAttacking", "type": "bool"}],
      "layers": [{"name": "Body", "states": [
        {"name": "Attack", "motion": "Attack", "transitions": [
          {"to": "GrabIdle", "exitTime": 1, "conditions": [{"param": "Grab", "op": "If"}]},
          {"to": "Air", "exitTime": 1, "conditions": [{"param": "JumpAttacking", "op": "If"}]},
          {"to": "Locomotion", "exitTime": 1}]},
        {"name": "GrabIdle", "motion": "GrabIdle"}, {"name": "Air", "motion": "Air"},
        {"name": "Locomotion", "motion": "Idle"}]}]})");
    struct Case {
        bool grab, jumpAttacking;
        const char* expected;
    };
    for (const Case& c :
         {Case{true, true, "GrabIdle"}, Case{false, true, "Air"}, Case{false, false, "Locomotion"}}) {
        SCOPED_TRACE(c.expected);
        AnimatorInstance a(controller);
        a.SetBool("Grab", c.grab);
        a.SetBool("JumpAttacking", c.jumpAttacking);
        Run(a, 59);
        EXPECT_TRUE(a.CurrentState(0).IsName("Attack"));
        Run(a, 2);
        EXPECT_TRUE(a.CurrentState(0).IsName(c.expected));
    }
}

// [Animator][Events] An event 0.3 s into a looping 1 s clip played at speed 1.2
// fires once per loop, in the frame that passes it.
TEST_F(Animator, LoopedEventAtSpeedFiresOncePerLoop) {
    AnimatorInstance a(MakeController(R"({"name": "L",
      "parameters": [{"name": "WalkSpeed", "type": "float", "default": 1.2}],
      "layers": [{"name": "Body", "states": [{"name": "Walk", "motion": "Walk", "speed": "WalkSpeed"}]}]})"));
    a.SetOverride("Walk", HoldClip("Rest", 1, true, R"("events": [{"t": 0.3, "function": "Step"}])"));
    const float dt = 0.02f;
    Run(a, 250, dt);  // 5 s: 6 loops at 1.2
    std::vector<int> expected;
    for (int k = 0; k < 6; ++k)
        expected.push_back(static_cast<int>(std::ceil((k + 0.3) / (1.2 * dt))) - 1);
    EXPECT_EQ(rec.FramesOf("event Step"), expected);
    EXPECT_NEAR(a.CurrentState(0).normalizedTime, 6.0f, 1e-3f);
}

// [Animator][Events] Whatever the speed and frame step, even frames longer than
// the clip or played backwards, every event fires exactly once per pass, in
// time order, with same-time events in file order (reversed backwards).
TEST_F(Animator, EventsFireOncePerPassAtAnySpeedAndStep) {
    auto controller = MakeController(R"({"name": "S",
      "parameters": [{"name": "Rate", "type": "float", "default": 1}],
      "layers": [{"name": "Body", "states": [{"name": "Loop", "motion": "Loop", "speed": "Rate"}]}]})");
    auto clip = HoldClip("Rest", 0.8f, true, R"("events": [
        {"t": 0, "function": "Start"}, {"t": 0.2, "function": "Early"},
        {"t": 0.4, "function": "A"}, {"t": 0.4, "function": "B"}, {"t": 0.8, "function": "End"}])");
    struct Case {
        float speed, dt;
        int frames;
    };
    const Case cases[] = {{1, kFrame, 200}, {0.37f, kFrame, 300}, {3.7f, kFrame, 100}, {1, 0.25f, 13},
                          {2.5f, 0.9f, 7},  {1, 3.35f, 2},        {-1, kFrame, 150},   {-2.2f, 0.61f, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + ", dt " + std::to_string(c.dt));
        AnimatorInstance a(controller);
        a.SetOverride("Loop", clip);
        a.SetFloat("Rate", c.speed);
        rec.Clear();
        Run(a, c.frames, c.dt);

        // Every pass over an event time: cycle c + the event's fraction, inside
        // [0, end] (forward) or [end, 0] (backward), in the order played.
        double end = a.CurrentState(0).normalizedTime;
        struct Pass {
            double pos;
            int order;
            std::string name;
        };
        std::vector<Pass> passes;
        const char* names[] = {"Start", "Early", "A", "B", "End"};
        const double fractions[] = {0, 0.25, 0.5, 0.5, 1};
        for (int cycle = -40; cycle <= 40; ++cycle)
            for (int e = 0; e < 5; ++e) {
                double pos = cycle + fractions[e];
                bool in = c.speed > 0 ? pos >= 0 && pos <= end : pos <= 0 && pos >= end;
                if (in) passes.push_back({pos, cycle * 10 + e, names[e]});
            }
        std::sort(passes.begin(), passes.end(), [&](const Pass& x, const Pass& y) {
            if (x.pos != y.pos) return c.speed > 0 ? x.pos < y.pos : x.pos > y.pos;
            return c.speed > 0 ? x.order < y.order : x.order > y.order;
        });
        std::vector<std::string> expected;
        for (const Pass& p : passes)
            expected.push_back("event " + p.name);
        EXPECT_EQ(rec.Texts("event"), expected);
        if (rec.Texts("event") != expected) {
            for (auto& t : rec.Texts("event"))
                printf("%s | ", t.c_str());
            printf("\n");
            for (auto& t : expected)
                printf("%s | ", t.c_str());
            printf("\n end %f\n", end);
        }
    }
}

// [Animator][Events] One long frame runs through a whole chain of actions: each
// clip's events fire in order before the next state enters, none is lost.
TEST_F(Animator, BigFramePassesThroughSeveralStatesWithoutSkippingEvents) {
    AnimatorInstance a(MakeController(R"({"name": "Chain", "layers": [{"name": "Body", "states": [
        {"name": "A", "motion": "A", "hooks": [{"type": "Record"}], "transitions": [{"to": "B", "exitTime": 1}]},
        {"name": "B", "motion": "B", "hooks": [{"type": "Record"}], "transitions": [{"to": "C", "exitTime": 1}]},
        {"name": "C", "motion": "C", "hooks": [{"type": "Record"}]}]}]})"));
    a.SetOverride("A", HoldClip("Rest", 0.5f, false,
                                R"("events": [{"t": 0.1, "function": "A1"}, {"t": 0.5, "function": "A2"}])"));
    a.SetOverride("B", HoldClip("Rest", 0.4f, false,
                                R"("events": [{"t": 0, "function": "B0"}, {"t": 0.3, "function": "B1"}])"));
    a.SetOverride("C", HoldClip("Rest", 1, false,
                                R"("events": [{"t": 0, "function": "C0"}, {"t": 0.25, "function": "C1"}])"));
    a.Advance(1.2f, rec);
    EXPECT_EQ(rec.Texts(),
              (std::vector<std::string>{"enter A", "event A1", "event A2", "enter B", "exit A", "event B0",
                                        "event B1", "enter C", "exit B", "event C0", "event C1"}));
    EXPECT_NEAR(a.CurrentState(0).normalizedTime, 0.3f, 1e-5f) << "1.2 - 0.5 - 0.4 s into C";
}

// [Animator][Hooks] Across a cross-fade the new state enters when the fade
// begins and the old one exits when it ends; with no fade, enter comes first and
// exit follows at once. Both get updates while they blend.
TEST_F(Animator, HooksEnterAndExitInOrderAcrossTransitions) {
    AnimatorInstance a(MakeController(R"({"name": "H",
      "parameters": [{"name": "Go", "type": "trigger"}],
      "layers": [{"name": "Body", "states": [
        {"name": "A", "motion": "A", "hooks": [{"type": "Record", "args": {"updates": true}}],
         "transitions": [{"to": "B", "duration": 0.2, "conditions": [{"param": "Go", "op": "If"}]}]},
        {"name": "B", "motion": "B", "hooks": [{"type": "Record", "args": {"updates": true}}],
         "transitions": [{"to": "C", "exitTime": 1}]},
        {"name": "C", "motion": "C", "hooks": [{"type": "Record", "args": {"updates": true}}]}]}]})"));
    a.SetOverride("B", HoldClip("Rest", 0.25f, false));
    Run(a, 1, 0.1f);
    a.SetTrigger("Go");
    Run(a, 3, 0.1f);
    EXPECT_EQ(rec.Texts(), (std::vector<std::string>{"enter A", "update A",               // frame 0
                                                     "enter B", "update B", "update A",   // fading
                                                     "exit A", "update B",                // fade done
                                                     "enter C", "exit B", "update C"}));  // B ends at 0.25 s
    EXPECT_FALSE(a.IsInTransition(0));
}

// [Animator][Hooks] An any-state transition that interrupts a cross-fade
// freezes the blend as it stands and fades out of that still pose (no pop); both
// states of the interrupted blend exit at once.
TEST_F(Animator, InterruptedFadeFreezesItsPoseAndExitsBothStates) {
    AnimatorInstance a(MakeController(R"({"name": "I",
      "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Hit", "type": "trigger"}],
      "layers": [{"name": "Body", "states": [
        {"name": "A", "motion": "A", "hooks": [{"type": "Record"}],
         "transitions": [{"to": "B", "duration": 0.4, "conditions": [{"param": "Go", "op": "If"}]}]},
        {"name": "B", "motion": "B", "hooks": [{"type": "Record"}]},
        {"name": "Reaction", "motion": "R", "hooks": [{"type": "Record"}]}],
       "anyState": [{"to": "Reaction", "duration": 0.2, "conditions": [{"param": "Hit", "op": "If"}]}]}]})"));
    a.SetOverride("A", HoldClip("Bow10", 1, true));
    a.SetOverride("B", HoldClip("Bow70", 1, true));
    a.SetOverride("R", HoldClip("Bow40", 1, true));
    Run(a, 1, 0.1f);
    a.SetTrigger("Go");
    Run(a, 2, 0.1f);  // halfway through A -> B
    EXPECT_NEAR(SpineBow(a), 40, 0.5f);
    EXPECT_NEAR(a.TransitionProgress(0), 0.5f, 1e-5f);
    rec.Clear();
    a.SetTrigger("Hit");
    a.Advance(0, rec);
    EXPECT_EQ(rec.Texts(), (std::vector<std::string>{"enter Reaction", "exit A", "exit B"}));
    EXPECT_NEAR(SpineBow(a), 40, 0.5f) << "the frozen blend, not a jump to A or B";
    EXPECT_FALSE(a.FadingOutState(0).has_value()) << "fading out of a still pose";
    Run(a, 2, 0.1f);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_TRUE(a.CurrentState(0).IsName("Reaction"));
}

// [Animator][Events] During a cross-fade only the state fading in fires events:
// the state on its way out falls silent when the transition begins.
TEST_F(Animator, StateFadingOutFiresNoEvents) {
    AnimatorInstance a(MakeController(R"({"name": "F",
      "parameters": [{"name": "Go", "type": "trigger"}],
      "layers": [{"name": "Body", "states": [
        {"name": "A", "motion": "A", "transitions": [{"to": "B", "duration": 0.5, "conditions": [{"param": "Go", "op": "If"}]}]},
        {"name": "B", "motion": "B"}]}]})"));
    a.SetOverride("A", HoldClip("Rest", 1, false, R"("events": [{"t": 0.3, "function": "A"}])"));
    a.SetOverride("B", HoldClip("Rest", 1, false, R"("events": [{"t": 0.2, "function": "B"}])"));
    Run(a, 10);
    a.SetTrigger("Go");
    Run(a, 60);
    EXPECT_EQ(rec.Texts("event"), std::vector<std::string>{"event B"});
}

// [Animator][Overrides] A clip swapped while its state plays takes over at the
// next Advance from the same normalized time: its pose and its later events,
// never the old clip's.
TEST_F(Animator, OverrideSwapMidStatePlaysTheNewClip) {
    AnimatorInstance a(MakeController(R"({"name": "O", "layers": [{"name": "Body", "states": [
        {"name": "Idle", "motion": "Idle"}]}]})"));
    auto oldClip = HoldClip("Bow10", 1, true, R"("events": [{"t": 0.6, "function": "Old"}])");
    auto newClip =
        HoldClip("Bow40", 2, true,
                 R"("events": [{"t": 0.4, "function": "NewEarly"}, {"t": 1.4, "function": "NewLate"}])");
    a.SetOverride("Idle", oldClip);
    Run(a, 5, 0.05f);
    EXPECT_NEAR(a.CurrentState(0).normalizedTime, 0.25f, 1e-5f);
    a.SetOverride("Idle", newClip);
    EXPECT_EQ(a.SlotClip("Idle"), newClip.get());
    EXPECT_NEAR(SpineBow(a), 10, 0.01f) << "the pose changes with the next Advance";
    Run(a, 1, 0.05f);
    EXPECT_NEAR(SpineBow(a), 40, 0.01f);
    EXPECT_NEAR(a.CurrentState(0).normalizedTime, 0.275f, 1e-5f) << "same normalized time, new length";
    EXPECT_NEAR(a.CurrentState(0).length, 2, 1e-6f);
    Run(a, 40, 0.05f);  // to 1.275: passes NewLate at 0.7 and NewEarly at 1.2
    EXPECT_EQ(rec.Texts("event"), (std::vector<std::string>{"event NewLate", "event NewEarly"}));

    a.SetOverride("Idle", nullptr);
    Run(a, 1, 0.05f);
    EXPECT_EQ(a.SlotClip("Idle"), nullptr);
    Pose p;
    a.Sample(p);
    EXPECT_EQ(p[Bone::Spine], Quat{}) << "a slot with no clip adds no pose: rest";
}

// [Animator][Overrides] Swapping the clip and setting the trigger of a state
// that may restart itself (how every attack is played): the old attack fades
// out with its own clip and events, the new one starts from its beginning.
TEST_F(Animator, SwapAndTriggerRestartsWithTheNewClipWhileTheOldFadesOut) {
    std::string json = kPunchController;
    json.replace(json.find(R"("to": "Attack",)"), 15,
                 R"("to": "Attack", "canTransitionToSelf": true, "duration": 0.2,)");
    AnimatorInstance a(MakeController(json));
    a.SetOverride("Attack", HoldClip("Bow10", 1, false, R"("events": [{"t": 0.8, "function": "Punch1"}])"));
    a.SetTrigger("Attack");
    Run(a, 36);  // 0.6 s into the first punch
    a.SetOverride("Attack", HoldClip("Bow70", 1, false, R"("events": [{"t": 0.1, "function": "Punch2"}])"));
    a.SetTrigger("Attack");
    Run(a, 6);  // halfway through the 0.2 s fade
    EXPECT_NEAR(SpineBow(a), 40, 0.5f) << "old clip fading out, new one fading in";
    ASSERT_TRUE(a.FadingOutState(0).has_value());
    EXPECT_NEAR(a.FadingOutState(0)->normalizedTime, 0.7f, 1e-4f);
    Run(a, 30);
    EXPECT_EQ(rec.Texts("event"), std::vector<std::string>{"event Punch2"});
    EXPECT_NEAR(SpineBow(a), 70, 0.01f);
}

// [Animator][Blend] A 1D blend over "Speed" picks the motion at a threshold,
// blends the two around the value between thresholds, and holds the end motions
// beyond them; its rate mixes the motions' rates; only the heaviest motion fires
// events.
TEST_F(Animator, BlendPicksAndMixesTheRightClips) {
    auto controller = MakeController(R"({"name": "Blend",
      "parameters": [{"name": "Speed", "type": "float"}],
      "layers": [{"name": "Body", "states": [{"name": "Locomotion", "blend": {"parameter": "Speed", "motions": [
        {"motion": "WalkBack", "threshold": -1}, {"motion": "Idle", "threshold": 0},
        {"motion": "Walk", "threshold": 1}]}}]}]})");
    struct Case {
        float speed, bow, rate;
        const char* eventFired;
    };
    // Idle lasts 2 s, the walks 1 s. Halfway between 10 and 70 degrees is 40.
    const Case cases[] = {{-3, 70, 1, "Back"},
                          {-1, 70, 1, "Back"},
                          {-0.5f, 40, 0.75f, "Back"},
                          {-0.25f, 25, 0.625f, "Idle"},
                          {0, 10, 0.5f, "Idle"},
                          {0.5f, 25, 0.75f, "Idle"},
                          {0.75f, 32.5f, 0.875f, "Walk"},
                          {1, 40, 1, "Walk"},
                          {5, 40, 1, "Walk"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("Speed " + std::to_string(c.speed));
        AnimatorInstance a(controller);
        a.SetOverride("WalkBack",
                      HoldClip("Bow70", 1, true, R"("events": [{"t": 0.1, "function": "Back"}])"));
        a.SetOverride("Idle", HoldClip("Bow10", 2, true, R"("events": [{"t": 0.2, "function": "Idle"}])"));
        a.SetOverride("Walk", HoldClip("Bow40", 1, true, R"("events": [{"t": 0.1, "function": "Walk"}])"));
        a.SetFloat("Speed", c.speed);
        rec.Clear();
        Run(a, 30, 0.02f);
        EXPECT_NEAR(SpineBow(a), c.bow, 0.3f);
        EXPECT_NEAR(a.CurrentState(0).normalizedTime, c.rate * 0.6f, 1e-4f);
        EXPECT_EQ(rec.Texts("event"), std::vector<std::string>{std::string("event ") + c.eventFired});
    }
}

// [Animator][Mirror] A mirrored state swaps left and right: the right jab
// becomes a left jab with its rotations reflected, the hands and their weapon
// holders trade places across the middle plane, the middle bones turn the other
// way. A blend motion's own mirror flag flips it once more.
TEST_F(Animator, MirroredClipSwapsLeftAndRightBones) {
    auto controller = MakeController(R"({"name": "M",
      "layers": [{"name": "Body", "states": [
        {"name": "Attack", "motion": "Attack", "mirror": "AttackMirror"},
        {"name": "Walk", "mirror": "AttackMirror", "blend": {"parameter": "AttackSpeed", "motions": [
          {"motion": "Attack", "threshold": 0, "mirror": "WalkMirror"}]}}]}],
      "parameters": [{"name": "AttackMirror", "type": "bool"}, {"name": "WalkMirror", "type": "bool"},
                     {"name": "AttackSpeed", "type": "float"}]})");
    AnimatorInstance plain(controller);
    plain.SetOverride("Attack", HoldClip("RightJab", 1, false));
    Run(plain, 1);
    Pose right;
    plain.Sample(right);
    ModelPose rightModel;
    ToModelSpace(right, rightModel);
    EXPECT_NEAR(right[Bone::RightUpperArm].ToEuler().x, -90, 0.01f);
    EXPECT_EQ(right[Bone::LeftUpperArm], Quat{});

    struct Case {
        const char* state;
        bool stateMirror, motionMirror, mirrored;
    };
    const Case cases[] = {{"Attack", true, false, true},
                          {"Walk", true, false, true},
                          {"Walk", false, true, true},
                          {"Walk", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + (c.stateMirror ? " state mirrored" : "") +
                     (c.motionMirror ? " motion mirrored" : ""));
        AnimatorInstance a(controller);
        a.SetOverride("Attack", HoldClip("RightJab", 1, false));
        a.SetBool("AttackMirror", c.stateMirror);
        a.SetBool("WalkMirror", c.motionMirror);
        a.Play(c.state);
        Run(a, 1);
        Pose p;
        a.Sample(p);
        if (!c.mirrored) {
            EXPECT_EQ(p[Bone::RightUpperArm], right[Bone::RightUpperArm]);
            continue;
        }
        EXPECT_EQ(p[Bone::LeftUpperArm], MirrorRotation(right[Bone::RightUpperArm]));
        EXPECT_EQ(p[Bone::RightUpperArm], Quat{});
        EXPECT_NEAR(p[Bone::Chest].ToEuler().y, -20, 0.01f) << "middle bones turn the other way";
        ModelPose m;
        ToModelSpace(p, m);
        for (Bone b : {Bone::LeftHand, Bone::LeftHandWeaponHolder, Bone::RightHand, Bone::Head}) {
            SCOPED_TRACE(std::string(BoneName(b)));
            Vec3 other = rightModel.position[Index(MirrorBone(b))];
            EXPECT_NEAR(m.position[Index(b)].x, -other.x, 1e-5f);
            EXPECT_NEAR(m.position[Index(b)].y, other.y, 1e-5f);
            EXPECT_NEAR(m.position[Index(b)].z, other.z, 1e-5f);
        }
    }
}

// [Animator][RootMotion] Root motion accumulates along the street (z) and up
// (y) from the clip's root keys, across loops and through a cross-fade weighted
// by it; depth (x) never moves, and a finished clip moves no more.
TEST_F(Animator, RootMotionAccumulatesAlongZAndY) {
    auto controller = MakeController(R"({"name": "R",
      "parameters": [{"name": "Stop", "type": "trigger"}],
      "layers": [{"name": "Body", "states": [
        {"name": "Walk", "motion": "Walk", "transitions": [{"to": "Hop", "duration": 0.5, "conditions": [{"param": "Stop", "op": "If"}]}]},
        {"name": "Hop", "motion": "Hop"}]}]})");
    AnimatorInstance a(controller);
    a.SetOverride(
        "Walk", HoldClip("Rest", 1, true,
                         R"("rootMotion": [{"t": 0}, {"t": 0.5, "z": 0.6, "y": 0.3}, {"t": 1, "z": 1.2}])"));
    a.SetOverride("Hop", HoldClip("Rest", 1, false, R"("rootMotion": [{"t": 0}, {"t": 1, "y": 1}])"));
    Run(a, 50, 0.05f);  // 2.5 loops
    Vec3 r = a.TakeRootMotion();
    EXPECT_NEAR(r.z, 3.0f, 1e-4f);
    EXPECT_NEAR(r.y, 0.3f, 1e-4f);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(a.RootMotion(), Vec3{}) << "taken";

    // From 0.5 into the walk, fade 0.5 s into the hop: the walk's share falls
    // linearly (average 1/2): 0.6 m x 1/2 along, and up 0.5 m x 1/2 from the hop
    // minus the walk's 0.3 m descent x 1/2.
    a.SetTrigger("Stop");
    Run(a, 10, 0.05f);
    r = a.TakeRootMotion();
    EXPECT_NEAR(r.z, 0.3f, 1e-3f);
    EXPECT_NEAR(r.y, 0.25f - 0.15f, 1e-3f);
    Run(a, 20, 0.05f);  // the hop ends at 1 s and stays
    EXPECT_NEAR(a.TakeRootMotion().y, 0.5f, 1e-3f);
    Run(a, 10, 0.05f);
    EXPECT_EQ(a.TakeRootMotion(), Vec3{});
}

// [Animator][Curves] A clip's curve drives the float parameter of its name while
// the clip plays (so the clip itself can open a transition); when no playing
// clip has the curve the parameter keeps its last value; curves naming no float
// parameter are ignored.
TEST_F(Animator, CurveDrivesItsFloatParameter) {
    AnimatorInstance a(MakeController(R"({"name": "C",
      "parameters": [{"name": "RoleFight", "type": "float"}, {"name": "Grab", "type": "bool"}],
      "layers": [{"name": "Body", "states": [
        {"name": "Attack", "motion": "Attack", "transitions": [
          {"to": "RoleFight", "conditions": [{"param": "RoleFight", "op": "Greater", "value": 0.7}]}]},
        {"name": "RoleFight", "motion": "Follow"}]}]})"));
    a.SetOverride(
        "Attack",
        HoldClip("Rest", 1, false,
                 R"("curves": {"RoleFight": [[0, 0], [1, 1]], "Grab": [[0, 1]], "Nothing": [[0, 1]]})"));
    a.SetFloat("RoleFight", 0.25f);
    Run(a, 5, 0.1f);
    EXPECT_NEAR(a.GetFloat("RoleFight"), 0.5f, 1e-5f);
    EXPECT_FALSE(a.GetBool("Grab"));
    Run(a, 3, 0.1f);  // 0.8 after the 8th frame; taken at the start of the 9th
    EXPECT_TRUE(a.CurrentState(0).IsName("Attack"));
    Run(a, 1, 0.1f);
    EXPECT_TRUE(a.CurrentState(0).IsName("RoleFight"));
    EXPECT_NEAR(a.GetFloat("RoleFight"), 0.8f, 1e-5f) << "kept once no clip drives it";
}

// [Animator][Layers] The carrying layer lays its pose over the body on its
// masked bones only, by its weight; its state machine runs at any weight, but
// its events fire only while it weighs something.
TEST_F(Animator, CarryLayerDrivesItsMaskedBonesByWeight) {
    AnimatorInstance a(MakeController(R"({"name": "Carry", "layers": [
        {"name": "Body", "states": [{"name": "Idle", "motion": "Idle"}]},
        {"name": "Carry", "weight": 0, "mask": ["LeftUpperArm", "RightUpperArm"],
         "states": [{"name": "Carry", "motion": "LiftLayer", "hooks": [{"type": "Record"}]}]}]})"));
    a.SetOverride("Idle", MakeClip(R"({"name": "I", "poses": "p", "length": 1, "loop": true,
        "keys": [{"t": 0, "pose": "Crouch"}]})"));
    a.SetOverride("LiftLayer",
                  HoldClip("ArmsUp", 1, true, R"("events": [{"t": 0.5, "function": "Carrying"}])"));
    Run(a, 60);
    EXPECT_EQ(rec.Texts(), std::vector<std::string>{"enter L1:Carry"});
    Pose crouch = *poses.Find("Crouch");
    for (float w : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE("weight " + std::to_string(w));
        a.SetLayerWeight(1, w);
        Pose p;
        a.Sample(p);
        float expectedRoll = 170 * w;
        EXPECT_NEAR(p[Bone::LeftUpperArm].ToEuler().z, expectedRoll, 0.05f);
        EXPECT_EQ(p[Bone::LeftLowerLeg], crouch[Bone::LeftLowerLeg]) << "legs stay the body's";
        EXPECT_EQ(p.hipsOffset, crouch.hipsOffset);
    }
    rec.Clear();
    Run(a, 60);
    EXPECT_EQ(rec.Texts("event"), std::vector<std::string>{"event Carrying"});
}

// [Animator][Parameters] The damped setter eases a float toward its target
// without overshoot, a plain set jumps; unknown names and wrong types are
// ignored with one warning each.
TEST_F(Animator, ParametersDampAndUnknownNamesWarnOnce) {
    AnimatorInstance a(MakeController(R"({"name": "P",
      "parameters": [{"name": "Speed", "type": "float"}, {"name": "Count", "type": "int", "default": 3},
                     {"name": "Grab", "type": "bool", "default": true}, {"name": "Hit", "type": "trigger"}],
      "layers": [{"name": "Body", "states": [{"name": "S", "motion": "S"}]}]})"));
    EXPECT_EQ(a.GetInteger("Count"), 3);
    EXPECT_TRUE(a.GetBool("Grab"));
    float last = 0;
    int frames = 0;
    for (; frames < 60 && a.GetFloat("Speed") < 0.99f; ++frames) {
        a.SetFloat("Speed", 1, 0.05f, kFrame);
        EXPECT_GT(a.GetFloat("Speed"), last);
        EXPECT_LE(a.GetFloat("Speed"), 1);
        last = a.GetFloat("Speed");
    }
    EXPECT_GE(frames, 3) << "eased, not set";
    EXPECT_LE(frames, 12) << "about 0.05 s of damping";
    a.SetFloat("Speed", -2);
    EXPECT_EQ(a.GetFloat("Speed"), -2);

    LogCapture log;
    a.SetFloat("Sped", 1);
    a.SetFloat("Sped", 2);
    a.SetTrigger("Grab");    // a bool, not a trigger
    a.SetBool("Hit", true);  // SetBool may set a trigger
    EXPECT_FALSE(a.GetBool("Nope"));
    EXPECT_TRUE(a.GetBool("Hit"));
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"Animator of \"P\": no float parameter \"Sped\"",
                                        "Animator of \"P\": no trigger \"Grab\"",
                                        "Animator of \"P\": no bool parameter \"Nope\""}));
}

// A hook that asks for a jump to another state when it is entered.
class PlayOnEnter : public StateHook {
  public:
    void OnStateEnter(const HookContext& c) override { c.animator.Play("B"); }
};

// A listener that tries to advance the animator from inside its own event.
class ReentrantListener : public AnimatorListener {
  public:
    AnimatorInstance* animator = nullptr;
    std::vector<std::string> events;
    void OnAnimationEvent(std::string_view f, const EventArg&) override {
        events.emplace_back(f);
        animator->Advance(1, *this);
    }
};

// [Animator][Play] Play jumps to a state at the next Advance (new state enters,
// then the old one exits), also when asked from a hook; advancing from inside
// one of its own callbacks is refused with an error.
TEST_F(Animator, PlayIsDeferredToTheNextAdvanceAndAdvanceIsNotReentrant) {
    hooks.Register("PlayOnEnter", [](const Json&) { return std::make_unique<PlayOnEnter>(); });
    AnimatorInstance a(MakeController(R"({"name": "J", "layers": [{"name": "Body", "states": [
        {"name": "A", "motion": "A", "hooks": [{"type": "Record"}]},
        {"name": "B", "motion": "B", "hooks": [{"type": "Record"}]},
        {"name": "C", "motion": "C", "hooks": [{"type": "Record"}, {"type": "PlayOnEnter"}]}]}]})"));
    a.SetOverride("B", HoldClip("Rest", 1, false, R"("events": [{"t": 0.5, "function": "Half"}])"));
    Run(a, 1);
    a.Play("C", 0, 0.5f);
    EXPECT_TRUE(a.CurrentState(0).IsName("A")) << "not before the next Advance";
    Run(a, 1);
    EXPECT_TRUE(a.CurrentState(0).IsName("C"));
    Run(a, 1);
    EXPECT_TRUE(a.CurrentState(0).IsName("B"));
    EXPECT_EQ(rec.Texts(), (std::vector<std::string>{"enter A", "enter C", "exit A", "enter B", "exit C"}));

    ReentrantListener re;
    re.animator = &a;
    LogCapture log;
    a.Play("B", 0, 0.4f);
    a.Advance(0.2f, re);
    std::vector<std::string> errors = log.Texts(LogLevel::Error);
    EXPECT_EQ(re.events, std::vector<std::string>{"Half"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("from inside its own event or hook"), std::string::npos);
    EXPECT_NEAR(a.CurrentState(0).normalizedTime, 0.6f, 1e-5f) << "the inner Advance did nothing";
}

// [Animator][Transitions] Two states that send each other back at once cannot
// hang a frame: a layer takes at most kMaxTransitionsPerStep transitions per
// Advance, then plays on with one warning.
TEST_F(Animator, LoopOfInstantTransitionsStopsAtTheStepLimit) {
    AnimatorInstance a(MakeController(R"({"name": "Loop",
      "parameters": [{"name": "Go", "type": "bool", "default": true}],
      "layers": [{"name": "Body", "states": [
        {"name": "A", "motion": "A", "hooks": [{"type": "Record"}], "transitions": [{"to": "B", "conditions": [{"param": "Go", "op": "If"}]}]},
        {"name": "B", "motion": "B", "hooks": [{"type": "Record"}], "transitions": [{"to": "A", "conditions": [{"param": "Go", "op": "If"}]}]}]}]})"));
    LogCapture log;
    Run(a, 2);
    EXPECT_EQ(rec.FramesOf("enter B").size() + rec.FramesOf("enter A").size(),
              2u * AnimatorInstance::kMaxTransitionsPerStep + 1);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_NEAR(a.CurrentState(0).normalizedTime, kFrame, 1e-6f) << "time still runs";
}

}  // namespace
}  // namespace ob::test
