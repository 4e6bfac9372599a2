#pragma once
// Internal: turns collider records into Bullet shapes. Not part of the public
// physics API (it includes Bullet).

#include <memory>
#include <string>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/core/math.h"
#include "engine/physics/body.h"

namespace ob::physics {

// Bullet's default collision margin; boxes smaller than twice this get a
// smaller margin so their faces stay where the record puts them.
constexpr float kBoxMargin = 0.04f;

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// The shape of one body. The shape is built around the centre of mass `com`
// (in the body's frame), so Bullet's body frame is the body's frame moved by com.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> parts;  // children of a compound
    Vec3 com;
    bool empty = false;  // no colliders: moves, touches nothing
};

// Why a body record cannot be built, or an empty string when it can.
std::string CheckBodyDesc(const BodyDesc& desc);

// Builds the shape of a checked record: one collider becomes its primitive,
// centred on its own centre; several become a compound around their
// volume-weighted centre.
BuiltShape BuildShape(const std::vector<ColliderDesc>& colliders);

// Local inertia of a shape for a mass (a body without colliders gets the
// inertia of a ball of radius 0.5).
btVector3 LocalInertia(const BuiltShape& shape, float mass);

}  // namespace ob::physics
