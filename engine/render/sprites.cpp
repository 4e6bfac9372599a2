/*
 * Builds the UI's pictures and stores them by name. Each drawing function paints layers on its own
 * `SpriteCanvas` and returns the finished image; the recipe table ties these functions to names.
 * `AddSprites` draws a list of recipes in parallel, then registers the results one at a time. A
 * sprite's id is its index in `entries_`, so replacing a picture keeps the id, while the version
 * counter tells readers that something changed.
 */
#include "engine/render/sprites.h"

#include <cmath>

#include "engine/core/parallel.h"
#include "engine/render/sprite_canvas.h"

namespace ob {

// Multiplies colour by alpha with rounding: 200 at alpha 128 gives (25600 + 127) / 255 = 100. Bad
// sizes or null data yield an empty image, which `SpriteRegistry::Add` refuses.
SpriteImage SpriteFromStraightAlpha(int width, int height, const uint8_t* rgba) {
    SpriteImage image;
    if (width <= 0 || height <= 0 || rgba == nullptr) return image;
    image.width = width;
    image.height = height;
    size_t count = static_cast<size_t>(width) * height;
    image.rgba.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {
        unsigned a = rgba[i * 4 + 3];
        for (int c = 0; c < 3; ++c)
            image.rgba[i * 4 + c] = static_cast<uint8_t>((rgba[i * 4 + c] * a + 127) / 255);
        image.rgba[i * 4 + 3] = static_cast<uint8_t>(a);
    }
    return image;
}

SpriteId SpriteRegistry::Add(std::string_view name, SpriteImage image) {
    // The byte count must match the size, because `SpriteImage::Pixel` indexes by width without a
    // check.
    if (image.Empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        return kNoSprite;
    // Bumped after the check and before the branch, so both adding and replacing count and a
    // refused image does not.
    ++version_;
    SpriteId existing = Find(name);
    if (existing != kNoSprite) {
        entries_[static_cast<size_t>(existing)].image = std::move(image);
        return existing;
    }
    entries_.push_back({std::string(name), std::move(image)});
    return static_cast<SpriteId>(entries_.size() - 1);
}

SpriteId SpriteRegistry::Find(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<SpriteId>(i);
    return kNoSprite;
}

// The pointer goes into `entries_`, so adding a new name can invalidate it. Keep the id and ask
// again.
const SpriteImage* SpriteRegistry::Image(SpriteId id) const {
    if (id < 0 || static_cast<size_t>(id) >= entries_.size()) return nullptr;
    return &entries_[static_cast<size_t>(id)].image;
}

const std::string& SpriteRegistry::Name(SpriteId id) const {
    // Static, so the reference returned for an unknown id stays valid after the call.
    static const std::string kEmpty;
    if (id < 0 || static_cast<size_t>(id) >= entries_.size()) return kEmpty;
    return entries_[static_cast<size_t>(id)].name;
}

// The limit is inclusive, so the 256-pixel built-ins fit. An unknown id gives false.
bool SpriteRegistry::InAtlas(SpriteId id) const {
    const SpriteImage* image = Image(id);
    return image != nullptr && image->width <= kAtlasSpriteMax && image->height <= kAtlasSpriteMax;
}

// ---------------------------------------------------------------------------
// The built-in shapes.

namespace {

using namespace sdf;

// Radius 0.48 leaves 0.02 of the width, about 5 pixels, as a clear margin for the soft edge.
SpriteImage DrawCircle() {
    SpriteCanvas c(256);
    c.Fill([](Vec2 p) { return Circle(p, {0.5f, 0.5f}, 0.48f); }, Solid(kWhite));
    return c.Finish();
}

SpriteImage DrawRing() {
    SpriteCanvas c(256);
    // The absolute value turns the disc into a band around its outline: 0.44 plus or minus 0.04
    // runs from 0.40 to 0.48, the same outer edge as the circle sprite.
    c.Fill([](Vec2 p) { return std::abs(Circle(p, {0.5f, 0.5f}, 0.44f)) - 0.04f; }, Solid(kWhite));
    return c.Finish();
}

SpriteImage DrawRoundedRect() {
    SpriteCanvas c(128);
    c.Fill([](Vec2 p) { return RoundBox(p, {0.5f, 0.5f}, {0.48f, 0.48f}, 0.2f); }, Solid(kWhite));
    return c.Finish();
}

SpriteImage DrawArrow() {
    SpriteCanvas c(128);
    std::vector<Vec2> pts{{0.14f, 0.4f}, {0.5f, 0.4f}, {0.5f, 0.2f}, {0.87f, 0.5f},
                          {0.5f, 0.8f},  {0.5f, 0.6f}, {0.14f, 0.6f}};
    // Subtracting 0.02 grows the polygon and rounds its corners. With the 0.04 rim the tip reaches
    // 0.87 + 0.06 = 0.93, still inside the canvas.
    auto arrow = [pts](Vec2 p) { return Polygon(p, pts) - 0.02f; };
    c.FillWithRim(arrow, Solid(kWhite), 0.04f, {0, 0, 0, 0.55f});
    return c.Finish();
}

SpriteImage DrawPause() {
    SpriteCanvas c(128);
    auto bars = [](Vec2 p) {
        // The smaller distance joins the two bars into one shape, so a single rim pass goes under
        // both.
        return std::min(RoundBox(p, {0.34f, 0.5f}, {0.1f, 0.3f}, 0.04f),
                        RoundBox(p, {0.66f, 0.5f}, {0.1f, 0.3f}, 0.04f));
    };
    c.FillWithRim(bars, Solid(kWhite), 0.04f, {0, 0, 0, 0.55f});
    return c.Finish();
}

// Painted from the back: a dark disc, an outer ring from 0.418 to 0.462, a faint inner ring from
// 0.19 to 0.21, then the chevrons in the gap between the rings.
SpriteImage DrawJoystickBase() {
    SpriteCanvas c(256);
    Vec2 centre{0.5f, 0.5f};
    c.Fill([=](Vec2 p) { return Circle(p, centre, 0.47f); }, Solid({0.08f, 0.08f, 0.1f, 0.35f}));
    c.Fill([=](Vec2 p) { return std::abs(Circle(p, centre, 0.44f)) - 0.022f; }, Solid({1, 1, 1, 0.85f}));
    c.Fill([=](Vec2 p) { return std::abs(Circle(p, centre, 0.2f)) - 0.01f; }, Solid({1, 1, 1, 0.3f}));
    // A chevron at each of the four directions, pointing out.
    for (int i = 0; i < 4; ++i) {
        // Quarter turns starting at the right; with y down, i = 1 points down. `side` is `dir`
        // turned by 90 degrees and spreads the base of the triangle.
        float a = static_cast<float>(i) * kPi * 0.5f;
        Vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
        Vec2 tip = centre + dir * 0.38f, base = centre + dir * 0.3f;
        std::vector<Vec2> tri{tip, base + side * 0.07f, base - side * 0.07f};
        c.Fill([tri](Vec2 p) { return Polygon(p, tri) - 0.008f; }, Solid({1, 1, 1, 0.75f}));
    }
    return c.Finish();
}

SpriteImage DrawJoystickKnob() {
    SpriteCanvas c(256);
    Vec2 centre{0.5f, 0.5f};
    c.FillWithRim([=](Vec2 p) { return Circle(p, centre, 0.45f); },
                  Glow({0.98f, 0.98f, 1.0f}, {0.62f, 0.64f, 0.7f}, {0.4f, 0.36f}, 0.62f), 0.025f,
                  {0.1f, 0.1f, 0.15f, 0.7f});
    c.Fill([=](Vec2 p) { return std::abs(Circle(p, centre, 0.3f)) - 0.012f; },
           Solid({0.3f, 0.3f, 0.38f, 0.35f}));
    return c.Finish();
}

// The order matters: `AddSprites` registers in table order, so in an empty registry "circle" gets
// id 0 and "joystick_knob" id 6.
constexpr SpriteRecipe kBuiltins[] = {
    {"circle", DrawCircle},
    {"ring", DrawRing},
    {"rounded_rect", DrawRoundedRect},
    {"arrow", DrawArrow},
    {"pause", DrawPause},
    {"joystick_base", DrawJoystickBase},
    {"joystick_knob", DrawJoystickKnob},
};

}  // namespace

std::span<const SpriteRecipe> BuiltinSprites() {
    return kBuiltins;
}

// Draws afresh on each call and keeps nothing; the first recipe with a matching name wins.
SpriteImage DrawSprite(std::span<const SpriteRecipe> recipes, std::string_view name) {
    for (const SpriteRecipe& r : recipes)
        if (r.name == name) return r.draw();
    return {};
}

void AddSprites(SpriteRegistry& registry, std::span<const SpriteRecipe> recipes) {
    // Every recipe is a pure function, so pictures drawn on workers are the same
    // as pictures drawn one by one; they are added in the recipes' order.
    std::vector<SpriteImage> images(recipes.size());
    // The vector is sized beforehand and each index writes its own slot, so the workers need no
    // lock. The registry is left to the loop below because `Add` changes shared state.
    ParallelFor(recipes.size(), 0, [&](size_t i) { images[i] = recipes[i].draw(); });
    for (size_t i = 0; i < recipes.size(); ++i)
        registry.Add(recipes[i].name, std::move(images[i]));
}

void AddBuiltinSprites(SpriteRegistry& registry) {
    AddSprites(registry, BuiltinSprites());
}

}  // namespace ob
