#pragma once
// An animation controller asset: parameters, layers of states, transitions and
// state hooks, shared read-only by every AnimatorInstance that plays it.
//
// JSON:
//   {"name": "Fighter",
//    "parameters": [{"name": "Speed", "type": "float", "default": 0},
//                   {"name": "Grab", "type": "bool"}, {"name": "Attack", "type": "trigger"},
//                   {"name": "Combo", "type": "int", "default": 0}],
//    "clips": {"JumpTakeOff": "anim/clips/jump_takeoff"},
//    "layers": [
//      {"name": "Body", "default": "Locomotion",
//       "states": [
//         {"name": "Locomotion",
//          "blend": {"parameter": "Speed", "motions": [
//            {"motion": "Idle", "threshold": 0, "speed": "IdleSpeed", "mirror": "IdleMirror"},
//            {"motion": "Walk", "threshold": 1, "speed": "WalkSpeed", "mirror": "WalkMirror"}]},
//          "hooks": [{"type": "StateMachineScr"}]},
//         {"name": "Attack", "motion": "Attack", "speed": "AttackSpeed", "mirror": "AttackMirror",
//          "transitions": [
//            {"to": "GrabIdle", "exitTime": 0.95, "duration": 0.1, "conditions": [{"param": "Grab", "op":
//            "If"}]},
//            {"to": "Locomotion", "exitTime": 0.95, "duration": 0.1}]}],
//       "anyState": [{"to": "Attack", "duration": 0.05, "canTransitionToSelf": true,
//                     "conditions": [{"param": "Attack", "op": "If"}]}]},
//      {"name": "Carry", "weight": 0, "mask": ["LeftUpperArm", "..."],
//       "states": [{"name": "Carry", "motion": "LiftLayer"}]}]}
//
// Parameters: "float", "int", "bool" or "trigger"; "default" is optional (0 or
// false). A trigger is a bool that stays set until a transition that tests it is
// taken (which clears it) or it is reset.
//
// Motions: a state plays one motion ("motion": a slot name) or a 1D blend of
// motions over a float parameter, thresholds strictly increasing. A slot name is
// a placeholder: each AnimatorInstance maps it to a clip through its own
// override table, falling back to the controller's "clips" binding; a slot with
// neither plays no pose and counts as 1 s long. "speed" (a number or a float
// parameter, default 1) multiplies the state's playback rate; a blend motion may
// have its own "speed" too. "mirror" (a boolean or a bool parameter) plays the
// state mirrored; a blend motion's own "mirror" flips it again for that motion.
//
// Transitions: a state's own "transitions" and the layer's "anyState" list, each
// tried in file order, any-state first. Conditions (all must hold): "If" /
// "IfNot" on bools ("If" only on triggers), "Greater" / "Less" with a "value" on
// floats and ints, "Equals" / "NotEqual" with an integer "value" on ints.
// "exitTime" (state transitions only) is a normalized time of the state: 0.9 =
// 90% through its first play. "duration" is the cross-fade in seconds (default
// 0), "offset" the normalized time the destination starts at (default 0). An
// any-state transition skips the state the layer is already in unless
// "canTransitionToSelf" is true. A state transition needs conditions or an exit
// time; an any-state transition needs conditions.
//
// Layers: "weight" 0..1 (default 1; the first layer, the body, always 1);
// "mask" lists the bones the layer drives (default all); "default" names the
// entry state (default the first). Each layer runs its own state machine.
//
// Hooks: {"type": T, "args": {...}} with T registered in the HookRegistry given
// to the loader.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/state_hook.h"

namespace ob {

// FNV-1a of a state or parameter name.
constexpr uint32_t AnimHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

enum class ParamType : uint8_t { Float, Int, Bool, Trigger };

struct ParamDef {
    std::string name;
    ParamType type = ParamType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionOp : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct Condition {
    int parameter = -1;
    ConditionOp op = ConditionOp::If;
    float threshold = 0;  // Greater, Less (floats and ints)
    int intValue = 0;     // Equals, NotEqual
};

struct Transition {
    int to = -1;  // state index in the layer
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;
    float duration = 0;
    float offset = 0;
    bool canTransitionToSelf = false;  // any-state transitions only
};

// A value fixed in the asset or read from a parameter at play time.
struct FloatSource {
    int parameter = -1;  // a float parameter, or -1 for the constant
    float constant = 1;
};
struct BoolSource {
    int parameter = -1;  // a bool parameter, or -1 for the constant
    bool constant = false;
};

struct MotionDef {
    int slot = -1;        // index into AnimController::slots
    float threshold = 0;  // blends only
    FloatSource speed;
    BoolSource mirror;
};

struct HookSpec {
    std::string type;
    std::shared_ptr<const Json> args;  // never null; a null document when the controller gives none
    HookRegistry::Factory factory;
};

struct StateDef {
    std::string name;
    uint32_t hash = 0;
    int blendParameter = -1;         // a float parameter, or -1 for a single motion
    std::vector<MotionDef> motions;  // one, or the blend's by increasing threshold
    FloatSource speed;
    BoolSource mirror;
    std::vector<HookSpec> hooks;
    std::vector<Transition> transitions;
};

// The most motions one blend may hold.
constexpr int kMaxBlendMotions = 8;

struct LayerDef {
    std::string name;
    float weight = 1;
    BoneMask mask = kAllBones;
    int defaultState = 0;
    std::vector<StateDef> states;
    std::vector<Transition> anyState;

    int FindState(std::string_view name) const;  // -1 when absent
};

class AnimController {
  public:
    std::string name;
    std::vector<ParamDef> parameters;
    std::vector<std::string> slots;                          // every motion slot the states name
    std::vector<std::shared_ptr<const AnimClip>> slotClips;  // the "clips" binding per slot, or null
    std::vector<LayerDef> layers;

    int FindParameter(std::string_view name) const;  // -1 when absent
    int FindSlot(std::string_view name) const;       // -1 when absent
    int FindLayer(std::string_view name) const;      // -1 when absent

    // Returns the clip asset at an asset path; throws ContentError when it
    // cannot be loaded.
    using ClipLookup = std::function<std::shared_ptr<const AnimClip>(const std::string& path)>;
    // Throws ContentError naming `file`, the JSON path and the reason.
    static AnimController FromJson(const Json& json, const std::string& file, const HookRegistry& hooks,
                                   const ClipLookup& clips);

  private:
    friend class AnimControllerLoader;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> parameterIndex_;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> slotIndex_;
};

}  // namespace ob
