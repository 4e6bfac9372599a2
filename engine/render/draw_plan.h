#pragma once
// How a RenderFrame turns into draw calls, decided once for every back end: the
// OpenGL renderer issues exactly these batches and the null renderer counts them,
// so both report the same draw calls for the same frame.
//
// Passes, in order:
// 1. opaque meshes: one batch per primitive kind (a second one for instances
//    whose model matrix mirrors them, since their triangles wind the other way),
//    instances outside the view culled, near ones first inside a batch; kinds in
//    the order Plane, Box, Disc, Cylinder, Sphere, Capsule (wide flat shapes
//    before round detailed ones);
// 2. blob shadows: one batch;
// 3. transparent meshes: sorted back to front, consecutive instances of one kind
//    merged into a batch;
// 4. particle sprites: one batch;
// 5. UI: in list order, a new batch whenever the clip rectangle changes or an
//    image larger than the atlas (its own texture) starts or ends.

#include <cstdint>
#include <vector>

#include "engine/render/particles.h"
#include "engine/render/render_frame.h"
#include "engine/render/sprites.h"

namespace ob {

struct MeshBatch {
    Primitive primitive = Primitive::Box;
    bool mirrored = false;  // triangles wind clockwise on screen
    uint32_t first = 0;     // range in DrawPlan::opaqueOrder or transparentOrder
    uint32_t count = 0;
};

struct UiBatch {
    uint32_t firstCommand = 0;  // range of UiDrawList::Commands()
    uint32_t commandCount = 0;
    bool clipped = false;
    UiRect clip{};
    SpriteId ownTexture = kNoSprite;  // a sprite with its own texture, or the shared atlases
};

struct DrawPlan {
    std::vector<uint32_t> opaqueOrder{};  // indices into RenderFrame::meshes
    std::vector<uint32_t> transparentOrder{};
    std::vector<MeshBatch> opaque{};
    std::vector<MeshBatch> transparent{};
    int shadows = 0;  // shadows with a visible strength and radius
    std::vector<ParticleSprite> particles{};
    std::vector<UiBatch> ui{};
    int culled = 0;

    int DrawCalls() const {
        return static_cast<int>(opaque.size() + transparent.size() + ui.size()) + (shadows > 0 ? 1 : 0) +
               (particles.empty() ? 0 : 1);
    }
};

// Fills `plan` from `frame` (reusing its storage). `sprites` tells which images
// have a texture of their own; without it every sprite counts as in the atlas.
void BuildDrawPlan(const RenderFrame& frame, const SpriteRegistry* sprites, DrawPlan& plan);

// Whether a UI command leaves any mark (visible colour, some size, not clipped
// away, text not empty). Commands that do not are skipped by every back end.
bool UiCommandVisible(const UiCommand& command);

// The frustum test used for culling: a sphere against the six planes of
// projection * view.
bool SphereInView(const Mat4& viewProjection, Vec3 centre, float radius);

// The radius of a sphere around an instance's shape, from its model matrix.
float InstanceBoundingRadius(const MeshInstance& instance);

}  // namespace ob
