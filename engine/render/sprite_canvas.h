#pragma once
// Drawing sprites from code. Shapes are signed distances in sprite units (0..1
// across, y down): negative inside, positive outside, zero on the outline. A
// canvas paints a shape by turning each pixel's distance into antialiased
// coverage, so pictures are built from layered fills: a rim, a body, a shine.
// The same calls always give the same pixels.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprites.h"

namespace ob::sdf {

float Length(Vec2 v);
float Dot(Vec2 a, Vec2 b);

float Circle(Vec2 p, Vec2 centre, float radius);
float Ellipse(Vec2 p, Vec2 centre, Vec2 radii);  // an approximation, exact on the outline
// A box of half-extents `half` with its corners rounded by `radius`.
float RoundBox(Vec2 p, Vec2 centre, Vec2 half, float radius);
// A capsule: every point within `radius` of the segment a..b.
float Segment(Vec2 p, Vec2 a, Vec2 b, float radius);
// A closed polygon, corners in either winding order.
float Polygon(Vec2 p, const std::vector<Vec2>& corners);
// A heart with its tip at `tip`, `size` across.
float Heart(Vec2 p, Vec2 tip, float size);
// The corners of a star of `points` points, the first pointing up.
std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int points);

Color Mix(Color a, Color b, float t);

using Shape = std::function<float(Vec2)>;
using Paint = std::function<Color(Vec2)>;

// The nearest of several shapes.
Shape Union(std::vector<Shape> shapes);

Paint Solid(Color c);
// `top` at row y0 to `bottom` at row y1.
Paint Shade(Color top, Color bottom, float y0, float y1);
// A soft light spot around `centre` fading to `base` at distance `radius`.
Paint Glow(Color light, Color base, Vec2 centre, float radius);

inline const Color kRim{0.08f, 0.07f, 0.1f, 0.8f};
inline const Color kWhite{1, 1, 1, 1};

// A square picture, transparent at first; each fill is laid over what is there.
class SpriteCanvas {
  public:
    explicit SpriteCanvas(int size);

    // Paints `paint` wherever `shape` is inside, grown by `grow` (negative shrinks).
    void Fill(const Shape& shape, const Paint& paint, float grow = 0);
    // A rim of `width` around the shape, then the shape itself.
    void FillWithRim(const Shape& shape, const Paint& paint, float width = 0.035f, Color rim = kRim);
    // The picture so far, premultiplied, 8 bits per channel.
    SpriteImage Finish() const;

  private:
    int size_;
    std::vector<float> px_;
};

}  // namespace ob::sdf
