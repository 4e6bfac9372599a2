// The headless renderer counts what a frame would draw, exactly as the desktop
// renderer plans it; the reference street is its biggest customer.
#include "engine/render/null_renderer.h"

#include <gtest/gtest.h>

#include "tools/render_demo/reference_scene.h"

namespace ob {
namespace {

TEST(NullRenderer, CountsAFrameAndRefusesScreenshots) {
    NullRenderer renderer(1280, 720);
    RenderFrame frame;
    frame.camera = RenderCamera::FromPose({13, 3, 0}, Quat::Euler({6.3f, -90, 0}), 60, 16.0f / 9.0f);
    MeshInstance box;
    box.model = Mat4::Translation({0, 1, 0});
    frame.meshes = {box, box};
    frame.meshes[1].opacity = 0.5f;
    frame.shadows.push_back({{0, 0, 0}, 0.5f, 0.5f});
    frame.ui.AddText({{0, 0, 100, 40}, "准备..."});

    renderer.BeginFrame();
    renderer.Draw(frame);
    const RenderStats& s = renderer.Stats();
    EXPECT_EQ(s.width, 1280);
    EXPECT_EQ(s.meshInstances, 2);
    EXPECT_EQ(s.transparentInstances, 1);
    EXPECT_EQ(s.triangles, 24);
    EXPECT_EQ(s.shadows, 1);
    EXPECT_EQ(s.textRuns, 1);
    EXPECT_EQ(s.drawCalls, 4);  // opaque box, transparent box, shadows, UI

    std::string error;
    EXPECT_FALSE(renderer.Screenshot("/tmp/never.png", &error));
    EXPECT_NE(error.find("null renderer"), std::string::npos);

    renderer.BeginFrame();
    EXPECT_EQ(renderer.Stats().drawCalls, 0);
}

TEST(ReferenceScene, AStreetBrawlInAFewDrawCalls) {
    SpriteRegistry sprites;
    AddReferenceSprites(sprites);
    NullRenderer renderer(1280, 720, &sprites);
    RenderFrame frame;
    ReferenceSceneOptions options;
    BuildReferenceScene(options, sprites, frame);
    renderer.BeginFrame();
    renderer.Draw(frame);
    const RenderStats& s = renderer.Stats();
    EXPECT_GE(s.meshInstances, 30 * 20);
    EXPECT_GE(s.shadows, 30);
    EXPECT_GT(s.particleSprites, 0);
    EXPECT_GE(s.textRuns, 5);
    // Opaque kinds (a mirrored batch at most per kind), shadows, particles and a
    // UI split by one clipped panel.
    EXPECT_LE(s.drawCalls, 2 * kPrimitiveCount + 2 + 3);
    EXPECT_EQ(s.transparentInstances, 0);
}

}  // namespace
}  // namespace ob
