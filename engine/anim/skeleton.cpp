/*
 * Holds the constant bone table and answers lookups on it by bone, name and side. The table's
 * order must match the Bone enum, because Index(b) picks the row and a row number is cast back to
 * Bone. Parent numbers refer to rows of the same table, so moving a bone means updating the enum,
 * the parents and the mirror entries together.
 */
#include "engine/anim/skeleton.h"

namespace ob {
namespace {

// Heights: hips 0.97, chest 1.27, shoulders 1.44, head centre 1.59 (top of the
// head near 1.8), ankles 0.08. Arm: 0.28 + 0.26 to the wrist, the holder sits
// in the palm 0.08 further. Left is +x because the mannequin faces +z.
constexpr std::array<BoneDef, kBoneCount> kSkeleton = {{
    {"Hips", -1, {0, 0.97f, 0}, Bone::Hips},
    {"Spine", 0, {0, 0.10f, 0}, Bone::Spine},
    {"Chest", 1, {0, 0.20f, 0}, Bone::Chest},
    {"Neck", 2, {0, 0.22f, 0}, Bone::Neck},
    {"Head", 3, {0, 0.10f, 0}, Bone::Head},
    {"LeftUpperArm", 2, {0.20f, 0.17f, 0}, Bone::RightUpperArm},
    {"LeftLowerArm", 5, {0, -0.28f, 0}, Bone::RightLowerArm},
    {"LeftHand", 6, {0, -0.26f, 0}, Bone::RightHand},
    {"LeftHandWeaponHolder", 7, {0, -0.08f, 0.02f}, Bone::RightHandWeaponHolder},
    {"RightUpperArm", 2, {-0.20f, 0.17f, 0}, Bone::LeftUpperArm},
    {"RightLowerArm", 9, {0, -0.28f, 0}, Bone::LeftLowerArm},
    {"RightHand", 10, {0, -0.26f, 0}, Bone::LeftHand},
    {"RightHandWeaponHolder", 11, {0, -0.08f, 0.02f}, Bone::LeftHandWeaponHolder},
    {"LeftUpperLeg", 0, {0.10f, -0.05f, 0}, Bone::RightUpperLeg},
    {"LeftLowerLeg", 13, {0, -0.42f, 0}, Bone::RightLowerLeg},
    {"LeftFoot", 14, {0, -0.42f, 0}, Bone::RightFoot},
    {"RightUpperLeg", 0, {-0.10f, -0.05f, 0}, Bone::LeftUpperLeg},
    {"RightLowerLeg", 16, {0, -0.42f, 0}, Bone::LeftLowerLeg},
    {"RightFoot", 17, {0, -0.42f, 0}, Bone::LeftFoot},
}};

}  // namespace

const std::array<BoneDef, kBoneCount>& HumanoidSkeleton() {
    return kSkeleton;
}

std::string_view BoneName(Bone b) {
    return kSkeleton[Index(b)].name;
}

// Compares names exactly, including case, and gives nullopt when no row matches.
std::optional<Bone> FindBone(std::string_view name) {
    for (int i = 0; i < kBoneCount; ++i)
        if (kSkeleton[i].name == name) return static_cast<Bone>(i);
    return std::nullopt;
}

Bone MirrorBone(Bone b) {
    return kSkeleton[Index(b)].mirror;
}

// Builds a new mask so that swapped bits can't disturb ones still to be read. The left upper arm,
// bit 5 (0x20), becomes bit 9 (0x200), while the head's bit 4 maps to itself.
BoneMask MirrorMask(BoneMask m) {
    BoneMask out = 0;
    for (int i = 0; i < kBoneCount; ++i)
        if (m & (1u << i)) out |= MaskOf(kSkeleton[i].mirror);
    return out;
}

}  // namespace ob
