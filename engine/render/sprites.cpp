#include "engine/render/sprites.h"

#include <array>
#include <cmath>
#include <functional>

namespace ob {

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
    if (image.Empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        return kNoSprite;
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

const SpriteImage* SpriteRegistry::Image(SpriteId id) const {
    if (id < 0 || static_cast<size_t>(id) >= entries_.size()) return nullptr;
    return &entries_[static_cast<size_t>(id)].image;
}

const std::string& SpriteRegistry::Name(SpriteId id) const {
    static const std::string kEmpty;
    if (id < 0 || static_cast<size_t>(id) >= entries_.size()) return kEmpty;
    return entries_[static_cast<size_t>(id)].name;
}

bool SpriteRegistry::InAtlas(SpriteId id) const {
    const SpriteImage* image = Image(id);
    return image != nullptr && image->width <= kAtlasSpriteMax && image->height <= kAtlasSpriteMax;
}

// ---------------------------------------------------------------------------
// Procedural drawing. Shapes are signed distances in sprite units (0..1 across,
// y down); the painter turns a distance into one pixel of antialiased coverage.

namespace {

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
float Dot2(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

float Circle(Vec2 p, Vec2 c, float r) {
    return Length(p - c) - r;
}

float Ellipse(Vec2 p, Vec2 c, Vec2 radii) {
    Vec2 q = p - c;
    float k0 = Length({q.x / radii.x, q.y / radii.y});
    float k1 = Length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
    return k1 > 1e-6f ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
}

float RoundBox(Vec2 p, Vec2 c, Vec2 half, float radius) {
    Vec2 q{std::abs(p.x - c.x) - half.x + radius, std::abs(p.y - c.y) - half.y + radius};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
    Vec2 pa = p - a, ba = b - a;
    float h = Clamp01(Dot2(pa, ba) / std::max(Dot2(ba, ba), 1e-9f));
    return Length(pa - ba * h) - r;
}

float Polygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = Dot2(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        Vec2 b = w - e * Clamp01(Dot2(w, e) / Dot2(e, e));
        d = std::min(d, Dot2(b, b));
        bool c0 = p.y >= v[i].y, c1 = p.y<v[j].y, c2 = e.x * w.y> e.y * w.x;
        if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) s = -s;
    }
    return s * std::sqrt(d);
}

// A heart with its tip at `tip`, `size` across.
float Heart(Vec2 p, Vec2 tip, float size) {
    float s = size / 1.21f;
    Vec2 q{std::abs(p.x - tip.x) / s, (tip.y - p.y) / s};
    float d;
    if (q.y + q.x > 1.0f) {
        d = Length(q - Vec2{0.25f, 0.75f}) - std::sqrt(2.0f) / 4.0f;
    } else {
        float m = 0.5f * std::max(q.x + q.y, 0.0f);
        d = std::sqrt(std::min(Dot2(q - Vec2{0, 1}, q - Vec2{0, 1}), Dot2(q - Vec2{m, m}, q - Vec2{m, m}))) *
            (q.x - q.y >= 0 ? 1.0f : -1.0f);
    }
    return d * s;
}

std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int points) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = kPi * static_cast<float>(i) / static_cast<float>(points);
        float r = (i % 2 == 0) ? outer : inner;
        v.push_back({c.x + std::sin(a) * r, c.y - std::cos(a) * r});
    }
    return v;
}

Color Mix(Color a, Color b, float t) {
    t = Clamp01(t);
    return {LerpF(a.r, b.r, t), LerpF(a.g, b.g, t), LerpF(a.b, b.b, t), LerpF(a.a, b.a, t)};
}

using Shape = std::function<float(Vec2)>;
using Paint = std::function<Color(Vec2)>;

Paint Solid(Color c) {
    return [c](Vec2) { return c; };
}
// Lighter at the top, darker at the bottom, between rows y0 and y1.
Paint Shade(Color top, Color bottom, float y0, float y1) {
    return [=](Vec2 p) { return Mix(top, bottom, (p.y - y0) / (y1 - y0)); };
}
// A soft light spot around `centre` fading to `base` at distance `radius`.
Paint Glow(Color light, Color base, Vec2 centre, float radius) {
    return [=](Vec2 p) { return Mix(light, base, Length(p - centre) / radius); };
}

const Color kRim{0.08f, 0.07f, 0.1f, 0.8f};
const Color kWhite{1, 1, 1, 1};

class Canvas {
  public:
    explicit Canvas(int size) : size_(size), px_(static_cast<size_t>(size) * size * 4, 0.0f) {}

    // Paints `paint` wherever `shape` is inside, grown by `grow` (negative shrinks).
    void Fill(const Shape& shape, const Paint& paint, float grow = 0) {
        float inv = 1.0f / static_cast<float>(size_);
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                Vec2 p{(static_cast<float>(x) + 0.5f) * inv, (static_cast<float>(y) + 0.5f) * inv};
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
    // A dark rim of `width` around the shape, then the shape itself.
    void FillWithRim(const Shape& shape, const Paint& paint, float width = 0.035f, Color rim = kRim) {
        Fill(shape, Solid(rim), width);
        Fill(shape, paint);
    }

    SpriteImage Finish() const {
        SpriteImage image;
        image.width = image.height = size_;
        image.rgba.resize(px_.size());
        for (size_t i = 0; i < px_.size(); ++i)
            image.rgba[i] = static_cast<uint8_t>(std::lround(Clamp01(px_[i]) * 255.0f));
        return image;
    }

  private:
    int size_;
    std::vector<float> px_;
};

Shape Union(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](Vec2 p) {
        float d = 1e9f;
        for (const Shape& s : shapes)
            d = std::min(d, s(p));
        return d;
    };
}

// --- plain shapes ---

SpriteImage DrawCircle() {
    Canvas c(256);
    c.Fill([](Vec2 p) { return Circle(p, {0.5f, 0.5f}, 0.48f); }, Solid(kWhite));
    return c.Finish();
}

SpriteImage DrawRing() {
    Canvas c(256);
    c.Fill([](Vec2 p) { return std::abs(Circle(p, {0.5f, 0.5f}, 0.44f)) - 0.04f; }, Solid(kWhite));
    return c.Finish();
}

SpriteImage DrawRoundedRect() {
    Canvas c(128);
    c.Fill([](Vec2 p) { return RoundBox(p, {0.5f, 0.5f}, {0.48f, 0.48f}, 0.2f); }, Solid(kWhite));
    return c.Finish();
}

// --- coloured icons ---

SpriteImage DrawOrange() {
    Canvas c(128);
    Vec2 centre{0.5f, 0.56f};
    auto body = [=](Vec2 p) { return Circle(p, centre, 0.39f); };
    c.FillWithRim(body, Glow({1.0f, 0.78f, 0.32f}, {0.86f, 0.4f, 0.02f}, {0.38f, 0.42f}, 0.5f), 0.03f,
                  {0.45f, 0.18f, 0.02f, 0.9f});
    // Peel dimples: faint darker specks.
    for (int i = 0; i < 7; ++i) {
        float a = static_cast<float>(i) * 2.4f;
        Vec2 d{centre.x + std::cos(a) * 0.22f, centre.y + std::sin(a) * 0.2f};
        c.Fill([=](Vec2 p) { return Circle(p, d, 0.012f); }, Solid({0.7f, 0.3f, 0.0f, 0.35f}));
    }
    c.Fill([](Vec2 p) { return Ellipse(p, {0.37f, 0.38f}, {0.09f, 0.06f}); }, Solid({1, 1, 0.9f, 0.55f}));
    auto stem = [](Vec2 p) { return Segment(p, {0.5f, 0.2f}, {0.49f, 0.1f}, 0.025f); };
    c.FillWithRim(stem, Solid({0.4f, 0.25f, 0.1f}), 0.02f);
    // The leaf: the lens where two circles overlap.
    auto leaf = [](Vec2 p) {
        return std::max(Circle(p, {0.66f, 0.22f}, 0.15f), Circle(p, {0.6f, 0.05f}, 0.15f));
    };
    c.FillWithRim(leaf, Shade({0.45f, 0.8f, 0.25f}, {0.15f, 0.5f, 0.1f}, 0.05f, 0.22f), 0.02f,
                  {0.05f, 0.2f, 0.05f, 0.9f});
    return c.Finish();
}

SpriteImage DrawHeart() {
    Canvas c(128);
    auto heart = [](Vec2 p) { return Heart(p, {0.5f, 0.88f}, 0.84f); };
    c.FillWithRim(heart, Glow({1.0f, 0.45f, 0.45f}, {0.78f, 0.05f, 0.12f}, {0.34f, 0.32f}, 0.6f), 0.035f,
                  {0.3f, 0.0f, 0.05f, 0.9f});
    c.Fill([](Vec2 p) { return Ellipse(p, {0.32f, 0.33f}, {0.08f, 0.05f}); }, Solid({1, 1, 1, 0.5f}));
    return c.Finish();
}

SpriteImage DrawStar() {
    Canvas c(128);
    std::vector<Vec2> pts = StarPoints({0.5f, 0.54f}, 0.46f, 0.2f, 5);
    auto star = [pts](Vec2 p) { return Polygon(p, pts) - 0.015f; };
    c.FillWithRim(star, Shade({1.0f, 0.93f, 0.45f}, {0.95f, 0.6f, 0.05f}, 0.1f, 0.95f), 0.03f,
                  {0.45f, 0.25f, 0.0f, 0.9f});
    return c.Finish();
}

// --- white icons (tinted by the caller) ---

SpriteImage DrawArrow() {
    Canvas c(128);
    std::vector<Vec2> pts{{0.14f, 0.4f}, {0.5f, 0.4f}, {0.5f, 0.2f}, {0.87f, 0.5f},
                          {0.5f, 0.8f},  {0.5f, 0.6f}, {0.14f, 0.6f}};
    auto arrow = [pts](Vec2 p) { return Polygon(p, pts) - 0.02f; };
    c.FillWithRim(arrow, Solid(kWhite), 0.04f, {0, 0, 0, 0.55f});
    return c.Finish();
}

SpriteImage DrawPause() {
    Canvas c(128);
    auto bars = [](Vec2 p) {
        return std::min(RoundBox(p, {0.34f, 0.5f}, {0.1f, 0.3f}, 0.04f),
                        RoundBox(p, {0.66f, 0.5f}, {0.1f, 0.3f}, 0.04f));
    };
    c.FillWithRim(bars, Solid(kWhite), 0.04f, {0, 0, 0, 0.55f});
    return c.Finish();
}

SpriteImage DrawJoystickBase() {
    Canvas c(256);
    Vec2 centre{0.5f, 0.5f};
    c.Fill([=](Vec2 p) { return Circle(p, centre, 0.47f); }, Solid({0.08f, 0.08f, 0.1f, 0.35f}));
    c.Fill([=](Vec2 p) { return std::abs(Circle(p, centre, 0.44f)) - 0.022f; }, Solid({1, 1, 1, 0.85f}));
    c.Fill([=](Vec2 p) { return std::abs(Circle(p, centre, 0.2f)) - 0.01f; }, Solid({1, 1, 1, 0.3f}));
    // A chevron at each of the four directions, pointing out.
    for (int i = 0; i < 4; ++i) {
        float a = static_cast<float>(i) * kPi * 0.5f;
        Vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
        Vec2 tip = centre + dir * 0.38f, base = centre + dir * 0.3f;
        std::vector<Vec2> tri{tip, base + side * 0.07f, base - side * 0.07f};
        c.Fill([tri](Vec2 p) { return Polygon(p, tri) - 0.008f; }, Solid({1, 1, 1, 0.75f}));
    }
    return c.Finish();
}

SpriteImage DrawJoystickKnob() {
    Canvas c(256);
    Vec2 centre{0.5f, 0.5f};
    c.FillWithRim([=](Vec2 p) { return Circle(p, centre, 0.45f); },
                  Glow({0.98f, 0.98f, 1.0f}, {0.62f, 0.64f, 0.7f}, {0.4f, 0.36f}, 0.62f), 0.025f,
                  {0.1f, 0.1f, 0.15f, 0.7f});
    c.Fill([=](Vec2 p) { return std::abs(Circle(p, centre, 0.3f)) - 0.012f; },
           Solid({0.3f, 0.3f, 0.38f, 0.35f}));
    return c.Finish();
}

SpriteImage DrawFist() {
    Canvas c(128);
    std::vector<Shape> parts;
    parts.push_back([](Vec2 p) { return RoundBox(p, {0.5f, 0.6f}, {0.27f, 0.21f}, 0.1f); });   // palm
    parts.push_back([](Vec2 p) { return RoundBox(p, {0.5f, 0.86f}, {0.17f, 0.1f}, 0.03f); });  // wrist
    for (int i = 0; i < 4; ++i) {
        float x = 0.305f + 0.13f * static_cast<float>(i);
        parts.push_back([x](Vec2 p) { return RoundBox(p, {x, 0.36f}, {0.066f, 0.13f}, 0.06f); });
    }
    parts.push_back([](Vec2 p) { return Segment(p, {0.27f, 0.63f}, {0.6f, 0.55f}, 0.075f); });  // thumb
    Color crease{0.35f, 0.35f, 0.4f, 1};
    c.Fill(Union(parts), Solid({0, 0, 0, 0.55f}), 0.045f);
    for (const Shape& part : parts)
        c.FillWithRim(part, Solid(kWhite), 0.012f, crease);
    return c.Finish();
}

SpriteImage DrawFoot() {
    Canvas c(128);
    std::vector<Shape> parts;
    parts.push_back([](Vec2 p) { return RoundBox(p, {0.33f, 0.33f}, {0.12f, 0.25f}, 0.05f); });   // shin
    parts.push_back([](Vec2 p) { return RoundBox(p, {0.48f, 0.64f}, {0.27f, 0.12f}, 0.09f); });   // upper
    parts.push_back([](Vec2 p) { return Circle(p, {0.72f, 0.68f}, 0.12f); });                     // toe cap
    parts.push_back([](Vec2 p) { return RoundBox(p, {0.52f, 0.8f}, {0.35f, 0.065f}, 0.055f); });  // sole
    Color crease{0.35f, 0.35f, 0.4f, 1};
    c.Fill(Union(parts), Solid({0, 0, 0, 0.55f}), 0.045f);
    for (const Shape& part : parts)
        c.FillWithRim(part, Solid(kWhite), 0.012f, crease);
    // Laces.
    for (int i = 0; i < 3; ++i) {
        float x = 0.42f + 0.07f * static_cast<float>(i);
        c.Fill([x](Vec2 p) { return Segment(p, {x, 0.55f}, {x + 0.04f, 0.6f}, 0.01f); }, Solid(crease));
    }
    return c.Finish();
}

// --- portraits: head and shoulders on a round badge ---

struct PortraitLook {
    Color backdrop, skin, hair, shirt, accent;
    enum class Hair { Short, Long, Cap, Mohawk, Bald } hair_ = Hair::Short;
    float headWidth = 0.165f;
    float shoulders = 0.4f;
    bool glasses = false;
    bool beard = false;
    bool headband = false;
};

SpriteImage DrawPortrait(const PortraitLook& look) {
    Canvas c(256);
    Vec2 centre{0.5f, 0.5f};
    auto badge = [=](Vec2 p) { return Circle(p, centre, 0.47f); };
    c.FillWithRim(badge, Glow(Mix(look.backdrop, kWhite, 0.35f), look.backdrop, {0.5f, 0.3f}, 0.7f), 0.025f);
    // Everything else stays inside the badge.
    auto inBadge = [badge](Shape s) {
        return [badge, s](Vec2 p) { return std::max(s(p), badge(p) + 0.012f); };
    };
    Color skinDark = Mix(look.skin, {0.3f, 0.15f, 0.1f}, 0.35f);
    Vec2 head{0.5f, 0.43f};
    Vec2 headR{look.headWidth, look.headWidth * 1.22f};

    if (look.hair_ == PortraitLook::Hair::Long)
        c.FillWithRim(inBadge([=](Vec2 p) {
                          return RoundBox(p, {0.5f, 0.56f}, {headR.x + 0.05f, 0.26f}, 0.12f);
                      }),
                      Solid(look.hair), 0.015f);
    auto body = [=](Vec2 p) { return Ellipse(p, {0.5f, 1.0f}, {look.shoulders, 0.3f}); };
    c.FillWithRim(inBadge(body), Shade(Mix(look.shirt, kWhite, 0.15f), look.shirt, 0.7f, 1.0f), 0.015f);
    c.Fill(inBadge([=](Vec2 p) {
               return std::max(body(p), Polygon(p, {{0.42f, 0.7f}, {0.58f, 0.7f}, {0.5f, 0.84f}}));
           }),
           Solid(look.accent));
    c.FillWithRim(
        [](Vec2 p) {
            return RoundBox(p, {0.5f, 0.64f}, {0.075f, 0.1f}, 0.03f);
        },
        Solid(skinDark), 0.012f);
    for (float side : {-1.0f, 1.0f})
        c.FillWithRim(
            [=](Vec2 p) {
                return Circle(p, {0.5f + side * (headR.x + 0.005f), 0.45f}, 0.038f);
            },
            Solid(skinDark), 0.012f);
    c.FillWithRim([=](Vec2 p) { return Ellipse(p, head, headR); },
                  Glow(Mix(look.skin, kWhite, 0.2f), look.skin, {0.45f, 0.36f}, 0.25f), 0.015f);
    if (look.beard)
        c.Fill(
            [=](Vec2 p) {
                return std::max(Ellipse(p, {0.5f, 0.5f}, {headR.x * 1.02f, 0.12f}), 0.46f - p.y);
            },
            Solid(look.hair));

    // Face: eyes (or glasses), brows, mouth.
    Color ink{0.1f, 0.07f, 0.06f};
    if (look.glasses) {
        for (float side : {-1.0f, 1.0f})
            c.Fill(
                [=](Vec2 p) {
                    return RoundBox(p, {0.5f + side * 0.065f, 0.42f}, {0.055f, 0.03f}, 0.015f);
                },
                Glow({0.45f, 0.5f, 0.6f}, {0.05f, 0.05f, 0.08f}, {0.5f + side * 0.065f - 0.02f, 0.41f},
                     0.06f));
        c.Fill([](Vec2 p) { return Segment(p, {0.47f, 0.415f}, {0.53f, 0.415f}, 0.008f); }, Solid(ink));
    } else {
        for (float side : {-1.0f, 1.0f}) {
            c.Fill(
                [=](Vec2 p) {
                    return Ellipse(p, {0.5f + side * 0.06f, 0.43f}, {0.016f, 0.021f});
                },
                Solid(ink));
            c.Fill(
                [=](Vec2 p) {
                    return Segment(p, {0.5f + side * 0.035f, 0.385f}, {0.5f + side * 0.09f, 0.375f}, 0.009f);
                },
                Solid(look.hair_ == PortraitLook::Hair::Bald ? skinDark : look.hair));
        }
    }
    c.Fill(
        [](Vec2 p) {
            return Segment(p, {0.47f, 0.53f}, {0.53f, 0.53f}, 0.008f);
        },
        Solid({0.45f, 0.15f, 0.12f}));

    // Hair on top.
    switch (look.hair_) {
        case PortraitLook::Hair::Short: {
            std::vector<Vec2> spikes{{0.32f, 0.42f}, {0.31f, 0.3f},  {0.36f, 0.24f}, {0.37f, 0.17f},
                                     {0.44f, 0.2f},  {0.48f, 0.13f}, {0.54f, 0.19f}, {0.61f, 0.15f},
                                     {0.63f, 0.23f}, {0.69f, 0.27f}, {0.68f, 0.42f}, {0.64f, 0.32f},
                                     {0.5f, 0.3f},   {0.36f, 0.33f}};
            c.FillWithRim([spikes](Vec2 p) { return Polygon(p, spikes) - 0.01f; }, Solid(look.hair), 0.015f);
            break;
        }
        case PortraitLook::Hair::Long:
            c.FillWithRim(
                [=](Vec2 p) {
                    return std::max(Ellipse(p, {0.5f, 0.38f}, {headR.x + 0.03f, 0.17f}), p.y - 0.36f);
                },
                Solid(look.hair), 0.015f);
            break;
        case PortraitLook::Hair::Cap:
            c.FillWithRim(
                [=](Vec2 p) {
                    return std::max(Ellipse(p, {0.5f, 0.37f}, {headR.x + 0.02f, 0.16f}), p.y - 0.35f);
                },
                Solid(look.hair), 0.015f);
            c.FillWithRim(
                [](Vec2 p) {
                    return RoundBox(p, {0.56f, 0.35f}, {0.2f, 0.022f}, 0.02f);
                },
                Solid(look.hair), 0.015f);
            break;
        case PortraitLook::Hair::Mohawk: {
            std::vector<Vec2> crest{{0.46f, 0.33f}, {0.44f, 0.2f}, {0.47f, 0.06f}, {0.5f, 0.16f},
                                    {0.54f, 0.05f}, {0.56f, 0.2f}, {0.54f, 0.33f}};
            c.FillWithRim([crest](Vec2 p) { return Polygon(p, crest) - 0.008f; }, Solid(look.hair), 0.015f);
            break;
        }
        case PortraitLook::Hair::Bald:
            c.Fill(
                [](Vec2 p) {
                    return Ellipse(p, {0.44f, 0.32f}, {0.05f, 0.03f});
                },
                Solid({1, 1, 1, 0.35f}));
            break;
    }
    if (look.headband)
        c.FillWithRim(
            [=](Vec2 p) {
                return RoundBox(p, {0.5f, 0.345f}, {headR.x + 0.01f, 0.025f}, 0.012f);
            },
            Solid(look.accent), 0.012f);
    return c.Finish();
}

struct Builtin {
    std::string_view name;
    std::function<SpriteImage()> draw;
};

const std::vector<Builtin>& Builtins() {
    using Hair = PortraitLook::Hair;
    static const std::vector<Builtin> kAll = {
        {"circle", DrawCircle},
        {"ring", DrawRing},
        {"rounded_rect", DrawRoundedRect},
        {"portrait_hero",
         [] {
             PortraitLook l{{0.2f, 0.45f, 0.85f},
                            {0.96f, 0.76f, 0.6f},
                            {0.12f, 0.1f, 0.1f},
                            {0.95f, 0.55f, 0.1f},
                            {0.9f, 0.15f, 0.12f}};
             l.hair_ = Hair::Short;
             l.headband = true;
             return DrawPortrait(l);
         }},
        {"portrait_heroine",
         [] {
             PortraitLook l{{0.6f, 0.3f, 0.75f},
                            {0.98f, 0.8f, 0.68f},
                            {0.45f, 0.25f, 0.12f},
                            {0.95f, 0.4f, 0.6f},
                            {1.0f, 0.9f, 0.95f}};
             l.hair_ = Hair::Long;
             l.headWidth = 0.155f;
             l.shoulders = 0.34f;
             return DrawPortrait(l);
         }},
        {"portrait_thug",
         [] {
             PortraitLook l{{0.7f, 0.35f, 0.2f},
                            {0.85f, 0.65f, 0.5f},
                            {0.2f, 0.22f, 0.3f},
                            {0.45f, 0.47f, 0.5f},
                            {0.3f, 0.3f, 0.32f}};
             l.hair_ = Hair::Cap;
             return DrawPortrait(l);
         }},
        {"portrait_punk",
         [] {
             PortraitLook l{{0.1f, 0.45f, 0.45f},
                            {0.9f, 0.72f, 0.58f},
                            {0.3f, 0.9f, 0.2f},
                            {0.12f, 0.12f, 0.14f},
                            {0.8f, 0.1f, 0.2f}};
             l.hair_ = Hair::Mohawk;
             return DrawPortrait(l);
         }},
        {"portrait_boss",
         [] {
             PortraitLook l{{0.55f, 0.08f, 0.1f},
                            {0.75f, 0.55f, 0.42f},
                            {0.18f, 0.12f, 0.1f},
                            {0.1f, 0.1f, 0.12f},
                            {0.95f, 0.95f, 0.95f}};
             l.hair_ = Hair::Bald;
             l.headWidth = 0.19f;
             l.shoulders = 0.5f;
             l.glasses = true;
             l.beard = true;
             return DrawPortrait(l);
         }},
        {"orange", DrawOrange},
        {"heart", DrawHeart},
        {"star", DrawStar},
        {"arrow", DrawArrow},
        {"pause", DrawPause},
        {"joystick_base", DrawJoystickBase},
        {"joystick_knob", DrawJoystickKnob},
        {"fist", DrawFist},
        {"foot", DrawFoot},
    };
    return kAll;
}

}  // namespace

const std::vector<std::string_view>& BuiltinSpriteNames() {
    static const std::vector<std::string_view> kNames = [] {
        std::vector<std::string_view> names;
        for (const Builtin& b : Builtins())
            names.push_back(b.name);
        return names;
    }();
    return kNames;
}

SpriteImage DrawBuiltinSprite(std::string_view name) {
    for (const Builtin& b : Builtins())
        if (b.name == name) return b.draw();
    return {};
}

void AddBuiltinSprites(SpriteRegistry& registry) {
    for (const Builtin& b : Builtins())
        registry.Add(b.name, b.draw());
}

}  // namespace ob
