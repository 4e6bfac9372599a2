// How frames become batches: one per primitive kind, mirrored instances apart,
// transparent ones back to front, culling, and where UI batches break.
#include "engine/render/draw_plan.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

// Each test fills frame, and sometimes sprites, then calls Plan and reads the batches and orders
// left in plan. GoogleTest builds a fresh fixture for each test, so nothing carries over between
// them.
class DrawPlanTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The yaw of -90 makes the camera at x = 13 look towards -x, so depth runs along x, and an
        // object at x = 30 is behind it.
        frame.camera = RenderCamera::FromPose({13, 3, 0}, Quat::Euler({6.3f, -90, 0}), 60, 16.0f / 9.0f);
    }
    // The returned reference points into frame.meshes, so it holds only until the next Add, which
    // may reallocate the vector.
    MeshInstance& Add(Primitive p, Vec3 at, float opacity = 1, Vec3 scale = Vec3::One()) {
        MeshInstance m;
        m.primitive = p;
        m.model = Mat4::TRS(at, {}, scale);
        m.opacity = opacity;
        frame.meshes.push_back(m);
        return frame.meshes.back();
    }
    void Plan() { BuildDrawPlan(frame, &sprites, plan); }
    RenderFrame frame;
    SpriteRegistry sprites;
    DrawPlan plan;
};

TEST_F(DrawPlanTest, OpaqueInstancesGroupIntoOneBatchPerKindNearestFirst) {
    // The capsules go in as x = -3, 2, 0 and later 1, with a box between, so neither grouping nor
    // the expected order 2, 1, 0, -3 can come from insertion order.
    for (float x : {-3.0f, 2.0f, 0.0f})
        Add(Primitive::Capsule, {x, 1, 0});
    Add(Primitive::Box, {0, 0.5f, 1});
    Add(Primitive::Capsule, {1, 1, 2});
    Add(Primitive::Plane, {0, 0, 0}, 1, {20, 1, 20});
    Plan();
    // Wide flat shapes come first, round detailed ones last.
    ASSERT_EQ(plan.opaque.size(), 3u);
    EXPECT_EQ(plan.opaque[0].primitive, Primitive::Plane);
    EXPECT_EQ(plan.opaque[1].primitive, Primitive::Box);
    EXPECT_EQ(plan.opaque[2].primitive, Primitive::Capsule);
    EXPECT_EQ(plan.opaque[2].count, 4u);
    // The camera is on the +x side: larger x is nearer.
    const MeshBatch& capsules = plan.opaque[2];
    float previous = 1e9f;
    // A batch is a range of opaqueOrder, and the entries of opaqueOrder are in turn indices into
    // frame.meshes.
    for (uint32_t i = capsules.first; i < capsules.first + capsules.count; ++i) {
        float x = frame.meshes[plan.opaqueOrder[i]].model(0, 3);
        EXPECT_LE(x, previous);
        previous = x;
    }
    EXPECT_EQ(plan.DrawCalls(), 3);
}

TEST_F(DrawPlanTest, MirroredInstancesGetABatchOfTheirOwn) {
    Add(Primitive::Box, {0, 1, 0});
    // One negative scale axis reverses the triangle winding, so this box cannot share a draw with
    // the plain one, though both are the same primitive.
    Add(Primitive::Box, {0, 1, 1}, 1, {-1, 1, 1});
    Plan();
    ASSERT_EQ(plan.opaque.size(), 2u);
    // The fight camera's view is itself a mirror image, so the plain box is the
    // one whose triangles come out clockwise.
    EXPECT_NE(plan.opaque[0].mirrored, plan.opaque[1].mirrored);
}

// From far to near the kinds run sphere, sphere, box, sphere, which gives batches of 2, 1 and 1.
// Joining the last sphere to the first two would draw it before the box it stands in front of.
TEST_F(DrawPlanTest, TransparentInstancesGoBackToFrontMergingNeighboursOfOneKind) {
    Add(Primitive::Sphere, {-4, 1, 0}, 0.5f);
    Add(Primitive::Sphere, {-2, 1, 0}, 0.5f);
    Add(Primitive::Box, {0, 1, 0}, 0.5f);
    Add(Primitive::Sphere, {2, 1, 0}).color.a = 0.4f;  // a colour's own alpha counts too
    Plan();
    EXPECT_TRUE(plan.opaque.empty());
    ASSERT_EQ(plan.transparent.size(), 3u);
    EXPECT_EQ(plan.transparent[0].primitive, Primitive::Sphere);
    EXPECT_EQ(plan.transparent[0].count, 2u);
    EXPECT_EQ(plan.transparent[1].primitive, Primitive::Box);
    EXPECT_EQ(plan.transparent[2].primitive, Primitive::Sphere);
    EXPECT_EQ(frame.meshes[plan.transparentOrder[0]].model(0, 3), -4);
    EXPECT_EQ(frame.meshes[plan.transparentOrder[3]].model(0, 3), 2);
}

TEST_F(DrawPlanTest, InstancesOutOfViewOrInvisibleAreNotDrawn) {
    Add(Primitive::Box, {0, 1, 0});
    Add(Primitive::Box, {30, 1, 0});                       // behind the camera
    // Seen from x = 13 this lies about 86 degrees off the view axis.
    Add(Primitive::Box, {0, 1, 200});                      // far off to the right
    Add(Primitive::Box, {0, 1, 0}, 0);                     // fully faded
    // The centre is far below the view, so a culling test on the centre alone would wrongly drop
    // this box.
    Add(Primitive::Box, {0, -40, 0}, 1, {100, 100, 100});  // huge: its edge shows
    Plan();
    EXPECT_EQ(plan.opaqueOrder.size(), 2u);
    // Of the five boxes two are drawn and two culled; the fully faded one is left out without
    // being counted as culled.
    EXPECT_EQ(plan.culled, 2);
}

TEST_F(DrawPlanTest, ShadowsAndParticlesTakeOneCallEach) {
    // The third shadow has a zero where the others have 0.5, so only two are expected in the plan.
    frame.shadows = {{{0, 0, 0}, 0.5f, 0.6f}, {{1, 0, 0}, 0.5f, 0.6f}, {{2, 0, 0}, 0, 0.6f}};
    frame.particles.push_back({ParticleKind::Hit, {0, 1, 0}, {1, 1, 1}, 1, 0.1f, 0.5f, 1});
    frame.particles.push_back({ParticleKind::Dust, {0, 1, 0}, {1, 1, 1}, 1, 0.9f, 0.5f, 1});  // over
    Plan();
    EXPECT_EQ(plan.shadows, 2);
    // Only the hit burst, at 0.1 of 0.5, adds sprites; the dust burst at 0.9 has passed its 0.5.
    EXPECT_EQ(static_cast<int>(plan.particles.size()), SpritesPerBurst(ParticleKind::Hit));
    EXPECT_EQ(plan.DrawCalls(), 2);
}

TEST_F(DrawPlanTest, UiBatchesBreakOnClipChangesAndBigImages) {
    SpriteImage big;
    // One pixel over the limit is the smallest image that must get a texture of its own.
    big.width = big.height = kAtlasSpriteMax + 1;
    big.rgba.assign(static_cast<size_t>(big.width) * big.height * 4, 255);
    SpriteId poster = sprites.Add("poster", big);
    SpriteImage small = big;
    small.width = small.height = 8;
    // The copy still holds the big image's pixels, so the buffer is cut to 256 bytes to match 8 x
    // 8 at four bytes each.
    small.rgba.resize(8 * 8 * 4);
    SpriteId icon = sprites.Add("icon", small);

    UiDrawList& ui = frame.ui;
    ui.AddRect({{0, 0, 10, 10}});
    ui.AddImage({{0, 0, 10, 10}, icon});
    ui.AddText({{0, 0, 10, 10}, "a"});
    ui.AddImage({{0, 0, 10, 10}, poster});       // own texture: 2nd batch
    ui.AddRect({{0, 0, 10, 10}});                // back to the atlases: 3rd
    ui.AddRect({{0, 0, 10, 10}, {0, 0, 0, 0}});  // invisible: joins nothing
    // The clip change alone must break the batch, since the rectangles on both sides of it use the
    // same textures.
    ui.PushClip({0, 0, 5, 5});
    ui.AddRect({{0, 0, 10, 10}});  // clipped: 4th
    ui.AddText({{0, 0, 10, 10}, ""});
    ui.PopClip();
    ui.AddRect({{0, 0, 10, 10}});  // 5th
    Plan();
    ASSERT_EQ(plan.ui.size(), 5u);
    // The rectangle, the small icon and the text share the first batch, so moving between these
    // kinds does not break it.
    EXPECT_EQ(plan.ui[0].commandCount, 3u);
    EXPECT_EQ(plan.ui[1].ownTexture, poster);
    EXPECT_EQ(plan.ui[2].ownTexture, kNoSprite);
    EXPECT_TRUE(plan.ui[3].clipped);
    EXPECT_FALSE(plan.ui[4].clipped);
}

TEST(UiCommandVisibility, OnlyCommandsThatLeaveAMarkCount) {
    struct Case {
        const char* what;
        UiCommand command;
        bool visible;
    };
    UiCommand clippedAway{.item = UiSolidRect{{0, 0, 5, 5}}, .clip = {}, .clipped = true};
    // Some cases work in pairs. A fill amount of 0 hides a horizontal bar but is ignored with
    // UiFill::None. A rectangle without width is invisible, while text in a zero-sized box still
    // counts. Clear text stays visible as long as its shadow has alpha.
    const Case cases[] = {
        {"a plain rectangle", {.item = UiSolidRect{{0, 0, 5, 5}}}, true},
        {"no size", {.item = UiSolidRect{{0, 0, 0, 5}}}, false},
        {"clear colour", {.item = UiSolidRect{{0, 0, 5, 5}, {1, 1, 1, 0}}}, false},
        {"group faded out", {.item = UiSolidRect{{0, 0, 5, 5}}, .opacity = 0}, false},
        {"clipped to nothing", clippedAway, false},
        {"an empty bar", {.item = UiImage{{0, 0, 5, 5}, kNoSprite, {}, 0, UiFill::Horizontal}}, false},
        {"an unfilled image", {.item = UiImage{{0, 0, 5, 5}, kNoSprite, {}, 0, UiFill::None}}, true},
        {"text", {.item = UiText{{0, 0, 0, 0}, "x"}}, true},
        {"empty text", {.item = UiText{{0, 0, 5, 5}, ""}}, false},
        {"clear text with a shadow",
         {.item = UiText{{0, 0, 5, 5}, "x", 20, {1, 1, 1, 0}, TextAlign::MiddleCenter, 0, {0, 0, 0, 1}}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UiCommandVisible(c.command), c.visible);
    }
}

}  // namespace
}  // namespace ob
