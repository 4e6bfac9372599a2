// The OpenGL renderer on a real (usually virtual) display. Without a display
// server these tests skip; ctest runs them again under xvfb-run, where the GL
// driver's leftovers at exit are kept out of the sanitizer's leak report. (SDL's
// offscreen driver could draw without a server, but the driver's allocations
// would then fail a sanitized run.)
#include "engine/sdl/gl_renderer.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "engine/render/null_renderer.h"
#include "png_reader.h"
#include "tools/render_demo/reference_scene.h"

namespace ob {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

class GlRendererTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) return;
        if (!Window::DisplayAvailable()) return;
        sprites_ = new SpriteRegistry();
        AddReferenceSprites(*sprites_);
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        options.vsync = false;
        options.resizable = false;
        options.msaaSamples = 0;
        std::string error;
        window_ = Window::Open(options, &error).release();
        if (window_ != nullptr) renderer_ = GlRenderer::Create(*window_, *sprites_, {}, &error).release();
        if (renderer_ == nullptr) setupError_ = new std::string(error);
    }
    static void TearDownTestSuite() {
        delete renderer_;
        delete window_;
        delete sprites_;
        delete setupError_;
        renderer_ = nullptr;
        window_ = nullptr;
        sprites_ = nullptr;
        setupError_ = nullptr;
    }
    void SetUp() override {
        if (window_ == nullptr && setupError_ == nullptr) GTEST_SKIP() << "no display server";
        ASSERT_NE(renderer_, nullptr) << *setupError_;
        frame.camera = RenderCamera::FromPose({13, 3, 0}, Quat::Euler({6.3f, -90, 0}), 40,
                                              static_cast<float>(kWidth) / kHeight);
        frame.fog.enabled = false;
        frame.clearColor = {0, 0, 1};
    }

    // Draws `frame` and returns its pixels via a PNG, as a screenshot would.
    test::Png Render() {
        std::string path = testing::TempDir() + "gl_renderer_test.png";
        renderer_->BeginFrame();
        renderer_->Draw(frame);
        std::string error;
        EXPECT_TRUE(renderer_->Screenshot(path, &error)) << error;
        renderer_->Present();
        test::Png png = test::ReadPng(path);
        std::filesystem::remove(path);
        return png;
    }
    static const uint8_t* At(const test::Png& png, int x, int y) {
        return &png.rgb[(static_cast<size_t>(y) * png.width + x) * 3];
    }
    // The pixel a world point lands on.
    std::pair<int, int> Project(Vec3 world) const {
        Vec4 clip = (frame.camera.projection * frame.camera.view) * Vec4(world, 1);
        int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kWidth);
        int y = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * kHeight);
        return {std::clamp(x, 0, kWidth - 1), std::clamp(y, 0, kHeight - 1)};
    }
    void AddBox(Vec3 at, Color colour, Vec3 scale = Vec3::One()) {
        MeshInstance m;
        m.model = Mat4::TRS(at, {}, scale);
        m.color = colour;
        frame.meshes.push_back(m);
    }

    RenderFrame frame;
    static inline SpriteRegistry* sprites_ = nullptr;
    static inline Window* window_ = nullptr;
    static inline GlRenderer* renderer_ = nullptr;
    static inline std::string* setupError_ = nullptr;
};

// The fight camera looks from +x: larger z shows on the right. A box mirrored by
// its own matrix still shows its outside.
TEST_F(GlRendererTest, TheFightViewPutsLargerZOnTheRightWithFacesTheRightWayOut) {
    AddBox({0, 2.5f, 2.5f}, {1, 0, 0});
    AddBox({0, 2.5f, -2.5f}, {0, 1, 0}, {-1, 1, 1});
    test::Png png = Render();
    ASSERT_TRUE(png.ok) << png.error;
    ASSERT_EQ(png.width, kWidth);
    int redRight = 0, redLeft = 0, greenLeft = 0, greenRight = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* p = At(png, x, y);
            bool red = p[0] > 100 && p[1] < 60 && p[2]<60, green = p[1]> 100 && p[0] < 60 && p[2] < 60;
            (x > kWidth / 2 ? redRight : redLeft) += red;
            (x < kWidth / 2 ? greenLeft : greenRight) += green;
        }
    EXPECT_GT(redRight, 200);
    EXPECT_EQ(redLeft, 0);
    EXPECT_GT(greenLeft, 200);
    EXPECT_EQ(greenRight, 0);
    // Lit from the camera's side, so the faces seen are the lit outside.
    auto [x, y] = Project({0.5f, 2.5f, 2.5f});
    EXPECT_GT(At(png, x, y)[0], 150);
}

TEST_F(GlRendererTest, ShadowsDarkenTheGroundAndFogTintsTheFar) {
    MeshInstance ground;
    ground.primitive = Primitive::Plane;
    ground.model = Mat4::TRS({0, 0, 0}, {}, {40, 1, 40});
    ground.color = {0.8f, 0.8f, 0.8f};
    frame.meshes.push_back(ground);
    frame.camera = RenderCamera::FromPose({8, 6, 0}, Quat::Euler({35, -90, 0}), 40,
                                          static_cast<float>(kWidth) / kHeight);
    test::Png plain = Render();
    frame.shadows.push_back({{0, 0, 0}, 1.5f, 0.8f});
    test::Png shadowed = Render();
    ASSERT_TRUE(plain.ok && shadowed.ok);
    auto [x, y] = Project({0, 0, 0});
    EXPECT_LT(At(shadowed, x, y)[0] + 40, At(plain, x, y)[0]);
    EXPECT_EQ(At(shadowed, 2, kHeight - 2)[0], At(plain, 2, kHeight - 2)[0]);  // far from it: untouched

    frame.shadows.clear();
    frame.fog = {true, {1, 0, 1}, 1, 2};  // everything beyond 2 m is fog
    test::Png fogged = Render();
    EXPECT_GT(At(fogged, x, y)[0], 240);
    EXPECT_LT(At(fogged, x, y)[1], 15);
}

TEST_F(GlRendererTest, TransparentInstancesBlendOverWhatIsBehindThem) {
    AddBox({-2, 2.5f, 0}, {1, 0, 0}, {1, 3, 3});  // far, opaque
    AddBox({2, 2.5f, 0}, {0, 1, 0});              // near, half see-through
    frame.meshes.back().opacity = 0.5f;
    test::Png png = Render();
    ASSERT_TRUE(png.ok);
    auto [x, y] = Project({2.5f, 2.5f, 0});
    const uint8_t* p = At(png, x, y);
    EXPECT_GT(p[0], 40);  // the red box shows through
    EXPECT_GT(p[1], 40);  // under the green one
    EXPECT_EQ(renderer_->Stats().transparentInstances, 1);
}

TEST_F(GlRendererTest, UiDrawsOverTheSceneInsideItsClip) {
    frame.ui.referenceSize = {1920, 1080};
    frame.ui.PushClip({0, 0, 960, 1080});  // the left half only
    frame.ui.AddRect({{0, 0, 1920, 540}, {1, 1, 0}});
    frame.ui.PopClip();
    frame.ui.AddImage({{960, 540, 960, 540}, sprites_->Find("circle"), {1, 0, 0}});
    // A picture too big for the atlas has a texture (and a batch) of its own.
    SpriteImage poster;
    poster.width = poster.height = kAtlasSpriteMax + 44;
    poster.rgba.assign(static_cast<size_t>(poster.width) * poster.height * 4, 255);
    for (size_t i = 0; i < poster.rgba.size(); i += 4)
        poster.rgba[i] = poster.rgba[i + 2] = 0;  // green
    frame.ui.AddImage({{0, 540, 480, 540}, sprites_->Add("test_poster", poster), {}});
    test::Png png = Render();
    ASSERT_TRUE(png.ok);
    const uint8_t* green = At(png, kWidth / 8, kHeight * 3 / 4);
    EXPECT_LT(green[0], 20);
    EXPECT_GT(green[1], 240);
    EXPECT_EQ(renderer_->Stats().uiBatches, 3);  // clipped, atlas, own texture
    const uint8_t* topLeft = At(png, kWidth / 4, kHeight / 4);
    const uint8_t* topRight = At(png, kWidth * 3 / 4, kHeight / 4);
    const uint8_t* circle = At(png, kWidth * 3 / 4, kHeight * 3 / 4);
    EXPECT_GT(topLeft[0], 240);
    EXPECT_GT(topLeft[1], 240);
    EXPECT_LT(topRight[0], 20);  // clipped away: the clear colour
    EXPECT_GT(topRight[2], 240);
    EXPECT_GT(circle[0], 240);
    EXPECT_LT(circle[2], 20);
    EXPECT_LT(At(png, kWidth / 2 + 2, kHeight / 2 + 2)[0], 60);  // the circle's corner stays clear
}

TEST_F(GlRendererTest, TheStreetDrawsInThePlannedCallsWithReadableText) {
    ReferenceSceneOptions options;
    options.width = kWidth;
    options.height = kHeight;
    BuildReferenceScene(options, *sprites_, frame);
    test::Png png = Render();
    ASSERT_TRUE(png.ok);
    NullRenderer counter(kWidth, kHeight, sprites_);
    counter.BeginFrame();
    counter.Draw(frame);
    EXPECT_EQ(renderer_->Stats().drawCalls, counter.Stats().drawCalls);
    EXPECT_EQ(renderer_->Stats().triangles, counter.Stats().triangles);
    EXPECT_EQ(renderer_->Stats().textDropped, 0);
    EXPECT_GT(renderer_->Stats().textRuns, 5);

    std::set<int> colours;
    for (size_t i = 0; i < png.rgb.size(); i += 3)
        colours.insert(png.rgb[i] << 16 | png.rgb[i + 1] << 8 | png.rgb[i + 2]);
    EXPECT_GT(colours.size(), 1000u);
}

TEST_F(GlRendererTest, ScreenshotsOnlyBetweenDrawAndPresent) {
    std::string error;
    renderer_->BeginFrame();
    EXPECT_FALSE(renderer_->Screenshot(testing::TempDir() + "early.png", &error));
    EXPECT_NE(error.find("Draw"), std::string::npos);
    renderer_->Draw(frame);
    renderer_->Present();
    EXPECT_FALSE(renderer_->Screenshot(testing::TempDir() + "late.png", &error));
    EXPECT_FALSE(std::filesystem::exists(testing::TempDir() + "late.png"));
}

// The picture the render demo wrote (ctest runs the demo first and names the
// file in OB_RENDER_DEMO_PNG): the right size and a real picture.
TEST(RenderDemoScreenshot, IsAFullSizePictureNotOneFlatColour) {
    const char* path = std::getenv("OB_RENDER_DEMO_PNG");
    if (path == nullptr) GTEST_SKIP() << "OB_RENDER_DEMO_PNG not set (ctest sets it after running the demo)";
    test::Png png = test::ReadPng(path);
    ASSERT_TRUE(png.ok) << png.error;
    EXPECT_EQ(png.width, 1280);
    EXPECT_EQ(png.height, 720);
    std::set<int> colours;
    long bright = 0, dark = 0;
    for (size_t i = 0; i < png.rgb.size(); i += 3) {
        colours.insert(png.rgb[i] << 16 | png.rgb[i + 1] << 8 | png.rgb[i + 2]);
        int sum = png.rgb[i] + png.rgb[i + 1] + png.rgb[i + 2];
        bright += sum > 600;
        dark += sum < 150;
    }
    EXPECT_GT(colours.size(), 5000u);
    EXPECT_GT(bright, 1000);
    EXPECT_GT(dark, 1000);
}

}  // namespace
}  // namespace ob
