/*
 * Paints the menu's pictures in code from signed distance functions. A shape maps a point of a
 * unit square, with y growing downwards, to a value that is negative inside it; min joins shapes,
 * max keeps their overlap, and adding a constant shrinks one. The Draw functions lay fills down
 * back to front, so a later fill covers an earlier one. Small wrappers without arguments fix the
 * look of each variant, and one table of names and functions feeds both public functions.
 */
#include "game/menu/menu_sprites.h"

#include <array>
#include <cmath>

#include "engine/render/sprite_canvas.h"

namespace ob {

namespace {
using namespace sdf;

const Color kIconRim{0.08f, 0.07f, 0.1f, 0.85f};

SpriteImage DrawLock() {
    SpriteCanvas c(128);
    // Taking the absolute distance to the circle's edge and subtracting 0.055 turns the disc into
    // a ring, here from radius 0.145 to 0.255.
    auto shackle = [](Vec2 p) { return std::abs(Circle(p, {0.5f, 0.4f}, 0.2f)) - 0.055f; };
    // Keeps the ring above y 0.48. The body starts at y 0.44 and is painted later, so it covers
    // the cut ends and leaves no gap.
    auto upper = [=](Vec2 p) { return std::max(shackle(p), p.y - 0.48f); };
    c.FillWithRim(upper, Solid({0.82f, 0.84f, 0.88f}), 0.03f, kIconRim);
    auto body = [](Vec2 p) { return RoundBox(p, {0.5f, 0.66f}, {0.3f, 0.22f}, 0.06f); };
    c.FillWithRim(body, Shade({1.0f, 0.82f, 0.3f}, {0.85f, 0.52f, 0.05f}, 0.44f, 0.88f), 0.03f, kIconRim);
    auto hole = [](Vec2 p) {
        return std::min(Circle(p, {0.5f, 0.62f}, 0.055f), RoundBox(p, {0.5f, 0.71f}, {0.022f, 0.07f}, 0.01f));
    };
    c.Fill(hole, Solid({0.3f, 0.18f, 0.02f, 1}));
    return c.Finish();
}

// A note of music: two heads joined by a beam.
float Note(Vec2 p) {
    float heads =
        std::min(Ellipse(p, {0.3f, 0.74f}, {0.11f, 0.08f}), Ellipse(p, {0.66f, 0.66f}, {0.11f, 0.08f}));
    float stems = std::min(Segment(p, {0.39f, 0.74f}, {0.39f, 0.26f}, 0.03f),
                           Segment(p, {0.75f, 0.66f}, {0.75f, 0.18f}, 0.03f));
    float beam = Segment(p, {0.39f, 0.26f}, {0.75f, 0.18f}, 0.06f);
    return std::min(heads, std::min(stems, beam));
}

// A speaker with two sound waves.
float Speaker(Vec2 p) {
    float box = RoundBox(p, {0.24f, 0.5f}, {0.09f, 0.12f}, 0.02f);
    float cone = Polygon(p, {{0.3f, 0.4f}, {0.52f, 0.22f}, {0.52f, 0.78f}, {0.3f, 0.6f}});
    // The second term cuts the ring to x of 0.62 and beyond, leaving an arc on the right. Its
    // outer edge reaches 0.52 + 0.14 + 0.025 = 0.685, short of the larger wave's start at 0.7.
    float wave1 = std::max(std::abs(Circle(p, {0.52f, 0.5f}, 0.14f)) - 0.025f, 0.62f - p.x);
    float wave2 = std::max(std::abs(Circle(p, {0.52f, 0.5f}, 0.27f)) - 0.025f, 0.7f - p.x);
    return std::min(std::min(box, cone), std::min(wave1, wave2));
}

// The off state is told by a greyer fill and by a red slash, which is painted after the shape so
// that it crosses on top.
SpriteImage DrawIcon(float (*shape)(Vec2), bool on) {
    SpriteCanvas c(128);
    c.FillWithRim(shape, Solid(on ? kWhite : Color{0.72f, 0.72f, 0.75f, 1}), 0.03f, kIconRim);
    if (!on) {
        auto slash = [](Vec2 p) { return Segment(p, {0.16f, 0.16f}, {0.84f, 0.84f}, 0.05f); };
        c.FillWithRim(slash, Solid({0.92f, 0.2f, 0.18f}), 0.025f, kIconRim);
    }
    return c.Finish();
}

SpriteImage MusicOn() {
    return DrawIcon(Note, true);
}
SpriteImage MusicOff() {
    return DrawIcon(Note, false);
}
SpriteImage SoundOn() {
    return DrawIcon(Speaker, true);
}
SpriteImage SoundOff() {
    return DrawIcon(Speaker, false);
}

// A street skyline along the bottom of a square: blocks of varying heights.
float Skyline(Vec2 p, float base, float seed) {
    float d = 1e9f;
    for (int i = 0; i < 7; ++i) {
        float x = 0.07f + static_cast<float>(i) * 0.145f;
        float h = 0.16f + 0.14f * (0.5f + 0.5f * std::sin(seed + static_cast<float>(i) * 1.7f));
        d = std::min(d, RoundBox(p, {x, base - h / 2}, {0.062f, h / 2}, 0.006f));
    }
    return d;
}

struct TileLook {
    Color top, bottom, city;
    float seed;
};
constexpr std::array<TileLook, 4> kTiles = {{
    {{0.98f, 0.62f, 0.18f}, {0.86f, 0.32f, 0.08f}, {0.5f, 0.16f, 0.04f, 0.45f}, 0.3f},
    {{0.3f, 0.7f, 0.98f}, {0.12f, 0.4f, 0.82f}, {0.05f, 0.18f, 0.42f, 0.45f}, 1.9f},
    {{0.62f, 0.86f, 0.3f}, {0.28f, 0.6f, 0.14f}, {0.1f, 0.3f, 0.05f, 0.45f}, 3.1f},
    {{0.9f, 0.42f, 0.82f}, {0.56f, 0.18f, 0.62f}, {0.26f, 0.06f, 0.3f, 0.45f}, 4.4f},
}};

SpriteImage DrawTile(const TileLook& look) {
    SpriteCanvas c(128);
    auto panel = [](Vec2 p) { return RoundBox(p, {0.5f, 0.5f}, {0.44f, 0.44f}, 0.12f); };
    c.FillWithRim(panel, Shade(look.top, look.bottom, 0.08f, 0.92f), 0.035f, {0.1f, 0.06f, 0.04f, 0.9f});
    const float seed = look.seed;
    // Adding 0.03 pulls the panel's edge in from 0.06 to 0.09, so the outer blocks, the first of
    // which starts near x 0.008, are cut before they reach the rim.
    auto city = [=](Vec2 p) { return std::max(Skyline(p, 0.9f, seed), panel(p) + 0.03f); };
    c.Fill(city, Solid(look.city));
    auto shine = [](Vec2 p) { return RoundBox(p, {0.5f, 0.2f}, {0.34f, 0.05f}, 0.05f); };
    c.Fill(shine, Solid({1, 1, 1, 0.22f}));
    return c.Finish();
}

SpriteImage Tile0() {
    return DrawTile(kTiles[0]);
}
SpriteImage Tile1() {
    return DrawTile(kTiles[1]);
}
SpriteImage Tile2() {
    return DrawTile(kTiles[2]);
}
SpriteImage Tile3() {
    return DrawTile(kTiles[3]);
}

// The flags choose the sky: sun draws a large disc, neither flag a smaller and higher one, and
// rain alone no disc but streaks over the picture.
struct BackdropLook {
    Color skyTop, skyBottom, city, windows;
    bool sun, rain;
};
constexpr std::array<BackdropLook, 4> kBackdrops = {{
    {{0.45f, 0.72f, 0.98f},
     {0.82f, 0.92f, 1.0f},
     {0.34f, 0.4f, 0.5f},
     {0.75f, 0.85f, 0.95f, 0.5f},
     true,
     false},
    {{0.98f, 0.55f, 0.3f}, {1.0f, 0.85f, 0.5f}, {0.32f, 0.2f, 0.28f}, {1.0f, 0.8f, 0.4f, 0.7f}, true, false},
    {{0.04f, 0.05f, 0.16f},
     {0.16f, 0.14f, 0.36f},
     {0.08f, 0.08f, 0.14f},
     {1.0f, 0.9f, 0.45f, 0.9f},
     false,
     false},
    {{0.42f, 0.46f, 0.52f},
     {0.64f, 0.68f, 0.72f},
     {0.26f, 0.28f, 0.32f},
     {0.8f, 0.85f, 0.9f, 0.4f},
     false,
     true},
}};

SpriteImage DrawBackdrop(const BackdropLook& look) {
    SpriteCanvas c(128);
    auto frame = [](Vec2 p) { return RoundBox(p, {0.5f, 0.5f}, {0.46f, 0.46f}, 0.08f); };
    c.FillWithRim(frame, Shade(look.skyTop, look.skyBottom, 0.05f, 0.8f), 0.03f, {0.05f, 0.05f, 0.08f, 0.9f});
    if (look.sun)
        c.Fill([](Vec2 p) { return Circle(p, {0.72f, 0.3f}, 0.1f); }, Solid({1.0f, 0.95f, 0.7f, 0.95f}));
    else if (!look.rain)
        c.Fill([](Vec2 p) { return Circle(p, {0.72f, 0.26f}, 0.07f); }, Solid({0.95f, 0.95f, 0.85f, 1}));
    // The seed is fixed, so every backdrop shows the same street and only colours and weather
    // differ.
    auto city = [=](Vec2 p) { return std::max(Skyline(p, 0.86f, 2.2f), frame(p) + 0.02f); };
    c.Fill(city, Solid(look.city));
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 3; ++j) {
            // Columns repeat Skyline's block centres, so the two formulas must change together.
            // Rows sit at y 0.8, 0.73 and 0.66, and the overlap with city drops windows above a
            // roof: block 1 is about 0.18 high, so its top window vanishes.
            Vec2 w{0.07f + static_cast<float>(i) * 0.145f, 0.8f - static_cast<float>(j) * 0.07f};
            c.Fill(
                [=](Vec2 p) {
                    return std::max(RoundBox(p, w, {0.018f, 0.016f}, 0.004f), city(p));
                },
                Solid(look.windows));
        }
    auto road = [=](Vec2 p) { return std::max(0.86f - p.y, frame(p) + 0.02f); };
    c.Fill(road, Solid({0.2f, 0.2f, 0.22f, 1}));
    if (look.rain)
        for (int i = 0; i < 14; ++i) {
            // Integer division splits the 14 streaks into two rows of seven: i = 9 gives column 2
            // of row 1, so x is 0.34 and y 0.45, and the streak leans left to (0.30, 0.57).
            float x = 0.1f + static_cast<float>(i % 7) * 0.12f, y = 0.15f + static_cast<float>(i / 7) * 0.3f;
            c.Fill(
                [=](Vec2 p) {
                    return std::max(Segment(p, {x, y}, {x - 0.04f, y + 0.12f}, 0.008f), frame(p));
                },
                Solid({0.85f, 0.9f, 1.0f, 0.7f}));
        }
    return c.Finish();
}

SpriteImage Backdrop0() {
    return DrawBackdrop(kBackdrops[0]);
}
SpriteImage Backdrop1() {
    return DrawBackdrop(kBackdrops[1]);
}
SpriteImage Backdrop2() {
    return DrawBackdrop(kBackdrops[2]);
}
SpriteImage Backdrop3() {
    return DrawBackdrop(kBackdrops[3]);
}

constexpr SpriteRecipe kRecipes[] = {
    {"lock", DrawLock},        {"music_on", MusicOn},     {"music_off", MusicOff},
    {"sound_on", SoundOn},     {"sound_off", SoundOff},   {"level_tile_0", Tile0},
    {"level_tile_1", Tile1},   {"level_tile_2", Tile2},   {"level_tile_3", Tile3},
    {"backdrop_0", Backdrop0}, {"backdrop_1", Backdrop1}, {"backdrop_2", Backdrop2},
    {"backdrop_3", Backdrop3},
};

}  // namespace

std::span<const SpriteRecipe> MenuSpriteRecipes() {
    return kRecipes;
}

void AddMenuSprites(SpriteRegistry& registry) {
    AddSprites(registry, kRecipes);
}

}  // namespace ob
