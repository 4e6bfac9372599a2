/*
 * Appends UI rectangles, images and text runs to a triangle list in window pixels. Each mesh
 * function works out its rectangle in reference units, builds a `Placer` for position and rotation
 * and a `Brush` for colour and texture coordinates, then emits vertices through `Quad` or `Sweep`.
 * Texture coordinates come from the point before rotation, so the picture turns with its shape.
 * Existing contents of `out` are kept, and triangles are appended back to front within a command.
 */
#include "engine/render/ui_mesh.h"

#include <cmath>

namespace ob {

namespace {

// Maps reference points to window pixels, turning them about a centre first.
struct Placer {
    // A reference, so the viewport must outlive the placer; the mesh functions keep placers as
    // locals.
    const UiViewport& viewport;
    Vec2 centre;
    float cosA = 1, sinA = 0;

    Placer(const UiViewport& vp, const UiRect& rect, float rotationDegrees)
        : viewport(vp), centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f} {
        // Skipping the trigonometry at zero degrees keeps exactly 1 and 0, which the equality test
        // in `Rotated` relies on.
        if (rotationDegrees != 0) {
            cosA = std::cos(rotationDegrees * kDeg2Rad);
            sinA = std::sin(rotationDegrees * kDeg2Rad);
        }
    }
    bool Rotated() const { return sinA != 0 || cosA != 1; }
    // Anticlockwise on screen; with y pointing down that is this sign pattern.
    Vec2 ToWindow(Vec2 p) const {
        // At 90 degrees a point 10 to the right of the centre gets r = centre + (0, -10), which is
        // above it. Rotation comes before scale and offset, so it happens in reference units.
        Vec2 d = p - centre;
        Vec2 r{centre.x + d.x * cosA + d.y * sinA, centre.y - d.x * sinA + d.y * cosA};
        return r * viewport.scale + viewport.offset;
    }
};

struct Brush {
    float r, g, b, a;
    UiTexture texture;
    UiRect picture;  // the reference rectangle the whole picture spans
    UiUv uv;

    // `a` is set in the initialiser list because the body multiplies the colours by it. Alpha 0.8
    // at opacity 0.5 gives 0.4, and a red of 1 is stored as 0.4.
    Brush(Color c, float opacity, UiTexture tex, UiRect pic, UiUv coords)
        : a(Clamp01(c.a * opacity)), texture(tex), picture(pic), uv(coords) {
        r = c.r * a;
        g = c.g * a;
        b = c.b * a;
    }
    UiVertex At(const Placer& placer, Vec2 p) const {
        Vec2 w = placer.ToWindow(p);
        UiVertex v;
        v.x = w.x;
        v.y = w.y;
        // Measured against the whole picture and not the piece being drawn, so a half-filled bar
        // shows half of the picture instead of squeezing all of it in. A zero size maps to the
        // first edge.
        float fx = picture.width != 0 ? (p.x - picture.x) / picture.width : 0;
        float fy = picture.height != 0 ? (p.y - picture.y) / picture.height : 0;
        v.u = LerpF(uv.u0, uv.u1, fx);
        v.v = LerpF(uv.v0, uv.v1, fy);
        v.r = r;
        v.g = g;
        v.b = b;
        v.a = a;
        v.texture = static_cast<float>(texture);
        return v;
    }
};

void Triangle(const Brush& brush, const Placer& placer, Vec2 p0, Vec2 p1, Vec2 p2,
              std::vector<UiVertex>& out) {
    out.push_back(brush.At(placer, p0));
    out.push_back(brush.At(placer, p1));
    out.push_back(brush.At(placer, p2));
}

void Quad(const Brush& brush, const Placer& placer, const UiRect& q, std::vector<UiVertex>& out) {
    Vec2 tl{q.x, q.y}, tr{q.x + q.width, q.y}, bl{q.x, q.y + q.height}, br{q.x + q.width, q.y + q.height};
    Triangle(brush, placer, tl, bl, tr, out);
    Triangle(brush, placer, tr, bl, br, out);
}

// A clock sweep over `rect` from the top, `amount` of a full turn.
void Sweep(const Brush& brush, const Placer& placer, const UiRect& rect, float amount, bool anticlockwise,
           std::vector<UiVertex>& out) {
    Vec2 c{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
    float side = anticlockwise ? -1.0f : 1.0f;
    // Finds where a ray from the centre, at `angle` from the top, meets the border: the nearer of
    // the vertical and horizontal sides. For a 40 by 20 rectangle at angle 0, `ty` = 10 wins and
    // gives the middle of the top side. The 1e30 stands for a side the ray runs parallel to.
    auto edge = [&](float angle) {
        Vec2 d{std::sin(angle) * side, -std::cos(angle)};
        float tx = std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e30f;
        float ty = std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    float end = 2 * kPi * amount;
    // The sweep must stop at each corner it passes, or a triangle would cut straight across it. In
    // a square the corners lie at 45, 135, 225 and 315 degrees.
    float corner = std::atan2(hw, hh);
    const float corners[4] = {corner, kPi - corner, kPi + corner, 2 * kPi - corner};
    Vec2 previous = edge(0);
    for (float a : corners) {
        if (a >= end) break;
        Vec2 next = edge(a);
        Triangle(brush, placer, c, previous, next, out);
        previous = next;
    }
    // Closes the sweep at its end angle. Half a turn of a square gives three triangles, ending at
    // 45, 135 and 180 degrees. A clockwise sweep winds the opposite way to `Quad`, so a renderer
    // cannot cull by winding.
    Triangle(brush, placer, c, previous, edge(end), out);
}

}  // namespace

// A 50 by 50 picture in a 200 by 100 rectangle scales by min(4, 2) = 2 and sits centred, 50 in
// from the left. An unusable size returns `rect` as it is.
UiRect FitAspect(const UiRect& rect, Vec2 size) {
    if (size.x <= 0 || size.y <= 0 || rect.Empty()) return rect;
    float scale = std::min(rect.width / size.x, rect.height / size.y);
    float w = size.x * scale, h = size.y * scale;
    return {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
}

// Reads the enum as a three by three grid in row order, so its values must keep that order: 5 is
// column 2, row 1, the right edge at mid height.
Vec2 AlignIn(const UiRect& rect, Vec2 size, TextAlign align) {
    int column = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
    float x = rect.x + (rect.width - size.x) * 0.5f * static_cast<float>(column);
    float y = rect.y + (rect.height - size.y) * 0.5f * static_cast<float>(row);
    return {x, y};
}

void MeshSolidRect(const UiSolidRect& rect, float opacity, const UiViewport& viewport,
                   std::vector<UiVertex>& out) {
    if (rect.rect.Empty()) return;
    Placer placer(viewport, rect.rect, rect.rotation);
    Brush brush(rect.color, opacity, UiTexture::None, rect.rect, {});
    Quad(brush, placer, rect.rect, out);
}

void MeshImage(const UiImage& image, float opacity, Vec2 imagePixels, UiUv uv, UiTexture texture,
               const UiViewport& viewport, std::vector<UiVertex>& out) {
    if (image.rect.Empty()) return;
    UiRect shown = image.preserveAspect ? FitAspect(image.rect, imagePixels) : image.rect;
    // Turns about the full rectangle, whose centre `FitAspect` shares. The brush below likewise
    // spans all of `shown`, even when a fill draws part of it.
    Placer placer(viewport, image.rect, image.rotation);
    Brush brush(image.color, opacity, texture, shown, uv);
    float amount = Clamp01(image.fillAmount);
    switch (image.fill) {
        case UiFill::None:
            Quad(brush, placer, shown, out);
            break;
        case UiFill::Horizontal: {
            if (amount <= 0) return;
            UiRect part = shown;
            part.width = shown.width * amount;
            // Anchors the bar at the right end: x 10, width 200 and amount 0.25 give a 50-wide
            // part starting at 160.
            if (image.fillReversed) part.x = shown.x + shown.width - part.width;
            Quad(brush, placer, part, out);
            break;
        }
        case UiFill::Radial:
            if (amount <= 0) return;
            Sweep(brush, placer, shown, amount, image.fillReversed, out);
            break;
    }
}

void MeshText(const UiText& text, float opacity, Vec2 textSize, UiUv uv, const UiViewport& viewport,
              std::vector<UiVertex>& out) {
    if (textSize.x <= 0 || textSize.y <= 0) return;
    Placer placer(viewport, text.rect, text.rotation);
    Vec2 corner = AlignIn(text.rect, textSize, text.align);
    if (!placer.Rotated()) {
        // Land an upright run on whole window pixels so its glyphs stay sharp.
        Vec2 w = corner * viewport.scale + viewport.offset;
        Vec2 snapped{std::round(w.x), std::round(w.y)};
        // The rounding happens in window pixels, but `corner` is in reference units, so the shift
        // is divided by the scale. At scale 1.5 with no offset, 10.2 maps to 15.3, rounds to 15,
        // and the corner becomes 10.
        corner = corner + (snapped - w) * (1.0f / viewport.scale);
    }
    UiRect quad{corner.x, corner.y, textSize.x, textSize.y};
    // Emitted before the text so that the text covers it. The offset is applied before rotation
    // and therefore turns with the run.
    if (text.shadowColor.a > 0) {
        UiRect shadow = quad;
        shadow.x += text.shadowOffset.x;
        shadow.y += text.shadowOffset.y;
        Quad(Brush(text.shadowColor, opacity, UiTexture::TextAtlas, shadow, uv), placer, shadow, out);
    }
    Quad(Brush(text.color, opacity, UiTexture::TextAtlas, quad, uv), placer, quad, out);
}

}  // namespace ob
