#pragma once
// The pictures the UI draws: a registry of RGBA images by name, and the generic
// shapes any UI needs (circles, frames, arrows, the on-screen joystick). The
// built-in sprites are rasterised from signed distance shapes
// (engine/render/sprite_canvas.h); there is no art file. A game adds its own
// pictures to the same registry.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/render_frame.h"

namespace ob {

// An image with premultiplied alpha, 8 bits per channel, rows from the top.
struct SpriteImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba{};

    bool Empty() const { return width <= 0 || height <= 0; }
    // The premultiplied pixel at (x, y), 4 bytes.
    const uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Converts straight-alpha RGBA (as decoded from a PNG) to a sprite image.
SpriteImage SpriteFromStraightAlpha(int width, int height, const uint8_t* rgba);

// Sprites up to this size in both directions share the renderer's atlas; larger
// ones get a texture of their own (and a draw call of their own).
constexpr int kAtlasSpriteMax = 256;

class SpriteRegistry {
  public:
    // Adds a sprite, or replaces the picture of the sprite with that name (its
    // id stays). Returns its id. An empty image is refused with kNoSprite.
    SpriteId Add(std::string_view name, SpriteImage image);
    SpriteId Find(std::string_view name) const;   // kNoSprite when absent
    const SpriteImage* Image(SpriteId id) const;  // nullptr for an unknown id
    const std::string& Name(SpriteId id) const;   // empty for an unknown id
    int Count() const { return static_cast<int>(entries_.size()); }
    // Changes whenever a picture is added or replaced, so renderers know to upload.
    uint64_t Version() const { return version_; }
    bool InAtlas(SpriteId id) const;

  private:
    struct Entry {
        std::string name{};
        SpriteImage image{};
    };
    std::vector<Entry> entries_;
    uint64_t version_ = 0;
};

// A sprite drawn by code: its name and the function that rasterises it at its
// natural size. The same recipe always gives the same pixels.
struct SpriteRecipe {
    std::string_view name;
    SpriteImage (*draw)();
};

// The engine's built-in sprites: "circle", "ring", "rounded_rect", "arrow",
// "pause", "joystick_base", "joystick_knob". The circle, ring and rounded rect
// are plain white, and the arrow and pause icons white with a dark rim, so a
// tint colours them; the joystick carries its own shading.
std::span<const SpriteRecipe> BuiltinSprites();
// Rasterises the recipe with that name (an empty image for a name not there).
SpriteImage DrawSprite(std::span<const SpriteRecipe> recipes, std::string_view name);
// Adds the picture of every recipe to the registry.
void AddSprites(SpriteRegistry& registry, std::span<const SpriteRecipe> recipes);
// Adds every built-in sprite to the registry.
void AddBuiltinSprites(SpriteRegistry& registry);

}  // namespace ob
