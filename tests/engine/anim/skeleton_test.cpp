// The shared humanoid skeleton.

#include "engine/anim/skeleton.h"

#include <gtest/gtest.h>

#include "engine/anim/pose.h"

namespace ob::test {
namespace {

// [Skeleton] At rest the mannequin stands on y = 0 about 1.8 m tall, facing +z
// with its left side at +x; parents come before children, the weapon holders
// hang from the hands, and every mirror pair is symmetric across x = 0.
TEST(Skeleton, RestMannequinStandsOnTheGroundAndIsSymmetric) {
    ModelPose rest;
    ToModelSpace(Pose::Rest(), rest);
    float top = rest.position[Index(Bone::Head)].y + 0.21f;  // the head mesh reaches 0.21 above its bone
    EXPECT_NEAR(top, 1.8f, 0.02f);
    EXPECT_NEAR(rest.position[Index(Bone::LeftFoot)].y, 0.08f, 1e-5f) << "ankle above the sole";
    EXPECT_GT(rest.position[Index(Bone::LeftHand)].x, 0) << "left is +x when facing +z";
    EXPECT_LT(rest.position[Index(Bone::RightHand)].x, 0);
    EXPECT_EQ(HumanoidSkeleton()[Index(Bone::LeftHandWeaponHolder)].parent, Index(Bone::LeftHand));
    EXPECT_EQ(HumanoidSkeleton()[Index(Bone::RightHandWeaponHolder)].parent, Index(Bone::RightHand));

    for (int i = 0; i < kBoneCount; ++i) {
        Bone b = static_cast<Bone>(i);
        const BoneDef& def = HumanoidSkeleton()[i];
        SCOPED_TRACE(std::string(def.name));
        EXPECT_LT(def.parent, i);
        EXPECT_EQ(FindBone(def.name), b);
        Bone m = MirrorBone(b);
        EXPECT_EQ(MirrorBone(m), b);
        Vec3 p = rest.position[i], q = rest.position[Index(m)];
        EXPECT_NEAR(p.x, -q.x, 1e-6f);
        EXPECT_NEAR(p.y, q.y, 1e-6f);
        EXPECT_NEAR(p.z, q.z, 1e-6f);
        bool middle = def.name.find("Left") == std::string_view::npos &&
                      def.name.find("Right") == std::string_view::npos;
        EXPECT_EQ(m == b, middle);
    }
    EXPECT_FALSE(FindBone("Tail").has_value());
}

}  // namespace
}  // namespace ob::test
