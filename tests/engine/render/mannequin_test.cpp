// Mannequins from bone matrices: where the parts go, how style and scale dress
// them, and that the demo poses keep the figure on the ground.
#include "engine/render/mannequin.h"

#include <gtest/gtest.h>

#include "tools/render_demo/reference_scene.h"

namespace ob {
namespace {

// The position sits in the fourth column, as the matrices act on column vectors.
Vec3 Translation(const Mat4& m) {
    return {m(0, 3), m(1, 3), m(2, 3)};
}
// The length of column c is the scale along the part's local axis c, whatever way the part is
// turned.
float ColumnLength(const Mat4& m, int c) {
    return Vec3{m(0, c), m(1, c), m(2, c)}.Length();
}

// Returns the first exact match, or null if there is none. The pointer goes into parts, so it is
// valid only while that vector is left unchanged.
const MeshInstance* FindColour(const std::vector<MeshInstance>& parts, Color c, Primitive p) {
    for (const MeshInstance& m : parts)
        if (m.color == c && m.primitive == p) return &m;
    return nullptr;
}

// Every material gets a different colour, so the tests can tell from colour and primitive which
// body part an instance is.
MannequinStyle DistinctStyle() {
    MannequinStyle s;
    s.skin = {1, 0, 0};
    s.shirt = {0, 1, 0};
    s.trousers = {0, 0, 1};
    s.shoes = {1, 1, 0};
    s.hair = {0, 1, 1};
    return s;
}

// The usage example: rest pose in, a figure of coloured primitives out.
TEST(Mannequin, RestPoseGivesAReadableFigure) {
    BoneMatrices bones = RestPose();
    std::vector<MeshInstance> parts;
    MannequinStyle style = DistinctStyle();
    int n = AppendMannequin(bones, style, parts);
    // This holds because parts started out empty.
    EXPECT_EQ(n, static_cast<int>(parts.size()));
    EXPECT_GE(n, 20);

    int feet = 0, hands = 0, heads = 0;
    for (const MeshInstance& m : parts) {
        Vec3 at = Translation(m.model);
        if (m.color == style.shoes) {
            ++feet;
            EXPECT_EQ(m.primitive, Primitive::Box);
            EXPECT_TRUE(m.shine);
            EXPECT_LT(at.y, 0.12f);                                         // on the ground
            EXPECT_GT(at.z, 0.0f);                                          // toes forward
            EXPECT_GT(ColumnLength(m.model, 2), ColumnLength(m.model, 0));  // longer than wide
        }
        // Skin is used for hands and head alike, so the primitive separates them: boxes are hands,
        // the sphere is the head.
        if (m.color == style.skin && m.primitive == Primitive::Box) {
            ++hands;
            // The left wrist serves as the mark for both hands, which relies on the rest pose
            // holding them at equal height.
            EXPECT_LT(at.y, Translation(bones[Index(Bone::LeftHand)]).y);  // hanging below the wrist
        }
        if (m.color == style.skin && m.primitive == Primitive::Sphere) {
            ++heads;
            EXPECT_GT(at.y, Translation(bones[Index(Bone::Neck)]).y);
        }
    }
    EXPECT_EQ(feet, 2);
    EXPECT_EQ(hands, 2);
    EXPECT_EQ(heads, 1);
    EXPECT_NE(FindColour(parts, style.hair, Primitive::Sphere), nullptr);
    EXPECT_NE(FindColour(parts, style.trousers, Primitive::Capsule), nullptr);
    for (const MeshInstance& m : parts)
        EXPECT_EQ(m.opacity, 1);
}

TEST(Mannequin, AScaledFigureScalesEveryPartAndFadesAsAWhole) {
    std::vector<MeshInstance> normal, big;
    MannequinStyle style = DistinctStyle();
    AppendMannequin(RestPose(), style, normal);
    // The root is scaled about the origin with no offset, so heights grow by the same factor as
    // sizes: a part centred at y = 1 ends up at 1.5.
    AppendMannequin(RestPose(Mat4::TRS({}, {}, Vec3::One() * 1.5f)), style, big, 0.4f);
    // The loop pairs parts by index, so it needs equal counts, and the same order of parts in both
    // figures.
    ASSERT_EQ(normal.size(), big.size());
    for (size_t i = 0; i < normal.size(); ++i) {
        EXPECT_NEAR(ColumnLength(big[i].model, 0), 1.5f * ColumnLength(normal[i].model, 0), 1e-4f);
        EXPECT_NEAR(Translation(big[i].model).y, 1.5f * Translation(normal[i].model).y, 1e-4f);
        EXPECT_FLOAT_EQ(big[i].opacity, 0.4f);
    }
}

TEST(Mannequin, StylesChangeBuildAndHair) {
    MannequinStyle thin = DistinctStyle(), burly = DistinctStyle();
    // Girth is raised along with head size to show that the head follows headSize alone: it must
    // widen by 1.2, not by 1.5 or 1.8.
    burly.girth = 1.5f;
    burly.headSize = 1.2f;
    std::vector<MeshInstance> a, b;
    AppendMannequin(RestPose(), thin, a);
    AppendMannequin(RestPose(), burly, b);
    const MeshInstance* headA = FindColour(a, thin.skin, Primitive::Sphere);
    const MeshInstance* headB = FindColour(b, thin.skin, Primitive::Sphere);
    ASSERT_TRUE(headA && headB);
    EXPECT_NEAR(ColumnLength(headB->model, 0), 1.2f * ColumnLength(headA->model, 0), 1e-4f);

    int counts[5];
    // The enum value doubles as the index into counts, so a style numbered above 4 is not covered
    // until the array and the loop both grow.
    for (int h = 0; h < 5; ++h) {
        MannequinStyle s = DistinctStyle();
        s.hairStyle = static_cast<HairStyle>(h);
        std::vector<MeshInstance> parts;
        counts[h] = AppendMannequin(RestPose(), s, parts);
        bool hasHair =
            FindColour(parts, s.hair, Primitive::Sphere) || FindColour(parts, s.hair, Primitive::Box);
        EXPECT_EQ(hasHair, s.hairStyle != HairStyle::Bald) << h;
    }
    EXPECT_LT(counts[static_cast<int>(HairStyle::Bald)], counts[static_cast<int>(HairStyle::Short)]);
}

TEST(Mannequin, ALimbCapsuleEndsOnItsJoints) {
    // The joints are 0.5 apart along (0.6, 0.8, 0). With a radius of 0.05 the tips land at (0.33,
    // 1.44, 0) and (-0.03, 0.96, 0), 0.6 apart.
    Vec3 a{0, 1, 0}, b{0.3f, 1.4f, 0};
    Mat4 m = CapsuleBetween(a, b, 0.05f, 0.05f, {1, 0, 0});
    // The unit capsule's axis runs from (0, -1, 0) to (0, 1, 0) including its
    // ends: the joints sit one end radius inside.
    Vec3 top = m.TransformPoint({0, 1, 0}), bottom = m.TransformPoint({0, -1, 0});
    Vec3 dir = (b - a).Normalized();
    EXPECT_NEAR(Distance(top, b + dir * 0.05f), 0, 1e-4f);
    EXPECT_NEAR(Distance(bottom, a - dir * 0.05f), 0, 1e-4f);
    // The width is the diameter, twice the radius of 0.05, because the unit capsule is 1 across.
    EXPECT_NEAR(ColumnLength(m, 0), 0.1f, 1e-5f);
}

TEST(DemoPoses, EveryMoveKeepsTheFigureOnOrAboveTheGround) {
    for (int move = 0; move < kDemoMoveCount; ++move)
        for (float t : {0.0f, 0.37f, 1.1f}) {
            SCOPED_TRACE(testing::Message() << "move " << move << " at " << t);
            // The root is moved only along z, so each bone's y is still its height above the
            // ground.
            BoneMatrices bones = PoseDemoFigure(static_cast<DemoMove>(move), t, Mat4::Translation({0, 0, 5}));
            float lowest = 1e9f;
            for (const Mat4& m : bones) {
                Vec3 p = Translation(m);
                // This check has to stand by itself: std::min keeps lowest when p.y is NaN, so the
                // height limits below would not notice a broken pose.
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
                lowest = std::min(lowest, p.y);
            }
            // The limits apply to the lowest bone origin, not to the surface of the parts. It may
            // dip 0.05 below the ground, and must stay under 0.3 so that the figure does not
            // float; only the jump may reach up to 1.5.
            EXPECT_GT(lowest, -0.05f);
            EXPECT_LT(lowest, static_cast<DemoMove>(move) == DemoMove::Jump ? 1.5f : 0.3f);
        }
}

}  // namespace
}  // namespace ob
