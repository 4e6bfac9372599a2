// The sprite registry and the engine's built-in shapes.
#include "engine/render/sprites.h"

#include <gtest/gtest.h>

#include "support/sprite_checks.h"

namespace ob {
namespace {

// Four equal bytes a pixel, so colour never exceeds alpha and the picture is valid as
// premultiplied. The cast comes first to have the size multiplied as size_t and not as int.
SpriteImage Solid(int w, int h, uint8_t value) {
    SpriteImage image;
    image.width = w;
    image.height = h;
    image.rgba.assign(static_cast<size_t>(w) * h * 4, value);
    return image;
}

TEST(SpriteRegistry, AddsFindsAndReplacesByName) {
    SpriteRegistry sprites;
    uint64_t v0 = sprites.Version();
    SpriteId a = sprites.Add("a", Solid(4, 4, 10));
    SpriteId b = sprites.Add("b", Solid(300, 10, 20));
    EXPECT_NE(a, b);
    EXPECT_EQ(sprites.Find("a"), a);
    EXPECT_EQ(sprites.Find("missing"), kNoSprite);
    EXPECT_EQ(sprites.Name(b), "b");
    EXPECT_TRUE(sprites.InAtlas(a));
    EXPECT_FALSE(sprites.InAtlas(b));  // wider than the atlas takes
    EXPECT_FALSE(sprites.InAtlas(kNoSprite));

    uint64_t v1 = sprites.Version();
    EXPECT_GT(v1, v0);
    // Keeping the id means that whoever holds it gets the new picture, and the raised version is
    // the sign that the pixels changed. The count stays at 2 because no entry was added.
    EXPECT_EQ(sprites.Add("a", Solid(2, 2, 30)), a);  // same id, new picture
    EXPECT_GT(sprites.Version(), v1);
    EXPECT_EQ(sprites.Image(a)->width, 2);
    EXPECT_EQ(sprites.Count(), 2);
}

TEST(SpriteRegistry, RefusesEmptyOrMalformedImages) {
    SpriteRegistry sprites;
    EXPECT_EQ(sprites.Add("empty", SpriteImage{}), kNoSprite);
    SpriteImage shortPixels = Solid(4, 4, 1);
    // A 4 x 4 picture needs 64 bytes, so 10 do not match its stated size. A refused picture leaves
    // no entry behind.
    shortPixels.rgba.resize(10);
    EXPECT_EQ(sprites.Add("short", shortPixels), kNoSprite);
    EXPECT_EQ(sprites.Count(), 0);
    EXPECT_EQ(sprites.Image(5), nullptr);
}

TEST(SpriteRegistry, StraightAlphaIsPremultiplied) {
    // In the first pixel 128 × 128 / 255 rounds to 64. The second has zero alpha, so its grey of
    // 200 must vanish entirely.
    const uint8_t pixels[8] = {255, 128, 0, 128, 200, 200, 200, 0};
    SpriteImage image = SpriteFromStraightAlpha(2, 1, pixels);
    const uint8_t expected[8] = {128, 64, 0, 128, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(image.rgba[static_cast<size_t>(i)], expected[i]) << i;
}

TEST(BuiltinSprites, EveryOneIsDrawnPremultipliedAndRepeatable) {
    test::ExpectRecipesDrawWell(BuiltinSprites());
}

TEST(BuiltinSprites, ShapesSitWhereTheirNamesSay) {
    SpriteImage circle = DrawSprite(BuiltinSprites(), "circle");
    // The circle's middle is used for the ring too, which relies on both being drawn at the same
    // size.
    int c = circle.width / 2;
    EXPECT_EQ(circle.Pixel(c, c)[3], 255);
    EXPECT_EQ(circle.Pixel(c, c)[0], 255);  // white, for tinting
    SpriteImage ring = DrawSprite(BuiltinSprites(), "ring");
    EXPECT_EQ(ring.Pixel(c, c)[3], 0);  // hollow
    SpriteImage arrow = DrawSprite(BuiltinSprites(), "arrow");
    // Points right: the tip's row is covered near the right edge, not the left.
    EXPECT_GT(arrow.Pixel(arrow.width * 80 / 100, arrow.height / 2)[3], 200);
    EXPECT_EQ(arrow.Pixel(arrow.width * 5 / 100, arrow.height / 2)[3], 0);
}

}  // namespace
}  // namespace ob
