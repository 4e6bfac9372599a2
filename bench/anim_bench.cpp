// Cost of animating fighters: AnimatorInstance::Advance + Sample per fighter per
// frame, on a controller shaped like the fighter's (21 states over 3 layers:
// body, carrying arms, upper-body guard), with 1D blends, cross-fades, mirrored
// attacks swapped in through the override table, events, hooks, root motion and
// curves, driven by a scripted brawl.
//
// Figures: "ns_per_fighter" is the cost of one fighter's frame; "frame_share_20"
// is the fraction of a 60 Hz frame (16.67 ms) that 20 fighters take, measured
// in the same run; "events_per_fighter_s" shows the script keeps events coming.
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/anim/animator.h"
#include "engine/core/json_reader.h"

namespace {

using namespace ob;

// The clips built in Brawl's constructor name these poses in their keys, so a pose renamed here
// has to be renamed there too.
const char* kPoses = R"({"poses": {
  "Stand": {},
  "Guard": {"bones": {"LeftUpperArm": [-60, 0, 20], "LeftLowerArm": [-80, 0, 0], "RightUpperArm": [-50, 0, -20],
                      "RightLowerArm": [-90, 0, 0], "Spine": [5, 10, 0]}, "hips": [0, -0.04, 0]},
  "StepL": {"base": "Guard", "bones": {"LeftUpperLeg": [-30, 0, 0], "RightUpperLeg": [20, 0, 0], "LeftLowerLeg": [20, 0, 0]}},
  "StepR": {"mirrorOf": "StepL"},
  "JabR": {"base": "Guard", "bones": {"RightUpperArm": [-90, 0, 0], "RightLowerArm": [0, 0, 0], "Chest": [0, -25, 0]}},
  "Kick": {"base": "Guard", "bones": {"RightUpperLeg": [-95, 0, 0], "RightLowerLeg": [0, 0, 0], "Spine": [-15, 0, 0]}},
  "Hurt": {"bones": {"Spine": [-20, 0, 0], "Head": [-25, 0, 0], "LeftUpperArm": [0, 0, 40], "RightUpperArm": [0, 0, -40]}},
  "Lie": {"bones": {"Hips": [-90, 0, 0]}, "hips": [0, -0.8, 0]},
  "Crouch": {"base": "Guard", "bones": {"LeftUpperLeg": [-70, 0, 0], "RightUpperLeg": [-70, 0, 0],
                                        "LeftLowerLeg": [110, 0, 0], "RightLowerLeg": [110, 0, 0]}, "hips": [0, -0.4, 0]},
  "ArmsUp": {"bones": {"LeftUpperArm": [0, 0, 170], "RightUpperArm": [0, 0, -170], "LeftLowerArm": [0, 0, 10]}}
}})";

// Builds a clip's JSON as text. `keys` and `extra` are pasted in as they are: `keys` must be a
// whole JSON array, `extra` one or more members without a leading comma, which is added here. The
// pose library name "p" is a placeholder, as Make answers every name with the same library.
std::string Clip(const std::string& name, float length, bool loop, const std::string& keys,
                 const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "poses": "p", "length": )" + std::to_string(length) +
           R"(, "loop": )" + (loop ? "true" : "false") + R"(, "keys": )" + keys +
           (extra.empty() ? "" : ", " + extra) + "}";
}

// Each state plays its own motion slot; the body layer follows the fighter's
// state chart closely enough to cost what the game's will.
const char* kController = R"({"name": "BenchFighter",
  "parameters": [
    {"name": "Speed", "type": "float"}, {"name": "GroundDist", "type": "float", "default": 0.2},
    {"name": "IdleSpeed", "type": "float", "default": 1}, {"name": "WalkSpeed", "type": "float", "default": 1},
    {"name": "AttackSpeed", "type": "float", "default": 1}, {"name": "ReactionSpeed", "type": "float", "default": 1},
    {"name": "PickHand", "type": "float"}, {"name": "RoleFightGo", "type": "float"},
    {"name": "Jump", "type": "bool"}, {"name": "Col2Ground", "type": "bool", "default": true},
    {"name": "JumpAttacking", "type": "bool"}, {"name": "Defence", "type": "bool"}, {"name": "KnockingDown", "type": "bool"},
    {"name": "StandUp", "type": "bool"}, {"name": "Death", "type": "bool"}, {"name": "Grab", "type": "bool"},
    {"name": "IdleMirror", "type": "bool"}, {"name": "WalkMirror", "type": "bool"}, {"name": "AttackMirror", "type": "bool"},
    {"name": "PowerUpMirror", "type": "bool"},
    {"name": "Attack", "type": "trigger"}, {"name": "Reaction", "type": "trigger"}, {"name": "KnockDown", "type": "trigger"},
    {"name": "PickUp", "type": "trigger"}, {"name": "Lift", "type": "trigger"}, {"name": "PowerUp", "type": "trigger"},
    {"name": "Die", "type": "trigger"}],
  "layers": [
    {"name": "Body", "default": "Locomotion", "states": [
      {"name": "Locomotion", "hooks": [{"type": "StateMachineScr"}], "blend": {"parameter": "Speed", "motions": [
         {"motion": "WalkBack", "threshold": -1, "speed": "WalkSpeed", "mirror": "WalkMirror"},
         {"motion": "Idle", "threshold": 0, "speed": "IdleSpeed", "mirror": "IdleMirror"},
         {"motion": "Walk", "threshold": 1, "speed": "WalkSpeed", "mirror": "WalkMirror"}]},
       "transitions": [{"to": "Defence", "duration": 0.1, "conditions": [{"param": "Defence", "op": "If"}]},
                       {"to": "JumpTakeOff", "duration": 0.05, "conditions": [{"param": "Jump", "op": "If"}]},
                       {"to": "Air", "duration": 0.2, "conditions": [{"param": "Col2Ground", "op": "IfNot"}]}]},
      {"name": "Defence", "motion": "Defence",
       "transitions": [{"to": "Locomotion", "duration": 0.1, "conditions": [{"param": "Defence", "op": "IfNot"}]}]},
      {"name": "JumpTakeOff", "motion": "JumpTakeOff", "hooks": [{"type": "JumpState"}],
       "transitions": [{"to": "Air", "exitTime": 0.9, "duration": 0.1}]},
      {"name": "Air", "hooks": [{"type": "ChangeState"}], "blend": {"parameter": "GroundDist", "motions": [
         {"motion": "Falling", "threshold": 0.2}, {"motion": "Rising", "threshold": 1.5}]},
       "transitions": [{"to": "Land", "duration": 0.05, "conditions": [{"param": "Col2Ground", "op": "If"}]}]},
      {"name": "Land", "motion": "Land", "transitions": [{"to": "Locomotion", "exitTime": 0.8, "duration": 0.15}]},
      {"name": "Attack", "motion": "Attack", "speed": "AttackSpeed", "mirror": "AttackMirror",
       "transitions": [{"to": "RoleFight", "duration": 0.05, "conditions": [{"param": "RoleFightGo", "op": "Greater", "value": 0.5}]},
                       {"to": "GrabIdle", "exitTime": 0.95, "duration": 0.1, "conditions": [{"param": "Grab", "op": "If"}]},
                       {"to": "Air", "exitTime": 0.95, "duration": 0.1, "conditions": [{"param": "JumpAttacking", "op": "If"}]},
                       {"to": "Locomotion", "exitTime": 0.95, "duration": 0.1}]},
      {"name": "RoleFight", "motion": "RoleFight", "hooks": [{"type": "ChangeState"}],
       "transitions": [{"to": "Locomotion", "exitTime": 0.9, "duration": 0.1}]},
      {"name": "LongKicks", "motion": "LongKicks", "hooks": [{"type": "ChangeState"}],
       "transitions": [{"to": "Locomotion", "exitTime": 0.9, "duration": 0.1}]},
      {"name": "Reaction", "motion": "Reaction", "speed": "ReactionSpeed",
       "transitions": [{"to": "GrabIdle", "exitTime": 0.9, "duration": 0.1, "conditions": [{"param": "Grab", "op": "If"}]},
                       {"to": "Lying", "exitTime": 0.9, "duration": 0.1, "conditions": [{"param": "KnockingDown", "op": "If"}]},
                       {"to": "Locomotion", "exitTime": 0.9, "duration": 0.1}]},
      {"name": "KnockFlight", "motion": "KnockFlight",
       "transitions": [{"to": "Lying", "duration": 0.1, "conditions": [{"param": "Col2Ground", "op": "If"}]}]},
      {"name": "Lying", "motion": "Lying", "hooks": [{"type": "KnockDownState"}],
       "transitions": [{"to": "StandUp", "duration": 0.1, "conditions": [{"param": "StandUp", "op": "If"}]}]},
      {"name": "StandUp", "motion": "StandUp", "hooks": [{"type": "ChangeState"}],
       "transitions": [{"to": "Locomotion", "exitTime": 0.9, "duration": 0.15}]},
      {"name": "Die", "motion": "Die"},
      {"name": "PickUp", "blend": {"parameter": "PickHand", "motions": [
         {"motion": "PickLeft", "threshold": -1}, {"motion": "PickBoth", "threshold": 0}, {"motion": "PickRight", "threshold": 1}]},
       "transitions": [{"to": "Locomotion", "exitTime": 0.9, "duration": 0.1}]},
      {"name": "Lift", "motion": "Lift", "transitions": [{"to": "Locomotion", "exitTime": 0.9, "duration": 0.1}]},
      {"name": "PowerUp", "motion": "PowerUp", "mirror": "PowerUpMirror", "hooks": [{"type": "PoweringUpScr"}],
       "transitions": [{"to": "Locomotion", "exitTime": 0.9, "duration": 0.2}]},
      {"name": "GrabIdle", "motion": "GrabIdle", "hooks": [{"type": "ChangeState"}],
       "transitions": [{"to": "Locomotion", "duration": 0.1, "conditions": [{"param": "Grab", "op": "IfNot"}]}]},
      {"name": "Dodge", "motion": "Dodge", "transitions": [{"to": "Locomotion", "exitTime": 0.9, "duration": 0.1}]}],
     "anyState": [
      {"to": "Die", "duration": 0.1, "conditions": [{"param": "Death", "op": "If"}]},
      {"to": "Attack", "duration": 0.05, "canTransitionToSelf": true, "conditions": [{"param": "Attack", "op": "If"}]},
      {"to": "Reaction", "duration": 0.05, "canTransitionToSelf": true, "conditions": [{"param": "Reaction", "op": "If"}]},
      {"to": "KnockFlight", "duration": 0.05, "conditions": [{"param": "KnockDown", "op": "If"}]},
      {"to": "PickUp", "duration": 0.1, "conditions": [{"param": "PickUp", "op": "If"}]},
      {"to": "Lift", "duration": 0.1, "conditions": [{"param": "Lift", "op": "If"}]},
      {"to": "PowerUp", "duration": 0.1, "conditions": [{"param": "PowerUp", "op": "If"}]}]},
    {"name": "Carry", "weight": 0,
     "mask": ["LeftUpperArm", "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand"],
     "states": [{"name": "Carry", "motion": "LiftLayer"}]},
    {"name": "Upper", "weight": 0.5, "mask": ["Spine", "Chest", "Neck", "Head"], "states": [
      {"name": "Relaxed", "motion": "Breathe", "transitions": [{"to": "Alert", "duration": 0.3, "conditions": [{"param": "Defence", "op": "If"}]}]},
      {"name": "Alert", "motion": "Alert", "transitions": [{"to": "Relaxed", "duration": 0.3, "conditions": [{"param": "Defence", "op": "IfNot"}]}]}]}]})";

// The least a hook can do, so that the cost measured is that of calling hooks. Every hook of every
// fighter shares the two static counters, which keep running from one benchmark to the next.
// `entered` adds the low bit of the state's hash, so it makes use of the context but is not a
// count of entries.
class BenchHook : public StateHook {
  public:
    void OnStateEnter(const HookContext& c) override { entered += c.state.nameHash & 1; }
    void OnStateExit(const HookContext&) override { ++exited; }
    static inline int entered = 0, exited = 0;
};

// One listener serves all the fighters of a run, so `events` is the total over all of them and has
// to be divided by their number.
class CountingListener : public AnimatorListener {
  public:
    int events = 0;
    void OnAnimationEvent(std::string_view, const EventArg&) override { ++events; }
};

// The content all fighters share: they play the same controller and clips and differ only in their
// own animator's state and overrides. RunBrawl builds it before its clock starts.
struct Brawl {
    PoseLibrary poses;
    HookRegistry hooks;
    std::shared_ptr<const AnimController> controller;
    // The punch chain. Drive indexes it with a remainder of 3, so it must hold three clips.
    std::vector<std::shared_ptr<const AnimClip>> attacks;
    // Pairs of a motion name in kController and the clip that plays there.
    std::vector<std::pair<std::string, std::shared_ptr<const AnimClip>>> slots;

    // Parses a clip against `poses`, which must therefore be filled before the first call. The
    // lookup spells out its return type because a lambda without it would return a copy of the
    // library instead of a reference to the member.
    std::shared_ptr<const AnimClip> Make(const std::string& json) {
        return std::make_shared<const AnimClip>(AnimClip::FromJson(
            Json::parse(json), "bench", [this](const std::string&) -> const PoseLibrary& { return poses; }));
    }

    // The order matters: poses before any clip, hooks before the controller that names them, and
    // the attacks before the slot table that takes the first of them.
    Brawl() {
        poses = PoseLibrary::FromJson(Json::parse(kPoses), "bench");
        // These are all the hook types kController names; a new type there needs its name here as
        // well. Each state's hook is a BenchHook of its own.
        for (const char* h :
             {"StateMachineScr", "JumpState", "ChangeState", "KnockDownState", "PoweringUpScr"})
            hooks.Register(h, [](const Json&) { return std::make_unique<BenchHook>(); });
        // The motion lookup gives no clip for any name, so the controller holds only named slots.
        // What they play comes from the overrides each Fighter sets.
        controller = std::make_shared<const AnimController>(AnimController::FromJson(
            Json::parse(kController), "bench", hooks, [](const std::string&) { return nullptr; }));
        // Left and right steps half a cycle apart with the guard between them. The clips using
        // these keys are 1 s long, so the times are fractions of the cycle as well as seconds.
        const std::string walkKeys = R"([{"t": 0, "pose": "StepL"}, {"t": 0.25, "pose": "Guard"},
            {"t": 0.5, "pose": "StepR"}, {"t": 0.75, "pose": "Guard"}])";
        // Two step sounds per cycle keep events coming while a fighter only walks, and the root
        // track gives it motion to hand out.
        const std::string walkExtra = R"("events": [{"t": 0.1, "function": "PlaySFX", "string": "Step"},
            {"t": 0.6, "function": "PlaySFX", "string": "Step"}], "rootMotion": [{"t": 0}, {"t": 1, "z": 1.2}])";
        // A one-shot clip: guard, the given pose at 40 % of the length, and guard again at the
        // end, with a hit event at the pose and a second event at 70 %. A length of 0.45 puts the
        // pose and Check4Hit at 0.18, AttackLock at 0.315 and the last key at 0.45, by when the
        // root has moved 0.3 along z.
        auto action = [&](const std::string& name, const char* pose, float length) {
            return Make(Clip(name, length, false,
                             std::string(R"([{"t": 0, "pose": "Guard"}, {"t": )") +
                                 std::to_string(length * 0.4f) + R"(, "pose": ")" + pose +
                                 R"(", "ease": "out"}, {"t": )" + std::to_string(length) +
                                 R"(, "pose": "Guard"}])",
                             R"("events": [{"t": )" + std::to_string(length * 0.4f) +
                                 R"(, "function": "Check4Hit"}, {"t": )" + std::to_string(length * 0.7f) +
                                 R"(, "function": "AttackLock"}], "rootMotion": [{"t": 0}, {"t": )" +
                                 std::to_string(length) + R"(, "z": 0.3}])"));
        };
        // Lengths of 0.45, 0.55 and 0.65 s, the middle one a kick. The third is replaced at the
        // end of the constructor by a clip of the same length that carries a curve.
        for (int i = 0; i < 3; ++i)
            attacks.push_back(
                action("Attack" + std::to_string(i), i == 1 ? "Kick" : "JabR", 0.45f + 0.1f * i));
        // A looping clip that starts in pose `a` and reaches `b` halfway: Idle, 2 s long, is in
        // Guard at 0 and in Stand at 1 s. It has no events and no root motion.
        auto loop = [&](const std::string& name, const char* a, const char* b, float length) {
            return Make(Clip(name, length, true,
                             std::string(R"([{"t": 0, "pose": ")") + a + R"("}, {"t": )" +
                                 std::to_string(length / 2) + R"(, "pose": ")" + b +
                                 R"(", "ease": "inOut"}])"));
        };
        // The first name of each pair is what counts: it must match a motion in kController, while
        // the clip's own name may differ, as "Take" does in the JumpTakeOff slot. Attack only gets
        // a starting clip here, since Drive swaps it before every punch.
        slots = {{"Idle", loop("Idle", "Guard", "Stand", 2)},
                 {"Walk", Make(Clip("Walk", 1, true, walkKeys, walkExtra))},
                 {"WalkBack", Make(Clip("WalkBack", 1, true, walkKeys, walkExtra))},
                 {"Defence", loop("Defence", "Guard", "Crouch", 1)},
                 {"JumpTakeOff", action("Take", "Crouch", 0.2f)},
                 {"Rising", loop("Rising", "Crouch", "Guard", 0.6f)},
                 {"Falling", loop("Falling", "Guard", "ArmsUp", 0.6f)},
                 {"Land", action("Land", "Crouch", 0.3f)},
                 {"RoleFight", action("RoleFight", "Kick", 0.8f)},
                 {"LongKicks", action("LongKicks", "Kick", 0.9f)},
                 {"Reaction", action("Reaction", "Hurt", 0.4f)},
                 {"KnockFlight", loop("KnockFlight", "Hurt", "Lie", 0.5f)},
                 {"Lying", loop("Lying", "Lie", "Lie", 1)},
                 {"StandUp", action("StandUp", "Crouch", 0.7f)},
                 {"Die", action("Die", "Lie", 1.2f)},
                 {"PickLeft", action("PickLeft", "Crouch", 0.5f)},
                 {"PickBoth", action("PickBoth", "Crouch", 0.5f)},
                 {"PickRight", action("PickRight", "Crouch", 0.5f)},
                 {"Lift", action("Lift", "ArmsUp", 0.6f)},
                 {"PowerUp", action("PowerUp", "ArmsUp", 1.5f)},
                 {"GrabIdle", loop("GrabIdle", "Guard", "JabR", 0.8f)},
                 {"Dodge", action("Dodge", "Crouch", 0.35f)},
                 {"LiftLayer", loop("LiftLayer", "ArmsUp", "ArmsUp", 1)},
                 {"Breathe", loop("Breathe", "Stand", "Guard", 3)},
                 {"Alert", loop("Alert", "Guard", "Crouch", 1.5f)},
                 {"Attack", attacks[0]}};
        // A curve that opens the role-fight follow-up on the third attack.
        attacks[2] =
            Make(Clip("Attack2", 0.65f, false, R"([{"t": 0, "pose": "Guard"}, {"t": 0.3, "pose": "Kick"}])",
                      R"("curves": {"RoleFightGo": [[0, 0], [0.5, 0], [0.6, 1]]},
                                  "events": [{"t": 0.3, "function": "Check4Hit"}])"));
    }
};

// One fighter's scripted brawl: walking back and forth, punching in chains of
// three with mirrored clips, guarding, getting hit, knocked down, standing up,
// jumping, carrying a crate for a while.
struct Fighter {
    std::unique_ptr<AnimatorInstance> anim;
    // Counts on without wrapping. Drive takes the place in the script from it by remainder and the
    // number of the round by division.
    int frame;
    ParamId speed, groundDist;

    // Starting 37 frames apart keeps the fighters from doing the same thing in the same frame,
    // which spreads the costly moments: of 20 fighters the last starts at frame 703 of the script.
    // A fighter that starts late misses the earlier steps in its first round, so one starting at
    // 407 does not jump until the next.
    Fighter(const Brawl& b, int phase)
        : anim(std::make_unique<AnimatorInstance>(b.controller)), frame(phase * 37) {
        // The overrides belong to this fighter's animator, so swapping its Attack clip later
        // leaves the others alone.
        for (const auto& [slot, clip] : b.slots)
            anim->SetOverride(slot, clip);
        speed = anim->FindParameter("Speed");
        groundDist = anim->FindParameter("GroundDist");
    }

    // Sets the parameters for one frame and has to run once per frame, before Advance, so that the
    // animator sees them in that same frame. The script is 1200 frames long, 20 s at 60 Hz, and
    // starts over after that.
    void Drive(const Brawl& b, float dt) {
        // `f` is the frame within the script; `frame` is already one further in the lines below.
        int f = frame++ % 1200;
        // The swing between walking back and forth uses the unwrapped count and takes about 628
        // frames, so it meets the script at another point each round. Its reach of 1.2 goes past
        // the outer blend thresholds of -1 and 1.
        anim->SetFloat("Speed", std::sin(static_cast<float>(frame) * 0.01f) * 1.2f, 0.05f, dt);
        // Half a sine over the 40 frames of the jump: 0.2 at frame 400, about 1.7 near 420 and
        // back to about 0.23 at 439. That runs the Air blend from Falling to past the Rising
        // threshold of 1.5 and down again.
        anim->SetFloat(groundDist, f >= 400 && f < 440 ? 0.2f + std::sin((f - 400) * 0.08f) * 1.5f : 0.2f);
        // Six punches, at frames 0, 40, 80, 120, 160 and 200. The clips go 0, 1, 2, 0, 1, 2 and
        // every second punch is mirrored, so each clip is played both ways: clip 0 plain at 0 and
        // mirrored at 120. The 40 frames between them, 0.67 s, just outlast the longest clip.
        if (f % 40 == 0 && f < 240) {
            anim->SetOverride("Attack", b.attacks[(f / 40) % 3]);
            anim->SetBool("AttackMirror", (f / 40) % 2 == 1);
            anim->SetTrigger("Attack");
        }
        // Guarding for 70 frames moves two layers at once, since the Upper layer's change between
        // Relaxed and Alert depends on Defence too.
        if (f == 260) anim->SetBool("Defence", true);
        if (f == 330) anim->SetBool("Defence", false);
        // The second hit comes 15 frames, 0.25 s, after the first, while the 0.4 s Reaction clip
        // still plays, so the state is entered again from itself.
        if (f == 350 || f == 365) anim->SetTrigger("Reaction");
        // Jump is a bool, not a trigger, so it stays set until cleared. Two frames are enough to
        // leave Locomotion; left on, it would start another jump after landing.
        if (f == 400) anim->SetBool("Jump", true);
        if (f == 402) {
            anim->SetBool("Jump", false);
            anim->SetBool("Col2Ground", false);
        }
        // Touching the ground is what lets Air go on to Land.
        if (f == 440) anim->SetBool("Col2Ground", true);
        // The ground contact goes off together with the trigger because KnockFlight leaves for
        // Lying as soon as Col2Ground is true; left on, the flight would be cut short at once.
        if (f == 520) {
            anim->SetBool("Col2Ground", false);
            anim->SetBool("KnockingDown", true);
            anim->SetTrigger("KnockDown");
        }
        // Landing after 25 frames of flight, then 95 frames of lying until StandUp.
        if (f == 545) anim->SetBool("Col2Ground", true);
        if (f == 640) anim->SetBool("StandUp", true);
        // Cleared only after the 0.7 s StandUp clip, 42 frames, has had its time. A StandUp left
        // on would end the next round's Lying as soon as it began.
        if (f == 700) {
            anim->SetBool("StandUp", false);
            anim->SetBool("KnockingDown", false);
        }
        if (f == 760) anim->SetTrigger("Lift");
        // Layer 1 is Carry, which has weight 0 in the controller and so adds nothing until now.
        // The 40 frames since the Lift trigger cover its 0.6 s clip, and the arms then stay up for
        // 200 frames.
        if (f == 800) anim->SetLayerWeight(1, 1);
        if (f == 1000) anim->SetLayerWeight(1, 0);
        if (f == 1050) {
            // The hand changes every round: -1 in the first, 1 in the second. Both values lie
            // exactly on a threshold, so PickLeft or PickRight is picked outright.
            anim->SetFloat("PickHand", (frame / 1200) % 2 ? 1.0f : -1.0f);
            anim->SetTrigger("PickUp");
        }
        // The clip lasts 1.5 s, 90 frames, but the next round's first punch comes after 80, so the
        // power-up is cut off by an attack.
        if (f == 1120) anim->SetTrigger("PowerUp");
    }
};

// Runs the brawl for as many frames as the benchmark asks, one iteration being one frame of all
// the fighters. With `sample` false the poses are left out and all else stays the same, so the two
// benchmarks can be compared. Every call starts with new fighters at the start of their scripts.
void RunBrawl(benchmark::State& state, bool sample) {
    Brawl brawl;
    // The counter name "frame_share_20" has this number in it, so the two have to change together.
    const int kFighters = 20;
    std::vector<Fighter> fighters;
    for (int i = 0; i < kFighters; ++i)
        fighters.emplace_back(brawl, i);
    CountingListener listener;
    // One pose is reused for all fighters, so that making a new one each time is not part of the
    // cost.
    Pose pose;
    Vec3 moved;
    const float dt = 1.0f / 60;
    // The counters need the elapsed time themselves, so the loop has its own clock, started after
    // the set-up to leave parsing and building out.
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (Fighter& f : fighters) {
            f.Drive(brawl, dt);
            f.anim->Advance(dt, listener);
            // Taken every frame in both benchmarks, and summed so that the result is used and the
            // compiler cannot drop the work.
            moved += f.anim->TakeRootMotion();
            if (sample) {
                f.anim->Sample(pose);
                // Nothing reads the pose, so without this the compiler would be free to leave out
                // the sampling.
                benchmark::DoNotOptimize(pose);
            }
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(moved);
    double frames = static_cast<double>(state.iterations());
    // For example 1000 frames in 0.1 s are 20,000 fighter frames, 5000 ns each, and a frame share
    // of 0.006.
    state.counters["ns_per_fighter"] = seconds * 1e9 / (frames * kFighters);
    // What 20 fighters take of a 60 Hz frame, as a fraction of its 16.67 ms.
    state.counters["frame_share_20"] = seconds / frames * 60.0;
    // Events per fighter and second of game time, not of wall time: 400 events in 600 frames are
    // 400 * 60 / 12,000 = 2. The figure depends on the script alone, not on the machine's speed.
    state.counters["events_per_fighter_s"] =
        static_cast<double>(listener.events) * 60.0 / (frames * kFighters);
}

// The full per-frame cost: parameters, Advance and Sample.
void BM_FighterAdvanceAndSample(benchmark::State& state) {
    RunBrawl(state, true);
}
BENCHMARK(BM_FighterAdvanceAndSample);

// Advance alone (state machines, events, hooks, root motion, curves), to show
// how the frame splits between stepping and posing.
void BM_FighterAdvanceOnly(benchmark::State& state) {
    // The difference in ns_per_fighter between the other benchmark and this one is the cost of
    // Sample.
    RunBrawl(state, false);
}
BENCHMARK(BM_FighterAdvanceOnly);

}  // namespace

// This defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
