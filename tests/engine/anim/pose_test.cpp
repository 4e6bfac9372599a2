// Poses: the pose library format, mirroring and blending.

#include "engine/anim/pose.h"

#include "anim_fixture.h"

namespace ob::test {
namespace {

using PoseLibraryTest = AnimTest;

// [Pose][Library] Poses list bones as Euler degrees (negative x swings a limb
// forward) and leave the rest at rest; "base" starts from another pose and
// "mirrorOf" from its mirror image, whichever order they are written in.
TEST_F(PoseLibraryTest, PosesBuildOnEachOther) {
    PoseLibrary lib = PoseLibrary::FromJson(Json::parse(R"({"poses": {
        "GuardLow": {"base": "Guard", "bones": {"Spine": [15, 0, 0]}, "hips": [0, -0.1, 0]},
        "Guard": {"bones": {"RightUpperArm": [-90, 0, 0], "Spine": [5, 0, 0]}, "hips": [0, -0.05, 0.02]},
        "GuardLeft": {"mirrorOf": "Guard"}}})"),
                                            "p.json");
    const Pose& guard = *lib.Find("Guard");
    ModelPose m;
    ToModelSpace(guard, m);
    EXPECT_GT(m.position[Index(Bone::RightHand)].z, 0.5f) << "the right arm points forward";
    EXPECT_EQ(guard[Bone::LeftUpperArm], Quat{});

    const Pose& low = *lib.Find("GuardLow");
    EXPECT_EQ(low[Bone::RightUpperArm], guard[Bone::RightUpperArm]) << "from its base";
    EXPECT_NEAR(low[Bone::Spine].ToEuler().x, 15, 1e-3f) << "its own bones replace the base's";
    EXPECT_NEAR(low.hipsOffset.y, -0.1f, 1e-6f);

    const Pose& left = *lib.Find("GuardLeft");
    EXPECT_EQ(left[Bone::LeftUpperArm], MirrorRotation(guard[Bone::RightUpperArm]));
    EXPECT_EQ(left[Bone::RightUpperArm], Quat{});
    EXPECT_EQ(left.hipsOffset, (Vec3{0, -0.05f, 0.02f}));
    Pose back;
    MirrorPose(left, back);
    for (int i = 0; i < kBoneCount; ++i)
        EXPECT_EQ(back.rotations[i], guard.rotations[i]) << "mirrored twice";
}

// [Pose][Library] A broken library names the pose and the reason.
TEST_F(PoseLibraryTest, BrokenLibrariesAreRejected) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"poses": {"A": {"bones": {"Tail": [0, 0, 0]}}}})", "p.json: /poses/A/bones/Tail: unknown bone"},
        {R"({"poses": {"A": {"bones": {"Head": [0, 0]}}}})",
         "p.json: /poses/A/bones/Head: expected three numbers"},
        {R"({"poses": {"A": {"base": "B"}, "B": {"mirrorOf": "A"}}})",
         "p.json: /poses/B/mirrorOf: pose \"A\" leads back to this one"},
        {R"({"poses": {"A": {"base": "Nope"}}})", "p.json: /poses/A/base: unknown pose \"Nope\""},
        {R"({"poses": {"A": {}, "B": {"base": "A", "mirrorOf": "A"}}})",
         "p.json: /poses/B: a pose has either"},
        {R"({"poses": {"A": {"bone": {}}}})", "p.json: /poses/A/bone: unknown key"},
        {R"({"poses": {"A": {"hips": [0, "up", 0]}}})",
         "p.json: /poses/A/hips/1: expected a number, got a string"},
        {R"({"poze": {}})", "p.json: /poze: unknown key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            PoseLibrary::FromJson(Json::parse(c.json), "p.json");
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
    }
}

// [Pose][Blend] Weighted poses average on one hemisphere, so a rotation and its
// negated quaternion (the same rotation) never cancel; a layer moves only its
// masked bones, by its weight.
TEST_F(PoseLibraryTest, AccumulatorAndMaskedBlend) {
    Pose a = *poses.Find("Bow10"), b = *poses.Find("Bow70");
    Pose negated = b;
    for (Quat& q : negated.rotations)
        q = {-q.x, -q.y, -q.z, -q.w};
    PoseAccumulator acc;
    acc.Add(a, 0.25f);
    acc.Add(negated, 0.25f);
    acc.Add(a, 0);  // ignored
    Pose mid;
    acc.Resolve(mid);
    EXPECT_NEAR(mid[Bone::Spine].ToEuler().x, 40, 0.01f);
    EXPECT_NEAR(acc.Weight(), 0.5f, 1e-6f);

    Pose base = *poses.Find("Crouch");
    BlendInto(base, b, 0.5f, MaskOf(Bone::Spine));
    EXPECT_NEAR(base[Bone::Spine].ToEuler().x, 35, 0.01f);
    EXPECT_EQ(base[Bone::LeftLowerLeg], (*poses.Find("Crouch"))[Bone::LeftLowerLeg]);
    EXPECT_EQ(base.hipsOffset, (*poses.Find("Crouch")).hipsOffset) << "hips only with the hips bone";
}

}  // namespace
}  // namespace ob::test
