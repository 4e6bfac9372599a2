#pragma once
// Turns UI commands into triangles in window pixels: placement in the window,
// rotation, fills (horizontal bars and clock sweeps), aspect fitting and text
// alignment. Back-end independent; a renderer supplies where each picture sits
// in its textures and draws the triangles.

#include <vector>

#include "engine/render/render_frame.h"

namespace ob {

enum class UiTexture : uint8_t {
    None = 0,         // plain colour
    SpriteAtlas = 1,  // the shared sprite atlas
    TextAtlas = 2,    // the glyph-run atlas (coverage only)
    Own = 3,          // the batch's own texture
};

struct UiVertex {
    float x = 0, y = 0;  // window pixels, origin top left, y down
    float u = 0, v = 0;
    float r = 1, g = 1, b = 1, a = 1;  // premultiplied by alpha (and opacity)
    float texture = 0;                 // a UiTexture value
};

// A picture's place in its texture (v grows downwards, as image rows).
struct UiUv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Appends the triangles of one command (a triangle list). `imagePixels` is the
// sprite's size for aspect fitting; `textSize` is the size of a text run's
// picture in reference units (its pixel size divided by the viewport scale).
void MeshSolidRect(const UiSolidRect& rect, float opacity, const UiViewport& viewport,
                   std::vector<UiVertex>& out);
void MeshImage(const UiImage& image, float opacity, Vec2 imagePixels, UiUv uv, UiTexture texture,
               const UiViewport& viewport, std::vector<UiVertex>& out);
void MeshText(const UiText& text, float opacity, Vec2 textSize, UiUv uv, const UiViewport& viewport,
              std::vector<UiVertex>& out);

// The rectangle a picture of `pictureSize` takes inside `rect` when its aspect is kept.
UiRect FitAspect(const UiRect& rect, Vec2 pictureSize);
// Where a run of `size` lands inside `rect` for an alignment (top-left corner).
Vec2 AlignIn(const UiRect& rect, Vec2 size, TextAlign align);

}  // namespace ob
