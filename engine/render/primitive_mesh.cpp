#include "engine/render/primitive_mesh.h"

#include <cmath>

namespace ob {

namespace {

constexpr int kSegments = 8;      // around the y axis
constexpr int kSphereRings = 6;   // pole to pole
constexpr int kCapsuleRings = 2;  // pole to equator, per end
constexpr int kDiscSegments = 24;

uint16_t AddVertex(PrimitiveMesh& mesh, Vec3 position, Vec3 normal, float capSign = 0) {
    mesh.vertices.push_back({position, normal.Normalized(), capSign});
    return static_cast<uint16_t>(mesh.vertices.size() - 1);
}

void AddTriangle(PrimitiveMesh& mesh, uint16_t a, uint16_t b, uint16_t c) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Every generator only emits triangles; this turns each one so it winds
// anticlockwise around its vertices' outward normals.
void Orient(PrimitiveMesh& mesh) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        Vec3 face = Cross(b.position - a.position, c.position - a.position);
        if (Dot(face, a.normal + b.normal + c.normal) < 0)
            std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    }
}

// A grid of rows x columns vertices (columns wrap around) joined by quads.
void JoinRows(PrimitiveMesh& mesh, uint16_t first, int rows, int columns) {
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < columns; ++s) {
            auto at = [&](int row, int col) {
                return static_cast<uint16_t>(first + row * columns + (col % columns));
            };
            uint16_t a = at(r, s), b = at(r, s + 1), c = at(r + 1, s), d = at(r + 1, s + 1);
            // Skip the triangles that collapse at a pole.
            if (mesh.vertices[a].position != mesh.vertices[b].position) AddTriangle(mesh, a, c, b);
            if (mesh.vertices[c].position != mesh.vertices[d].position) AddTriangle(mesh, b, c, d);
        }
}

Vec3 Around(float phi, float radius, float y) {
    return {std::cos(phi) * radius, y, std::sin(phi) * radius};
}

PrimitiveMesh Box() {
    PrimitiveMesh mesh;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (Vec3 n : normals) {
        // Two axes spanning the face.
        Vec3 u = std::abs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        Vec3 v = Cross(n, u);
        uint16_t first = static_cast<uint16_t>(mesh.vertices.size());
        for (int i = 0; i < 4; ++i) {
            float su = (i == 1 || i == 2) ? 0.5f : -0.5f, sv = (i >= 2) ? 0.5f : -0.5f;
            AddVertex(mesh, n * 0.5f + u * su + v * sv, n);
        }
        AddTriangle(mesh, first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2));
        AddTriangle(mesh, first, static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 3));
    }
    return mesh;
}

// Rings of `kSegments` vertices between one vertex at each pole, joined by
// fans at the poles and quads between rings. `ring(i)` gives ring i's latitude
// (0 at the top pole .. rings at the bottom one) and capsule end sign.
template <class Ring>
PrimitiveMesh Revolve(int rings, Ring ring) {
    PrimitiveMesh mesh;
    auto [topN, topPos, topSign] = ring(0);
    uint16_t top = AddVertex(mesh, topPos, topN, topSign);
    for (int r = 1; r < rings; ++r) {
        auto [axisN, unused, sign] = ring(r);
        (void)unused;
        for (int s = 0; s < kSegments; ++s) {
            float phi = 2 * kPi * static_cast<float>(s) / kSegments;
            Vec3 n = Around(phi, std::sqrt(std::max(0.0f, 1 - axisN.y * axisN.y)), axisN.y);
            AddVertex(mesh, n * 0.5f + Vec3{0, sign * 0.5f, 0}, n, sign);
        }
    }
    auto [bottomN, bottomPos, bottomSign] = ring(rings);
    uint16_t bottom = AddVertex(mesh, bottomPos, bottomN, bottomSign);
    auto at = [&](int r, int s) { return static_cast<uint16_t>(1 + (r - 1) * kSegments + (s % kSegments)); };
    for (int s = 0; s < kSegments; ++s) {
        AddTriangle(mesh, top, at(1, s), at(1, s + 1));
        AddTriangle(mesh, bottom, at(rings - 1, s), at(rings - 1, s + 1));
    }
    for (int r = 1; r + 1 < rings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            AddTriangle(mesh, at(r, s), at(r + 1, s), at(r, s + 1));
            AddTriangle(mesh, at(r, s + 1), at(r + 1, s), at(r + 1, s + 1));
        }
    return mesh;
}

struct RingPoint {
    Vec3 normal;    // only its y matters for rings
    Vec3 position;  // used for the poles
    float sign;
};

PrimitiveMesh Sphere() {
    return Revolve(kSphereRings, [](int r) {
        float y = r == 0              ? 1.0f
                  : r == kSphereRings ? -1.0f
                                      : std::cos(kPi * static_cast<float>(r) / kSphereRings);
        return RingPoint{{0, y, 0}, {0, y * 0.5f, 0}, 0.0f};
    });
}

// Upper end from its pole to the equator, then the lower end from its equator
// to its pole; the band between the two equators is the straight middle.
PrimitiveMesh Capsule() {
    return Revolve(2 * kCapsuleRings + 1, [](int r) {
        float sign = r <= kCapsuleRings ? 1.0f : -1.0f;
        int latitude = r <= kCapsuleRings ? r : r - 1;  // both equator rings sit at latitude 90 degrees
        float y = latitude == 0 ? 1.0f
                  : latitude == 2 * kCapsuleRings
                      ? -1.0f
                      : (latitude == kCapsuleRings
                             ? 0.0f
                             : std::cos(kPi * static_cast<float>(latitude) / (2 * kCapsuleRings)));
        return RingPoint{{0, y, 0}, {0, y * 0.5f + sign * 0.5f, 0}, sign};
    });
}

PrimitiveMesh Cylinder() {
    PrimitiveMesh mesh;
    for (int row = 0; row < 2; ++row)
        for (int s = 0; s < kSegments; ++s) {
            float phi = 2 * kPi * static_cast<float>(s) / kSegments;
            AddVertex(mesh, Around(phi, 0.5f, row == 0 ? 1.0f : -1.0f), Around(phi, 1, 0));
        }
    JoinRows(mesh, 0, 2, kSegments);
    for (float y : {1.0f, -1.0f}) {
        uint16_t centre = AddVertex(mesh, {0, y, 0}, {0, y, 0});
        for (int s = 0; s < kSegments; ++s)
            AddVertex(mesh, Around(2 * kPi * static_cast<float>(s) / kSegments, 0.5f, y), {0, y, 0});
        for (int s = 0; s < kSegments; ++s)
            AddTriangle(mesh, centre, static_cast<uint16_t>(centre + 1 + s),
                        static_cast<uint16_t>(centre + 1 + (s + 1) % kSegments));
    }
    return mesh;
}

PrimitiveMesh Plane() {
    PrimitiveMesh mesh;
    AddVertex(mesh, {-0.5f, 0, -0.5f}, {0, 1, 0});
    AddVertex(mesh, {0.5f, 0, -0.5f}, {0, 1, 0});
    AddVertex(mesh, {0.5f, 0, 0.5f}, {0, 1, 0});
    AddVertex(mesh, {-0.5f, 0, 0.5f}, {0, 1, 0});
    AddTriangle(mesh, 0, 1, 2);
    AddTriangle(mesh, 0, 2, 3);
    return mesh;
}

PrimitiveMesh Disc() {
    PrimitiveMesh mesh;
    uint16_t centre = AddVertex(mesh, {0, 0, 0}, {0, 1, 0});
    for (int s = 0; s < kDiscSegments; ++s)
        AddVertex(mesh, Around(2 * kPi * static_cast<float>(s) / kDiscSegments, 0.5f, 0), {0, 1, 0});
    for (int s = 0; s < kDiscSegments; ++s)
        AddTriangle(mesh, centre, static_cast<uint16_t>(1 + s),
                    static_cast<uint16_t>(1 + (s + 1) % kDiscSegments));
    return mesh;
}

}  // namespace

PrimitiveMesh BuildPrimitiveMesh(Primitive primitive) {
    PrimitiveMesh mesh;
    switch (primitive) {
        case Primitive::Box:
            mesh = Box();
            break;
        case Primitive::Capsule:
            mesh = Capsule();
            break;
        case Primitive::Sphere:
            mesh = Sphere();
            break;
        case Primitive::Cylinder:
            mesh = Cylinder();
            break;
        case Primitive::Plane:
            mesh = Plane();
            break;
        case Primitive::Disc:
            mesh = Disc();
            break;
    }
    Orient(mesh);
    return mesh;
}

Vec3 StretchedCapsulePoint(const MeshVertex& vertex, float sx, float sy) {
    // In the capsule's own units (before scaling) the ends are squashed by sx/sy
    // so that after scaling they come out round.
    float endY = 0.5f * sx / std::max(sy, 1e-6f);
    float middle = std::max(0.0f, 1.0f - endY);
    Vec3 n = vertex.normal;
    Vec3 local{n.x * 0.5f, n.y * endY + vertex.capSign * middle, n.z * 0.5f};
    return {local.x * sx, local.y * sy, local.z * sx};
}

}  // namespace ob
