#pragma once
// A pose of the shared skeleton, the maths that blends and mirrors poses, and the
// pose library that clips are built from.
//
// A pose holds one local rotation per bone, relative to the bone's rest
// orientation (identity = at rest), and an offset of the hips from their rest
// place. Mirroring reflects the pose through the mannequin's middle plane (x = 0):
// left and right bones swap and each rotation is reflected, so a right jab
// becomes a left jab.

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/anim/skeleton.h"
#include "engine/core/json_fwd.h"
#include "engine/core/math.h"

namespace ob {

struct Pose {
    std::array<Quat, kBoneCount> rotations{};
    Vec3 hipsOffset;

    Quat& operator[](Bone b) { return rotations[Index(b)]; }
    const Quat& operator[](Bone b) const { return rotations[Index(b)]; }
    static Pose Rest() { return {}; }
};

// The reflection of a local rotation through the x = 0 plane.
constexpr Quat MirrorRotation(Quat q) {
    return {q.x, -q.y, -q.z, q.w};
}
// `out` may not alias `in`.
void MirrorPose(const Pose& in, Pose& out);

// Model-space placement of every bone (the model node's frame: feet on y = 0,
// facing +z), for drawing, attaching weapons and tests.
struct ModelPose {
    std::array<Vec3, kBoneCount> position{};
    std::array<Quat, kBoneCount> rotation{};
};
void ToModelSpace(const Pose& pose, ModelPose& out);

// Weighted sum of poses: rotations are summed on one hemisphere and normalised,
// which for two poses is an nlerp and extends to any number of them. Poses with
// zero weight are ignored; an accumulator with no weight has no pose.
class PoseAccumulator {
  public:
    PoseAccumulator() { sum_.fill(Quat{0, 0, 0, 0}); }
    // Only the bones of `mask` are summed; use the same mask throughout.
    void Add(const Pose& pose, float weight, BoneMask mask = kAllBones);
    float Weight() const { return weight_; }
    // Only meaningful when Weight() > 0; writes the bones of `mask`.
    void Resolve(Pose& out, BoneMask mask = kAllBones) const;

  private:
    std::array<Quat, kBoneCount> sum_;
    Vec3 hips_;
    float weight_ = 0;
};

// Moves the bones of `mask` in `base` toward `layer` by `weight` (0..1); the hips
// offset follows the hips bone.
void BlendInto(Pose& base, const Pose& layer, float weight, BoneMask mask);

// Named poses, authored once and shared by every clip of a move set. JSON:
//   {"poses": {"Stand": {},
//              "Guard": {"bones": {"LeftUpperArm": [-60, 0, 10], ...}, "hips": [0, -0.05, 0]},
//              "GuardLow": {"base": "Guard", "bones": {"Spine": [15, 0, 0]}},
//              "JabLeft": {"mirrorOf": "JabRight"}}}
// Each bone is given as Euler degrees [x, y, z] about the model axes (applied z,
// then x, then y, as everywhere in the engine): negative x swings a limb
// forward, y turns about the vertical. Unlisted bones stay at rest. "base" starts
// from another pose, "mirrorOf" from the mirror image of another pose; the
// listed bones and hips then replace what the starting pose had. "hips" is the
// hips offset in metres (kept from the starting pose when absent).
class PoseLibrary {
  public:
    const Pose* Find(std::string_view name) const;
    size_t Size() const { return poses_.size(); }
    void Add(std::string name, const Pose& pose) { poses_[std::move(name)] = pose; }

    // Throws ContentError naming `file`, the JSON path and the reason.
    static PoseLibrary FromJson(const Json& json, const std::string& file);

  private:
    std::map<std::string, Pose, std::less<>> poses_;
};

}  // namespace ob
