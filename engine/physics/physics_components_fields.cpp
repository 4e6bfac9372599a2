/*
 * Ties the names used in content data to the data members of the physics components, one
 * registration for each concrete component type. The three colliders share the fields of their
 * base through one helper, and each then chains on the fields of its own shape.
 */
#include "engine/core/component_registry.h"
#include "engine/physics/physics_components.h"

namespace ob {

void RegisterPhysicsComponents() {
    Register<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::mass)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("useGravity", &Rigidbody::useGravity)
        .field("freezeRotation", &Rigidbody::freezeRotation)
        .field("freezeRotationX", &Rigidbody::freezeRotationX)
        .field("freezeRotationY", &Rigidbody::freezeRotationY)
        .field("freezeRotationZ", &Rigidbody::freezeRotationZ)
        .field("freezePositionX", &Rigidbody::freezePositionX)
        .field("freezePositionY", &Rigidbody::freezePositionY)
        .field("freezePositionZ", &Rigidbody::freezePositionZ)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag);
    // Takes and returns the builder generically, since Register is called with a different
    // component type each time. Handing it back lets the shape's own fields follow.
    auto common = [](auto builder) {
        builder.field("center", &Collider::center)
            .field("isTrigger", &Collider::isTrigger)
            .field("friction", &Collider::friction)
            .field("bounciness", &Collider::bounciness);
        return builder;
    };
    common(Register<BoxCollider>("BoxCollider")).field("size", &BoxCollider::size);
    common(Register<CapsuleCollider>("CapsuleCollider"))
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height);
    common(Register<SphereCollider>("SphereCollider")).field("radius", &SphereCollider::radius);
}

}  // namespace ob
