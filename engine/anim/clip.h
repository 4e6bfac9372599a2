#pragma once
// An animation clip: timed poses of the shared skeleton, events, float curves and
// root motion. Clips are loaded once and shared read-only by every animator.
//
// JSON:
//   {"name": "Jab", "poses": "anim/poses/fighter", "length": 0.5, "loop": false,
//    "keys": [{"t": 0, "pose": "Guard"}, {"t": 0.15, "pose": "JabRight", "ease": "out"},
//             {"t": 0.5, "pose": "Guard"}],
//    "events": [{"t": 0.15, "function": "Check4Hit"},
//               {"t": 0.05, "function": "PlaySFX", "string": "Whoosh"},
//               {"t": 0.15, "function": "ShowHitEffect", "float": 1.4}],
//    "curves": {"RoleFightGo": [[0, 0], [0.4, 1]]},
//    "rootMotion": [{"t": 0, "z": 0}, {"t": 0.5, "z": 0.6, "y": 0}]}
//
// Times are seconds within 0..length. Pose keys are strictly increasing in time
// and name poses of the clip's pose library. A key's "ease" shapes the way into
// that key from the one before: "linear" (default), "in", "out", "inOut", or
// "step" (hold the previous pose until the key). Rotations between keys are
// slerped. A looping clip wraps from its last key to its first; a clip that does
// not loop holds its first pose before the first key and its last after the last.
//
// Events carry at most one argument, a string or a float. Curves are [time,
// value] pairs, linear between keys and held beyond the ends; while the clip
// plays each one drives the animator float parameter of the same name. Root
// motion keys give the root's offset from where the clip began, along the street
// (local z) and up (y); the animator turns them into per-step deltas.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/pose.h"

namespace ob {

enum class Ease : uint8_t { Linear, In, Out, InOut, Step };

struct EventArg {
    enum class Kind : uint8_t { None, String, Float };
    Kind kind = Kind::None;
    std::string text;  // Kind::String
    float number = 0;  // Kind::Float
};

struct AnimEvent {
    float time = 0;
    std::string function;
    EventArg arg;
};

// How one bone turns from the previous key to this one, worked out once at load
// so sampling a slerp costs two sines (and nothing for bones that hold still).
struct SegmentBone {
    float angle = 0;      // half the turn (radians); 0: close enough to nlerp
    float invSin = 0;     // 1 / sin(angle)
    bool same = false;    // the two rotations are identical
    bool negate = false;  // go the short way round: use -q of this key
};
using Segment = std::array<SegmentBone, kBoneCount>;

struct PoseKey {
    float time = 0;
    Pose pose;
    Ease ease = Ease::Linear;
    Segment in;  // from the previous key (from the last key, for the first key of a loop)
};

struct FloatCurve {
    std::string parameter;
    std::vector<Vec2> keys;  // (time, value), strictly increasing in time
    float Evaluate(float time) const;
};

struct RootKey {
    float time = 0;
    float z = 0;  // along the street
    float y = 0;  // up
};

class AnimClip {
  public:
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<PoseKey> keys;      // at least one
    std::vector<AnimEvent> events;  // sorted by time; equal times keep their file order
    std::vector<FloatCurve> curves;
    std::vector<RootKey> rootMotion;  // may be empty (no root motion)

    // The pose at `time` seconds (0..length; looping clips wrap, others clamp).
    // Only the bones of `mask` are written.
    void SamplePose(float time, Pose& out, BoneMask mask = kAllBones) const;
    // Works out the key segments; FromJson does it, code that builds or changes
    // keys by hand calls it afterwards.
    void Prepare();
    // The root offset (0, y, z) at `time` seconds, clamped to 0..length.
    Vec3 RootAt(float time) const;

    using PoseLibraryLookup = std::function<const PoseLibrary&(const std::string& path)>;
    // `lookup` returns the library named by the clip's "poses" (it throws
    // ContentError when there is none). Throws ContentError naming
    // `file`, the JSON path and the reason.
    static AnimClip FromJson(const Json& json, const std::string& file, const PoseLibraryLookup& lookup);
};

float ApplyEase(Ease ease, float t);

}  // namespace ob
