// The unit primitives: documented sizes, outward winding, closed surfaces, and
// capsules that keep round ends when stretched.
#include "engine/render/primitive_mesh.h"

#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace ob {
namespace {

struct Extent {
    Vec3 min, max;
};

Extent Bounds(const PrimitiveMesh& mesh) {
    Extent e{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
    for (const MeshVertex& v : mesh.vertices) {
        e.min = {std::min(e.min.x, v.position.x), std::min(e.min.y, v.position.y),
                 std::min(e.min.z, v.position.z)};
        e.max = {std::max(e.max.x, v.position.x), std::max(e.max.y, v.position.y),
                 std::max(e.max.z, v.position.z)};
    }
    return e;
}

TEST(PrimitiveMesh, EveryKindHasItsDocumentedSizeAndWindsOutward) {
    struct Case {
        Primitive kind;
        Vec3 half;  // half extents
        bool closed;
    };
    const Case cases[] = {
        {Primitive::Box, {0.5f, 0.5f, 0.5f}, true},     {Primitive::Sphere, {0.5f, 0.5f, 0.5f}, true},
        {Primitive::Capsule, {0.5f, 1.0f, 0.5f}, true}, {Primitive::Cylinder, {0.5f, 1.0f, 0.5f}, true},
        {Primitive::Plane, {0.5f, 0.0f, 0.5f}, false},  {Primitive::Disc, {0.5f, 0.0f, 0.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.kind));
        PrimitiveMesh mesh = BuildPrimitiveMesh(c.kind);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        Extent e = Bounds(mesh);
        EXPECT_NEAR(e.max.x, c.half.x, 1e-4f);
        EXPECT_NEAR(e.min.x, -c.half.x, 1e-4f);
        EXPECT_NEAR(e.max.y, c.half.y, 1e-4f);
        EXPECT_NEAR(e.min.y, -c.half.y, 1e-4f);
        EXPECT_NEAR(e.max.z, c.half.z, 1e-2f);  // a ring need not have a vertex exactly on +z
        for (const MeshVertex& v : mesh.vertices)
            EXPECT_NEAR(v.normal.Length(), 1, 1e-4f);

        // Vertices that share a position are one point of the surface.
        std::map<std::tuple<long, long, long>, int> welded;
        std::vector<int> point(mesh.vertices.size());
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            const Vec3& p = mesh.vertices[i].position;
            auto key =
                std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
            point[i] = welded.emplace(key, static_cast<int>(welded.size())).first->second;
        }
        std::map<std::pair<int, int>, int> edges;
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const uint16_t t[3] = {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
            const MeshVertex &a = mesh.vertices[t[0]], &b = mesh.vertices[t[1]], &d = mesh.vertices[t[2]];
            Vec3 face = Cross(b.position - a.position, d.position - a.position);
            ASSERT_GT(face.Length(), 1e-7f) << "degenerate triangle at " << i;
            EXPECT_GT(Dot(face, a.normal + b.normal + d.normal), 0) << "inward triangle at " << i;
            for (int k = 0; k < 3; ++k)
                ++edges[{point[t[k]], point[t[(k + 1) % 3]]}];
        }
        if (c.closed) {
            // Closed and consistently wound: every edge is crossed once each way.
            for (const auto& [edge, count] : edges) {
                EXPECT_EQ(count, 1);
                auto reverse = edges.find({edge.second, edge.first});
                EXPECT_TRUE(reverse != edges.end() && reverse->second == 1) << "open edge";
            }
        }
    }
}

TEST(PrimitiveMesh, AStretchedCapsuleKeepsRoundEnds) {
    PrimitiveMesh mesh = BuildPrimitiveMesh(Primitive::Capsule);
    // A limb: 0.1 radius, 0.8 long overall.
    const float sx = 0.2f, sy = 0.4f;
    float top = -1e9f;
    for (const MeshVertex& v : mesh.vertices) {
        Vec3 p = StretchedCapsulePoint(v, sx, sy);
        top = std::max(top, p.y);
        // Every point of an end lies on a sphere of the end radius around the
        // end's centre; the middle lies on the cylinder.
        Vec3 centre{0, v.capSign * (sy - sx * 0.5f), 0};
        EXPECT_NEAR((p - centre).Length(), sx * 0.5f, 1e-4f);
    }
    EXPECT_NEAR(top, sy, 1e-4f);
}

TEST(PrimitiveMesh, ACapsuleShorterThanItsWidthBecomesABall) {
    PrimitiveMesh mesh = BuildPrimitiveMesh(Primitive::Capsule);
    for (const MeshVertex& v : mesh.vertices)
        EXPECT_NEAR(StretchedCapsulePoint(v, 1.0f, 0.2f).Length(), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace ob
