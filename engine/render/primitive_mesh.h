#pragma once
// Triangle meshes of the unit primitives (sizes as documented on Primitive), for
// any back end to upload once. Triangles wind anticlockwise seen from outside.

#include <cstdint>
#include <vector>

#include "engine/render/render_frame.h"

namespace ob {

struct MeshVertex {
    Vec3 position{};  // at scale 1
    Vec3 normal{};    // unit length
    // Capsules only: +1 for the upper half, -1 for the lower one. A renderer
    // rebuilds a stretched capsule from `normal` and this sign so that its ends
    // stay round: position = (n.x r, n.y r + sign h, n.z r) with r the end radius.
    float capSign = 0;
};

struct PrimitiveMesh {
    std::vector<MeshVertex> vertices{};
    std::vector<uint16_t> indices{};  // triangle list
};

PrimitiveMesh BuildPrimitiveMesh(Primitive primitive);

// A capsule vertex once the capsule has been scaled by (sx, sy) (x and z alike):
// what the renderer's vertex stage computes. End radius 0.5 sx, total height 2 sy
// (never less than the diameter).
Vec3 StretchedCapsulePoint(const MeshVertex& vertex, float sx, float sy);

}  // namespace ob
