/*
 * Turns checked collider records into Bullet shapes, with the mass properties that go with them. A
 * record goes through CheckBodyDesc first, because the builders below do no checking of their own.
 * BuildShape then picks the centre of mass and lays the shape out around it, and LocalInertia
 * works on that result. The caller keeps the whole BuiltShape alive for as long as Bullet uses it.
 */
#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/layers.h"

namespace ob::physics {

namespace {

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Serves as the weight of a collider when several share one body, as if all had the same density.
float Volume(const ColliderDesc& c) {
    switch (c.kind) {
        case ShapeKind::Box:
            return c.size.x * c.size.y * c.size.z;
        case ShapeKind::Sphere:
            return 4.0f / 3.0f * kPi * c.radius * c.radius * c.radius;
        case ShapeKind::Capsule: {
            // Height includes both caps, so radius 0.5 and height 2 leave a cylinder of 1 and a
            // volume of about 0.785 + 0.524 = 1.309. A height below the diameter counts as a ball.
            float cylinder = std::max(0.0f, c.height - 2 * c.radius);
            return kPi * c.radius * c.radius * cylinder + 4.0f / 3.0f * kPi * c.radius * c.radius * c.radius;
        }
    }
    return 0;
}

std::unique_ptr<btCollisionShape> MakePrimitive(const ColliderDesc& c) {
    switch (c.kind) {
        case ShapeKind::Box: {
            btVector3 half = ToBt(c.size * 0.5f);
            auto box = std::make_unique<btBoxShape>(half);
            float smallest = std::min({half.x(), half.y(), half.z()});
            // A box 0.02 thick has a half extent of 0.01 and so gets a margin of 0.01; from 0.08
            // up the full 0.04 applies.
            box->setMargin(std::min(kBoxMargin, smallest));
            return box;
        }
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(c.radius);
        case ShapeKind::Capsule:
            // Bullet's capsule height is the straight part between the caps.
            return std::make_unique<btCapsuleShape>(c.radius, std::max(0.0f, c.height - 2 * c.radius));
    }
    return nullptr;
}

}  // namespace

// Returns the first problem found. Zero box sizes, short capsules and an empty collider list all
// pass, and BuildShape copes with each of them.
std::string CheckBodyDesc(const BodyDesc& desc) {
    if (!IsValidLayer(desc.layer)) return "layer " + std::to_string(desc.layer) + " is outside 0..31";
    if (!Finite(desc.position) || !Finite(desc.rotation)) return "its pose is not finite";
    if (!std::isfinite(desc.linearDamping) || !std::isfinite(desc.angularDamping) || desc.linearDamping < 0 ||
        desc.angularDamping < 0)
        return "its damping is negative or not finite";
    for (size_t i = 0; i < desc.colliders.size(); ++i) {
        const ColliderDesc& c = desc.colliders[i];
        std::string which = "collider " + std::to_string(i);
        if (!Finite(c.center)) return which + " has a centre that is not finite";
        if (!std::isfinite(c.friction) || !std::isfinite(c.bounciness) || c.friction < 0 || c.bounciness < 0)
            return which + " has a negative or non-finite friction or bounciness";
        switch (c.kind) {
            case ShapeKind::Box:
                if (!Finite(c.size) || c.size.x < 0 || c.size.y < 0 || c.size.z < 0)
                    return which + " is a box with a negative or non-finite size";
                break;
            case ShapeKind::Sphere:
            case ShapeKind::Capsule:
                if (!std::isfinite(c.radius) || !(c.radius > 0)) return which + " needs a radius above 0";
                if (c.kind == ShapeKind::Capsule && (!std::isfinite(c.height) || c.height < 0))
                    return which + " is a capsule with a negative or non-finite height";
                break;
        }
        // A Bullet body answers contacts or not as a whole.
        if (c.trigger != desc.colliders[0].trigger) return "it mixes trigger and solid colliders";
    }
    return {};
}

BuiltShape BuildShape(const std::vector<ColliderDesc>& colliders) {
    BuiltShape out;
    if (colliders.empty()) {
        out.shape = std::make_unique<btEmptyShape>();
        out.empty = true;
        return out;
    }
    if (colliders.size() == 1) {
        out.shape = MakePrimitive(colliders[0]);
        out.com = colliders[0].center;
        return out;
    }
    float total = 0;
    Vec3 weighted;
    Vec3 plain;
    for (const ColliderDesc& c : colliders) {
        float v = Volume(c);
        total += v;
        weighted += c.center * v;
        plain += c.center;
    }
    // Volumes 1 at x = 0 and 3 at x = 4 give 12 / 4 = 3, so the children sit at -3 and +1. Flat
    // boxes can add up to no volume, and the plain mean then avoids dividing by zero.
    out.com = total > 0 ? weighted / total : plain / static_cast<float>(colliders.size());
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(colliders.size()));
    for (const ColliderDesc& c : colliders) {
        std::unique_ptr<btCollisionShape> part = MakePrimitive(c);
        btTransform local;
        local.setIdentity();
        local.setOrigin(ToBt(c.center - out.com));
        // The compound keeps only a raw pointer to its child, so ownership goes to out.parts.
        compound->addChildShape(local, part.get());
        out.parts.push_back(std::move(part));
    }
    out.shape = std::move(compound);
    return out;
}

btVector3 LocalInertia(const BuiltShape& shape, float mass) {
    if (shape.empty) {
        // This is 2/5 m r² with r² = 0.25: a mass of 2 gives 0.2 on each axis.
        float i = 0.4f * mass * 0.25f;
        return {i, i, i};
    }
    btVector3 inertia(0, 0, 0);
    shape.shape->calculateLocalInertia(mass, inertia);
    return inertia;
}

}  // namespace ob::physics
