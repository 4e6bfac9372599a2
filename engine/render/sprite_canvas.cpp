/*
 * Signed distance shapes and the canvas that turns them into pixels. A caller wraps one of the
 * distance functions in a `Shape`, picks a `Paint`, and `SpriteCanvas::Fill` evaluates both at
 * pixel centres, blending into a premultiplied float buffer. Later fills cover earlier ones, so
 * call order is layer order. `Finish` converts the buffer to bytes and leaves it unchanged, so
 * painting can go on afterwards.
 */
#include "engine/render/sprite_canvas.h"

#include <algorithm>
#include <cmath>

namespace ob::sdf {

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

float Circle(Vec2 p, Vec2 centre, float radius) {
    return Length(p - centre) - radius;
}

// `k0` is 1 on the outline, and dividing by `k1` turns that ratio back into a distance. On the x
// axis with radius 0.4, x = 0.5 gives 0.5 - 0.4 = 0.1. At the centre `k1` is 0, so the smaller
// radius stands in.
float Ellipse(Vec2 p, Vec2 centre, Vec2 radii) {
    Vec2 q = p - centre;
    float k0 = Length({q.x / radii.x, q.y / radii.y});
    float k1 = Length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
    return k1 > 1e-6f ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
}

// `q` is measured from the corner of a box shrunk by `radius`, and the final subtraction grows it
// back with round corners. Half 0.48 and radius 0.2, sampled 0.48 right of centre: q = (0.2,
// -0.28), giving 0.2 + 0 - 0.2 = 0.
float RoundBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    Vec2 q{std::abs(p.x - centre.x) - half.x + radius, std::abs(p.y - centre.y) - half.y + radius};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float radius) {
    Vec2 pa = p - a, ba = b - a;
    // The floor on the divisor makes a segment with a == b act as a circle around that point.
    float h = Clamp01(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-9f));
    return Length(pa - ba * h) - radius;
}

// Needs at least one corner, and neighbouring corners must differ because each edge divides by its
// squared length. Distances stay squared until the single root at the end.
float Polygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        Vec2 b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
        d = std::min(d, Dot(b, b));
        // Crossing count for the sign: inside when an odd number of edges cross the row.
        bool c0 = p.y >= v[i].y, c1 = p.y<v[j].y, c2 = e.x * w.y> e.y * w.x;
        if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) s = -s;
    }
    return s * std::sqrt(d);
}

float Heart(Vec2 p, Vec2 tip, float size) {
    float s = size / 1.21f;
    // Folds the heart onto its right half and turns y upwards from the tip, in units where the
    // heart is about 1.21 wide; the result is scaled back by `s`.
    Vec2 q{std::abs(p.x - tip.x) / s, (tip.y - p.y) / s};
    float d;
    if (q.y + q.x > 1.0f) {
        d = Length(q - Vec2{0.25f, 0.75f}) - std::sqrt(2.0f) / 4.0f;
    } else {
        float m = 0.5f * std::max(q.x + q.y, 0.0f);
        d = std::sqrt(std::min(Dot(q - Vec2{0, 1}, q - Vec2{0, 1}), Dot(q - Vec2{m, m}, q - Vec2{m, m}))) *
            (q.x - q.y >= 0 ? 1.0f : -1.0f);
    }
    return d * s;
}

std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int points) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = kPi * static_cast<float>(i) / static_cast<float>(points);
        float r = (i % 2 == 0) ? outer : inner;
        v.push_back({centre.x + std::sin(a) * r, centre.y - std::cos(a) * r});
    }
    return v;
}

Color Mix(Color a, Color b, float t) {
    t = Clamp01(t);
    return {LerpF(a.r, b.r, t), LerpF(a.g, b.g, t), LerpF(a.b, b.b, t), LerpF(a.a, b.a, t)};
}

// The returned shape owns the list, so it can outlive the caller's. An empty list gives 1e9
// everywhere and paints nothing.
Shape Union(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](Vec2 p) {
        float d = 1e9f;
        for (const Shape& s : shapes)
            d = std::min(d, s(p));
        return d;
    };
}

Paint Solid(Color c) {
    return [c](Vec2) { return c; };
}
// `y0` and `y1` must differ. Rows beyond either end keep the end colour, since `Mix` clamps.
Paint Shade(Color top, Color bottom, float y0, float y1) {
    return [=](Vec2 p) { return Mix(top, bottom, (p.y - y0) / (y1 - y0)); };
}
Paint Glow(Color light, Color base, Vec2 centre, float radius) {
    return [=](Vec2 p) { return Mix(light, base, Length(p - centre) / radius); };
}

SpriteCanvas::SpriteCanvas(int size) : size_(size), px_(static_cast<size_t>(size) * size * 4, 0.0f) {}

void SpriteCanvas::Fill(const Shape& shape, const Paint& paint, float grow) {
    float inv = 1.0f / static_cast<float>(size_);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            Vec2 p{(static_cast<float>(x) + 0.5f) * inv, (static_cast<float>(y) + 0.5f) * inv};
            // The edge fades over one pixel: a centre on the outline gets 0.5, a quarter pixel
            // inside 0.75, half a pixel outside 0. Subtracting `grow` first moves the outline
            // outwards.
            float coverage = Clamp01(0.5f - (shape(p) - grow) * static_cast<float>(size_));
            if (coverage <= 0) continue;
            Color c = paint(p);
            float a = Clamp01(c.a) * coverage;
            float* d = &px_[(static_cast<size_t>(y) * size_ + x) * 4];
            d[0] = c.r * a + d[0] * (1 - a);
            d[1] = c.g * a + d[1] * (1 - a);
            d[2] = c.b * a + d[2] * (1 - a);
            d[3] = a + d[3] * (1 - a);
        }
}

// The rim is a larger copy of the whole shape painted underneath, so a translucent `paint` lets it
// show through.
void SpriteCanvas::FillWithRim(const Shape& shape, const Paint& paint, float width, Color rim) {
    Fill(shape, Solid(rim), width);
    Fill(shape, paint);
}

SpriteImage SpriteCanvas::Finish() const {
    SpriteImage image;
    image.width = image.height = size_;
    image.rgba.resize(px_.size());
    for (size_t i = 0; i < px_.size(); ++i)
        image.rgba[i] = static_cast<uint8_t>(std::lround(Clamp01(px_[i]) * 255.0f));
    return image;
}

}  // namespace ob::sdf
