// The frame description: camera conventions, the UI's reference space and the
// draw list's clip and opacity stacks.
#include "engine/render/render_frame.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

Vec3 ToClip(const RenderCamera& camera, Vec3 world) {
    Vec4 clip = (camera.projection * camera.view) * Vec4(world, 1);
    return {clip.x / clip.w, clip.y / clip.w, clip.z / clip.w};
}

// The fight camera stands on the +x side looking across the street: larger z
// must land on the right of the screen, higher y on top.
TEST(RenderCamera, FightViewShowsLargerZOnTheRightAndUpOnTop) {
    RenderCamera camera = RenderCamera::FromPose({13, 3, 0}, Quat::Euler({6.3f, -90, 0}), 60, 16.0f / 9.0f);
    Vec3 centre = ToClip(camera, {0, 1.6f, 0});
    Vec3 right = ToClip(camera, {0, 1.6f, 2});
    Vec3 up = ToClip(camera, {0, 3.0f, 0});
    EXPECT_GT(right.x, centre.x + 0.05f);
    EXPECT_NEAR(right.y, centre.y, 1e-4f);
    EXPECT_GT(up.y, centre.y + 0.05f);
    // In front of the camera: inside the depth range.
    EXPECT_GT(centre.z, -1);
    EXPECT_LT(centre.z, 1);
    EXPECT_NEAR(camera.Right().z, 1, 1e-5f);
    EXPECT_NEAR(camera.Forward().x, -std::cos(6.3f * kDeg2Rad), 1e-5f);
}

TEST(RenderCamera, PointsBehindTheCameraHaveNegativeW) {
    RenderCamera camera = RenderCamera::FromPose({13, 3, 0}, Quat::Euler({6.3f, -90, 0}), 60, 1);
    Vec4 behind = (camera.projection * camera.view) * Vec4({20, 3, 0}, 1);
    EXPECT_LT(behind.w, 0);
}

TEST(UiReferenceSpace, FillsTheWindowBetweenWidthAndHeight) {
    struct Case {
        int w, h;
        float match;
        Vec2 expected;
    };
    const Case cases[] = {
        {1920, 1080, 0.5f, {1920, 1080}}, {1280, 720, 0.5f, {1920, 1080}},  // same shape, only scaled
        {2160, 1080, 0.0f, {1920, 960}},                                    // matched by width
        {2160, 1080, 1.0f, {2160, 1080}},                                   // matched by height
        {0, 720, 0.5f, {1920, 1080}},                                       // no window yet: the design size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        Vec2 size = ReferenceSizeFor(c.w, c.h, c.match);
        EXPECT_NEAR(size.x, c.expected.x, 0.01f);
        EXPECT_NEAR(size.y, c.expected.y, 0.01f);
        // Whatever the match, the space has the window's own shape.
        if (c.w > 0) {
            EXPECT_NEAR(size.x / size.y, static_cast<float>(c.w) / c.h, 1e-4f);
        }
    }
}

TEST(UiReferenceSpace, AMismatchedSpaceIsLetterboxedInTheMiddle) {
    UiViewport v = FitReference({1920, 1080}, 1000, 1000);
    EXPECT_FLOAT_EQ(v.scale, 1000.0f / 1920.0f);
    EXPECT_NEAR(v.offset.x, 0, 1e-3f);
    EXPECT_NEAR(v.offset.y, (1000 - 1080 * v.scale) / 2, 1e-3f);
    Vec2 back = v.ToReference(v.ToWindow({300, 200}));
    EXPECT_NEAR(back.x, 300, 1e-3f);
    EXPECT_NEAR(back.y, 200, 1e-3f);
}

TEST(UiDrawList, ClipsNestAsIntersectionsAndOpacitiesMultiply) {
    UiDrawList ui;
    ui.AddRect({{0, 0, 10, 10}});
    ui.PushClip({0, 0, 100, 100});
    ui.PushOpacity(0.5f);
    ui.PushClip({50, 50, 100, 100});
    ui.PushOpacity(0.5f);
    ui.AddRect({{60, 60, 10, 10}});
    ui.PopOpacity();
    ui.PopClip();
    ui.AddRect({{1, 1, 1, 1}});
    ui.PopOpacity();
    ui.PopClip();
    ui.PopClip();  // one too many: ignored
    ui.AddRect({{2, 2, 1, 1}});

    const auto& c = ui.Commands();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_FALSE(c[0].clipped);
    EXPECT_FLOAT_EQ(c[0].opacity, 1);
    EXPECT_TRUE(c[1].clipped);
    EXPECT_EQ(c[1].clip, (UiRect{50, 50, 50, 50}));
    EXPECT_FLOAT_EQ(c[1].opacity, 0.25f);
    EXPECT_EQ(c[2].clip, (UiRect{0, 0, 100, 100}));
    EXPECT_FLOAT_EQ(c[2].opacity, 0.5f);
    EXPECT_FALSE(c[3].clipped);
    EXPECT_FLOAT_EQ(c[3].opacity, 1);
}

TEST(UiDrawList, DisjointClipsLeaveAnEmptyClip) {
    UiDrawList ui;
    ui.PushClip({0, 0, 10, 10});
    ui.PushClip({20, 20, 10, 10});
    ui.AddRect({{0, 0, 5, 5}});
    EXPECT_TRUE(ui.Commands()[0].clip.Empty());
}

}  // namespace
}  // namespace ob
