#pragma once
// What a physics body is made of: its colliders and its rigid-body settings, as
// plain records with their defaults in one place, and the id that names a body.
// A body is one Bullet rigid body; its colliders are fixed at creation (several
// colliders make a compound shape). Sizes are in world units: callers bake the
// object's scale into them.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace ob {

enum class ShapeKind { Box, Capsule, Sphere };

// How AddForce and AddTorque change a body's motion over the next Step(dt):
//   Force          accumulates; velocity changes by force x dt / mass
//   Acceleration   accumulates; velocity changes by value x dt (mass ignored)
//   Impulse        velocity changes by impulse / mass
//   VelocityChange velocity changes by the value itself
// All four take effect in the next Step, so reading the velocity right after the
// call still gives the old value, and SetVelocity before the step does not cancel
// them. Torques use the inertia tensor in place of the mass.
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

struct ColliderDesc {
    ShapeKind kind = ShapeKind::Box;
    Vec3 center;              // in the body's frame
    Vec3 size{1, 1, 1};       // box: full extents
    float radius = 0.5f;      // capsule, sphere
    float height = 2.0f;      // capsule: full height along y, caps included
    bool trigger = false;     // reports contacts, never pushes
    float friction = 0.6f;    // combined with the other body's by averaging
    float bounciness = 0.0f;  // combined by averaging; impacts slower than 2 m/s never bounce
};

// A body takes its friction and bounciness from its first collider, and answers
// contacts as a whole: its colliders are all triggers or all solid.
struct BodyDesc {
    std::vector<ColliderDesc> colliders;  // empty: a body that moves but touches nothing
    float mass = 1.0f;                    // dynamic bodies; must be above 0
    bool isStatic = false;                // street geometry: never moves by itself
    bool kinematic = false;               // moved only by SetPose; pushes dynamic bodies
    bool useGravity = true;
    bool enabled = true;  // a disabled body is out of the simulation and queries
    bool lockRotX = false, lockRotY = false, lockRotZ = false;  // world axes
    bool lockPosX = false, lockPosY = false, lockPosZ = false;  // world axes
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    int layer = 0;  // 0..31
    Vec3 position;  // of the body's origin (not its centre of mass)
    Quat rotation;
    uint64_t user = 0;  // the caller's owner id, handed back in contacts
};

// Names a body. Stale once the body is destroyed: its slot's generation moves on,
// so a reused slot never answers to an old id. The default id is null.
struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a body
    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const BodyId&) const = default;
};

}  // namespace ob

template <>
struct std::hash<ob::BodyId> {
    size_t operator()(const ob::BodyId& id) const noexcept {
        return std::hash<uint64_t>()((uint64_t(id.generation) << 32) | id.index);
    }
};
