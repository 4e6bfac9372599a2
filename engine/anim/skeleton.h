#pragma once
// The humanoid skeleton every fighter shares: a mannequin about 1.8 m tall that
// stands on y = 0 and faces +z, so its left side is +x and its right side -x.
//
// Bones are listed parents first. Each bone's local transform is its rest offset
// (a translation in its parent's frame) followed by the pose's local rotation;
// the hips add the pose's hips offset to their rest offset. At rest every
// rotation is the identity, so the rest offsets alone draw the mannequin
// standing with its arms hanging. The hand weapon holders are children of the
// hands: a held weapon is parented to them.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace ob {

enum class Bone : uint8_t {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    LeftHandWeaponHolder,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    RightHandWeaponHolder,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
};
constexpr int kBoneCount = 19;

constexpr int Index(Bone b) {
    return static_cast<int>(b);
}

struct BoneDef {
    std::string_view name;  // as written in pose libraries and bone masks
    int parent;             // index of the parent bone, -1 for the hips
    Vec3 restOffset;        // from the parent bone (the model node for the hips), metres
    Bone mirror;            // the same bone on the other side; itself on the middle line
};

// The shared skeleton, indexed by Bone.
const std::array<BoneDef, kBoneCount>& HumanoidSkeleton();
std::string_view BoneName(Bone b);
std::optional<Bone> FindBone(std::string_view name);
Bone MirrorBone(Bone b);

// A set of bones (bit i = bone i), e.g. the arms a carrying layer drives.
using BoneMask = uint32_t;
constexpr BoneMask kAllBones = (1u << kBoneCount) - 1;
constexpr BoneMask MaskOf(Bone b) {
    return 1u << Index(b);
}
constexpr bool Contains(BoneMask m, Bone b) {
    return (m & MaskOf(b)) != 0;
}
// The same bones on the other side.
BoneMask MirrorMask(BoneMask m);

}  // namespace ob
