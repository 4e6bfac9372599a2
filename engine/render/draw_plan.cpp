/*
 * Sorts the contents of a frame into batches, each of which can be drawn in one call.
 * BuildDrawPlan drops invisible meshes, culls by bounding sphere and splits the rest into opaque
 * and transparent lists, which it sorts in different ways before merging neighbours into batches.
 * It then counts shadows, expands particle bursts and groups UI commands without reordering them.
 * Batches refer to ranges of the order lists, and those hold indices into the frame's meshes, so a
 * plan is meaningful only together with the frame it was built from.
 */
#include "engine/render/draw_plan.h"

#include <algorithm>
#include <cmath>

namespace ob {

namespace {

Vec3 Column(const Mat4& m, int c) {
    return {m(0, c), m(1, c), m(2, c)};
}

// The sign tells whether the upper 3x3 part mirrors: it is negative when an odd number of axes is
// flipped.
float Determinant3(const Mat4& m) {
    return Dot(Column(m, 0), Cross(Column(m, 1), Column(m, 2)));
}

// Distance along the view direction (larger is farther).
float ViewDepth(const Mat4& view, Vec3 p) {
    // View space looks down negative z, hence the minus: a point at view z -5 has depth 5.
    return -(view(2, 0) * p.x + view(2, 1) * p.y + view(2, 2) * p.z + view(2, 3));
}

// Half the extent of each unit shape, in its own units.
float UnitRadius(Primitive primitive) {
    // The values are rounded up so that the sphere never cuts into the shape. A cube of side 1 has
    // a half diagonal of 0.86603, stored as 0.8661.
    switch (primitive) {
        case Primitive::Box:
            return 0.8661f;
        case Primitive::Capsule:
            return 1.0f;
        case Primitive::Sphere:
            return 0.5f;
        case Primitive::Cylinder:
            return 1.1181f;
        case Primitive::Plane:
            return 0.7072f;
        case Primitive::Disc:
            return 0.5f;
    }
    return 1.0f;
}

// Opaque batches go flat, wide shapes first (ground, walls: few vertices, many
// pixels) and round ones last (fighters and props: many vertices, few pixels),
// so a renderer that shades while it takes more geometry gets the big areas
// going early.
constexpr Primitive kOpaqueOrder[kPrimitiveCount] = {Primitive::Plane,  Primitive::Box,
                                                     Primitive::Disc,   Primitive::Cylinder,
                                                     Primitive::Sphere, Primitive::Capsule};

// The inverse of kOpaqueOrder: BuildDrawPlan sorts by this rank and later indexes the table with
// it to get the primitive back.
uint32_t OpaqueRank(Primitive p) {
    for (uint32_t i = 0; i < kPrimitiveCount; ++i)
        if (kOpaqueOrder[i] == p) return i;
    return kPrimitiveCount;
}

bool Visible(const Color& c, float opacity) {
    return c.a * opacity > 0.0f;
}

}  // namespace

float InstanceBoundingRadius(const MeshInstance& instance) {
    const Mat4& m = instance.model;
    // The longest axis decides, so an unevenly scaled shape still fits: a box scaled by 1, 4, 1
    // gets 0.8661 * 4 = 3.4644. This relies on axes at right angles, since shear can stretch a
    // shape beyond its longest column.
    float scale = std::max({Column(m, 0).Length(), Column(m, 1).Length(), Column(m, 2).Length()});
    return UnitRadius(instance.primitive) * scale;
}

bool SphereInView(const Mat4& vp, Vec3 centre, float radius) {
    // Planes as row combinations of the clip matrix: w +- x, w +- y, w +- z.
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            float a = vp(3, 0) + sign * vp(axis, 0);
            float b = vp(3, 1) + sign * vp(axis, 1);
            float c = vp(3, 2) + sign * vp(axis, 2);
            float d = vp(3, 3) + sign * vp(axis, 3);
            float len = std::sqrt(a * a + b * b + c * c);
            // A plane without a normal has no side to test and would divide by zero below.
            if (len <= 0) continue;
            // The signed distance is positive inside. With radius 1, a centre 0.5 outside a plane
            // stays and one 1.5 outside is culled. A sphere near a corner may pass although it is
            // out of view, which costs a draw but loses nothing visible.
            if ((a * centre.x + b * centre.y + c * centre.z + d) / len < -radius) return false;
        }
    return true;
}

bool UiCommandVisible(const UiCommand& command) {
    // Written as a negation so that a NaN opacity is rejected too.
    if (!(command.opacity > 0)) return false;
    const UiRect* rect = nullptr;
    bool visible = false;
    if (const auto* r = std::get_if<UiSolidRect>(&command.item)) {
        rect = &r->rect;
        visible = Visible(r->color, command.opacity);
    } else if (const auto* image = std::get_if<UiImage>(&command.item)) {
        rect = &image->rect;
        visible =
            Visible(image->color, command.opacity) && (image->fill == UiFill::None || image->fillAmount > 0);
    } else if (const auto* text = std::get_if<UiText>(&command.item)) {
        // Text may overflow its rectangle, so only its own content decides.
        return !text->text.empty() && text->fontSize > 0 &&
               (Visible(text->color, command.opacity) || Visible(text->shadowColor, command.opacity)) &&
               (!command.clipped || !command.clip.Empty());
    }
    // An item of another kind leaves `rect` null and counts as invisible.
    if (rect == nullptr || rect->Empty() || !visible) return false;
    return !command.clipped || !command.clip.Empty();
}

void BuildDrawPlan(const RenderFrame& frame, const SpriteRegistry* sprites, DrawPlan& plan) {
    plan.opaqueOrder.clear();
    plan.transparentOrder.clear();
    plan.opaque.clear();
    plan.transparent.clear();
    plan.particles.clear();
    plan.ui.clear();
    plan.shadows = 0;
    plan.culled = 0;

    const RenderCamera& camera = frame.camera;
    Mat4 viewProjection = camera.projection * camera.view;
    // A mirroring view flips the winding of everything, so an instance ends up mirrored only when
    // exactly one of model and view mirrors.
    bool viewMirrored = Determinant3(camera.view) < 0;

    struct Keyed {
        uint32_t key;  // kind and winding, for grouping
        float depth;
        uint32_t index;
    };
    // Scratch kept between frames so a steady scene sorts without allocating.
    static thread_local std::vector<Keyed> opaque, transparent;
    // The scratch lists outlive the call, so entries of the previous frame must go first.
    opaque.clear();
    transparent.clear();
    for (uint32_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshInstance& m = frame.meshes[i];
        if (!Visible(m.color, m.opacity)) continue;
        Vec3 centre = Column(m.model, 3);
        if (!SphereInView(viewProjection, centre, InstanceBoundingRadius(m))) {
            ++plan.culled;
            continue;
        }
        bool mirrored = (Determinant3(m.model) < 0) != viewMirrored;
        float depth = ViewDepth(camera.view, centre);
        if (m.opacity * m.color.a < 1.0f)
            transparent.push_back({static_cast<uint32_t>(m.primitive) * 2 + (mirrored ? 1 : 0), depth, i});
        else
            opaque.push_back({OpaqueRank(m.primitive) * 2 + (mirrored ? 1 : 0), depth, i});
    }

    // Depth orders only within one key, and the index settles ties, so equal frames give equal
    // plans although std::sort is not stable.
    std::sort(opaque.begin(), opaque.end(), [](const Keyed& a, const Keyed& b) {
        if (a.key != b.key) return a.key < b.key;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.index < b.index;
    });
    // No real key has this value, so the first instance always opens a batch and `back()` below is
    // valid. Keys decode as rank and winding: a mirrored box has rank 1 and key 3, and 3 / 2 gives
    // Box again while the low bit gives mirrored.
    uint32_t lastKey = ~0u;
    for (const Keyed& k : opaque) {
        if (k.key != lastKey)
            plan.opaque.push_back({kOpaqueOrder[k.key / 2], (k.key & 1) != 0,
                                   static_cast<uint32_t>(plan.opaqueOrder.size()), 0});
        lastKey = k.key;
        plan.opaqueOrder.push_back(k.index);
        ++plan.opaque.back().count;
    }

    // Blending needs back to front across all kinds, so the key takes no part here. The stable
    // sort keeps frame order at equal depth.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Keyed& a, const Keyed& b) { return a.depth > b.depth; });
    for (const Keyed& k : transparent) {
        // Only neighbours merge: box, box, sphere, box makes three batches. These keys hold the
        // enum value itself, not the opaque rank, so they are decoded by a plain cast.
        if (plan.transparent.empty() || (static_cast<uint32_t>(plan.transparent.back().primitive) * 2 +
                                         (plan.transparent.back().mirrored ? 1 : 0)) != k.key)
            plan.transparent.push_back({static_cast<Primitive>(k.key / 2), (k.key & 1) != 0,
                                        static_cast<uint32_t>(plan.transparentOrder.size()), 0});
        plan.transparentOrder.push_back(k.index);
        ++plan.transparent.back().count;
    }

    for (const BlobShadow& s : frame.shadows)
        if (s.radius > 0 && s.strength > 0) ++plan.shadows;

    for (const ParticleBurst& b : frame.particles)
        ExpandBurst(b, plan.particles);

    const std::vector<UiCommand>& commands = frame.ui.Commands();
    for (uint32_t i = 0; i < commands.size(); ++i) {
        const UiCommand& c = commands[i];
        if (!UiCommandVisible(c)) continue;
        SpriteId own = kNoSprite;
        if (const auto* image = std::get_if<UiImage>(&c.item))
            if (sprites != nullptr && image->sprite != kNoSprite &&
                sprites->Image(image->sprite) != nullptr && !sprites->InAtlas(image->sprite))
                own = image->sprite;
        // The clip rectangles are compared only when clipping is on, so leftover values in
        // unclipped commands do not split a batch.
        bool same = !plan.ui.empty() && plan.ui.back().ownTexture == own &&
                    plan.ui.back().clipped == c.clipped && (!c.clipped || plan.ui.back().clip == c.clip);
        if (!same) plan.ui.push_back({i, 0, c.clipped, c.clip, own});
        // The range runs up to this command and includes skipped ones in between: with 0 and 2
        // visible and 1 hidden the count is 3. Whoever draws a batch must therefore test
        // UiCommandVisible again.
        plan.ui.back().commandCount = i + 1 - plan.ui.back().firstCommand;
    }
}

}  // namespace ob
