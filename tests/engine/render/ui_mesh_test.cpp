// UI geometry: bars and clock sweeps, aspect fitting, rotation, text alignment,
// and the window mapping.
#include "engine/render/ui_mesh.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

// Leaves coordinates as they are, so the expected numbers below can be read straight off the
// rectangles.
const UiViewport kIdentity{};

// Takes the vertices as separate triangles, three at a time, and adds half the absolute cross
// product of each. Winding therefore does not matter, but overlapping triangles would count twice,
// so an exact total also rules out overlap.
float Area(const std::vector<UiVertex>& v) {
    float area = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3)
        area += std::abs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                         (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) *
                0.5f;
    return area;
}

// Starts inside out so that the first vertex sets all four sides; with no vertices it stays that
// way.
struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
Box Bounds(const std::vector<UiVertex>& v) {
    Box b;
    for (const UiVertex& p : v) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

TEST(UiMesh, AHorizontalBarShowsItsFillFromEitherSide) {
    struct Case {
        float amount;
        bool reversed;
        float x0, x1, u0, u1;
    };
    // The bar spans x 100 to 200. Half filled it ends at 150 and shows u 0 to 0.5; reversed it
    // keeps the right end, 150 to 200 with u 0.5 to 1. The picture is cut off at the fill, not
    // squeezed into it.
    const Case cases[] = {
        {0.5f, false, 100, 150, 0.0f, 0.5f},
        {0.5f, true, 150, 200, 0.5f, 1.0f},
        {1.5f, false, 100, 200, 0.0f, 1.0f},  // kept within 0..1
        {0.25f, false, 100, 125, 0.0f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << (c.reversed ? " reversed" : ""));
        UiImage bar{{100, 10, 100, 20}, 0, {}, c.amount, UiFill::Horizontal, c.reversed};
        std::vector<UiVertex> v;
        MeshImage(bar, 1, {64, 8}, {0, 0, 1, 1}, UiTexture::SpriteAtlas, kIdentity, v);
        ASSERT_EQ(v.size(), 6u);
        Box b = Bounds(v);
        EXPECT_NEAR(b.x0, c.x0, 1e-3f);
        EXPECT_NEAR(b.x1, c.x1, 1e-3f);
        float u0 = 1e9f, u1 = -1e9f;
        for (const UiVertex& p : v) {
            u0 = std::min(u0, p.u);
            u1 = std::max(u1, p.u);
        }
        EXPECT_NEAR(u0, c.u0, 1e-4f);
        EXPECT_NEAR(u1, c.u1, 1e-4f);
    }
    // An amount of zero yields no vertices at all rather than a quad without width.
    std::vector<UiVertex> none;
    MeshImage({{0, 0, 10, 10}, 0, {}, 0, UiFill::Horizontal}, 1, {1, 1}, {}, UiTexture::None, kIdentity,
              none);
    EXPECT_TRUE(none.empty());
}

TEST(UiMesh, ARadialFillSweepsClockwiseFromTheTop) {
    // Wider than high on purpose: the centre is (50, 30), and the sweep must stay within the
    // rectangle, not follow a circle around it.
    UiRect rect{0, 0, 100, 60};
    for (float amount : {0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        SCOPED_TRACE(amount);
        std::vector<UiVertex> v;
        MeshImage({rect, 0, {}, amount, UiFill::Radial}, 1, {1, 1}, {}, UiTexture::None, kIdentity, v);
        ASSERT_FALSE(v.empty());
        Box b = Bounds(v);
        EXPECT_GE(b.x0, -1e-3f);
        EXPECT_LE(b.x1, 100 + 1e-3f);
        if (amount <= 0.5f) {
            EXPECT_GE(b.x0, 50 - 1e-3f);  // the right half first
        }
        if (amount <= 0.25f) {
            EXPECT_LE(b.y1, 30 + 1e-3f);  // the top right quarter
        }
    }
    // Quarter and half turns of a square are exactly a quarter and a half of it.
    std::vector<UiVertex> q, h, full;
    // A quarter of 80 x 80 is 1600 and a half is 3200. The square matters, as equal angles cut
    // equal areas there only by symmetry at these turns.
    MeshImage({{0, 0, 80, 80}, 0, {}, 0.25f, UiFill::Radial}, 1, {1, 1}, {}, UiTexture::None, kIdentity, q);
    MeshImage({{0, 0, 80, 80}, 0, {}, 0.5f, UiFill::Radial}, 1, {1, 1}, {}, UiTexture::None, kIdentity, h);
    MeshImage({{0, 0, 80, 80}, 0, {}, 1.0f, UiFill::Radial}, 1, {1, 1}, {}, UiTexture::None, kIdentity, full);
    EXPECT_NEAR(Area(q), 1600, 0.5f);
    EXPECT_NEAR(Area(h), 3200, 0.5f);
    EXPECT_NEAR(Area(full), 6400, 0.5f);
    // Reversed, the sweep goes into the left half.
    std::vector<UiVertex> back;
    MeshImage({{0, 0, 80, 80}, 0, {}, 0.25f, UiFill::Radial, true}, 1, {1, 1}, {}, UiTexture::None, kIdentity,
              back);
    EXPECT_LE(Bounds(back).x1, 40 + 1e-3f);
}

TEST(UiMesh, PreservedAspectFitsTheSpriteInTheMiddle) {
    // The smaller of the two scales wins. For 50 x 50 in 200 x 100 that is min(4, 2) = 2, giving
    // 100 x 100 with (200 - 100) / 2 = 50 left on each side. In the second case it is min(1, 4) =
    // 1, with 75 above and below.
    EXPECT_EQ(FitAspect({0, 0, 200, 100}, {50, 50}), (UiRect{50, 0, 100, 100}));
    EXPECT_EQ(FitAspect({0, 0, 100, 200}, {100, 50}), (UiRect{0, 75, 100, 50}));
    std::vector<UiVertex> v;
    MeshImage({{0, 0, 200, 100}, 0, {}, 1, UiFill::None, false, true}, 1, {50, 50}, {},
              UiTexture::SpriteAtlas, kIdentity, v);
    Box b = Bounds(v);
    EXPECT_NEAR(b.x0, 50, 1e-3f);
    EXPECT_NEAR(b.x1, 150, 1e-3f);
}

TEST(UiMesh, RotationTurnsAnticlockwiseAboutTheCentre) {
    // A thin bar lying flat, turned 90 degrees: it stands up around the same centre.
    std::vector<UiVertex> v;
    // The centre is (50, 50), so a 100 x 10 bar becomes 10 x 100 around it. These bounds would be
    // the same for a clockwise turn, which is why the direction is checked separately below.
    MeshSolidRect({{0, 45, 100, 10}, {}, 90}, 1, kIdentity, v);
    Box b = Bounds(v);
    EXPECT_NEAR(b.x0, 45, 1e-3f);
    EXPECT_NEAR(b.x1, 55, 1e-3f);
    EXPECT_NEAR(b.y0, 0, 1e-3f);
    EXPECT_NEAR(b.y1, 100, 1e-3f);
    // The bar's right end (the second corner of the first triangle's top edge)
    // goes to the top of the screen.
    std::vector<UiVertex> arrow;
    MeshImage({{0, 0, 100, 100}, 0, {}, 1, UiFill::None, false, false, 90}, 1, {1, 1}, {0, 0, 1, 1},
              UiTexture::SpriteAtlas, kIdentity, arrow);
    // With y growing downwards, the corner at (100, 0) lies at (50, -50) from the centre and turns
    // to (-50, -50), which is (0, 0). Turned clockwise it would land at (100, 100).
    for (const UiVertex& p : arrow)
        if (p.u == 1 && p.v == 0) {  // the picture's top-right corner ends top-left
            EXPECT_NEAR(p.x, 0, 1e-3f);
            EXPECT_NEAR(p.y, 0, 1e-3f);
        }
}

TEST(UiMesh, TextLandsByItsAlignmentOnWholePixels) {
    struct Case {
        TextAlign align;
        float x, y;
    };
    // A 40 x 20 run in a 100 x 60 box at (10, 10).
    const Case cases[] = {
        {TextAlign::UpperLeft, 10, 10},  {TextAlign::UpperCenter, 40, 10},  {TextAlign::UpperRight, 70, 10},
        {TextAlign::MiddleLeft, 10, 30}, {TextAlign::MiddleCenter, 40, 30}, {TextAlign::MiddleRight, 70, 30},
        {TextAlign::LowerLeft, 10, 50},  {TextAlign::LowerCenter, 40, 50},  {TextAlign::LowerRight, 70, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        std::vector<UiVertex> v;
        MeshText({{10, 10, 100, 60}, "x", 20, {}, c.align}, 1, {40, 20}, {}, kIdentity, v);
        ASSERT_EQ(v.size(), 6u);
        Box b = Bounds(v);
        EXPECT_NEAR(b.x0, c.x, 1e-3f);
        EXPECT_NEAR(b.y0, c.y, 1e-3f);
        EXPECT_NEAR(b.x1 - b.x0, 40, 1e-3f);
    }
    // Scaled to a window, an upright run starts on a whole pixel.
    std::vector<UiVertex> v;
    // Unsnapped, the run would start at 10.3 × 0.75 + 3.3 = 11.025 across and 7.725 down, so this
    // input does need the rounding.
    MeshText({{10.3f, 10.3f, 100, 60}, "x", 20, {}, TextAlign::UpperLeft}, 1, {40, 20}, {},
             {0.75f, {3.3f, 0}}, v);
    EXPECT_FLOAT_EQ(Bounds(v).x0, std::round(Bounds(v).x0));
    EXPECT_FLOAT_EQ(Bounds(v).y0, std::round(Bounds(v).y0));
}

TEST(UiMesh, ColoursArePremultipliedByAlphaAndOpacityAndShadowsComeFirst) {
    std::vector<UiVertex> v;
    UiText text{{0, 0, 10, 10}, "x", 20, {1, 0.5f, 0, 0.5f}, TextAlign::UpperLeft, 0, {0, 0, 0, 1}, {2, 2}};
    MeshText(text, 0.5f, {10, 10}, {}, kIdentity, v);
    // Two quads of six vertices each. Their order matters, because the shadow has to be drawn
    // before the text that covers it.
    ASSERT_EQ(v.size(), 12u);
    EXPECT_FLOAT_EQ(v[0].a, 0.5f);  // the shadow, under the text
    EXPECT_FLOAT_EQ(Bounds({v.begin(), v.begin() + 6}).x0, 2);
    // The text's alpha of 0.5 times the opacity of 0.5 gives 0.25, and each colour is multiplied
    // by that: red 1 × 0.25, green 0.5 × 0.25 = 0.125.
    EXPECT_FLOAT_EQ(v[6].a, 0.25f);
    EXPECT_FLOAT_EQ(v[6].r, 0.25f);
    EXPECT_FLOAT_EQ(v[6].g, 0.125f);
    EXPECT_EQ(v[6].texture, static_cast<float>(UiTexture::TextAtlas));
}

TEST(UiMesh, TheViewportScalesAndOffsetsEverything) {
    std::vector<UiVertex> v;
    // Scale is applied before the offset: the left side is 100 × 0.5 + 10 = 60 and the bottom 200
    // × 0.5 + 20 = 120. Offsetting first would put the left side at 55.
    MeshSolidRect({{100, 100, 200, 100}}, 1, {0.5f, {10, 20}}, v);
    Box b = Bounds(v);
    EXPECT_FLOAT_EQ(b.x0, 60);
    EXPECT_FLOAT_EQ(b.y0, 70);
    EXPECT_FLOAT_EQ(b.x1, 160);
    EXPECT_FLOAT_EQ(b.y1, 120);
}

}  // namespace
}  // namespace ob
