#pragma once
// Internal: the state behind PhysicsWorld, shared by world.cpp (bodies and the
// step), contact.cpp (begin and end events) and query.cpp (rays and boxes).

#include <array>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/shapes.h"
#include "engine/physics/world.h"

namespace ob {

struct PhysicsWorld::Impl {
    struct Body {
        std::unique_ptr<btRigidBody> rb;  // null while the slot is free
        physics::BuiltShape shape;
        uint32_t generation = 0;
        uint64_t serial = 0;  // creation order, never reused
        uint64_t user = 0;
        int layer = 0;
        float mass = 1;  // kept while kinematic, for when it becomes dynamic again
        bool isStatic = false;
        bool kinematic = false;
        bool useGravity = true;
        bool enabled = true;
        bool trigger = false;
        Vec3 linearFactor{1, 1, 1};
        Vec3 angularFactor{1, 1, 1};
        // Queued by AddForce/AddTorque, applied as the next step starts.
        Vec3 impulse, velocityChange, angularImpulse, angularVelocityChange, angularAcceleration;
        Vec3 entryVelocity;  // linear velocity as the last step started
        // The pose last placed (creation, SetPose), read back exactly until a
        // step moves the body; Bullet's frame is offset by the centre of mass.
        Vec3 placedPosition;
        Quat placedRotation;
        bool placed = true;
        uint32_t inLayer = 0;  // its place in `inWorld[layer]` while in Bullet's world

        void ClearQueued() {
            impulse = velocityChange = angularImpulse = angularVelocityChange = angularAcceleration = {};
        }
        bool Live() const { return rb != nullptr; }
        bool Dynamic() const { return !isStatic && !kinematic; }
    };

    // One touching pair after a step; a is the body created first.
    struct Contact {
        uint64_t serialA = 0, serialB = 0;
        BodyId a, b;
        uint64_t userA = 0, userB = 0;
        int layerA = 0, layerB = 0;
        bool trigger = false;
        Vec3 point, normal;
        float depth = 0;  // signed distance of the deepest point (negative: penetrating)
        bool SamePair(const Contact& o) const { return serialA == o.serialA && serialB == o.serialB; }
        bool operator<(const Contact& o) const {
            if (serialA != o.serialA) return serialA < o.serialA;
            return serialB < o.serialB;
        }
    };

    // Decides which broadphase pairs get a narrow phase: the layer matrix (as
    // Bullet groups and masks), and at least one body that can be pushed, or a
    // trigger on a body that moves. Static and kinematic solids never pair.
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    };

    LayerMatrix layers;
    Vec3 gravity;
    PairFilter filter;  // outlives the broadphase that calls it

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    std::vector<Body> bodies;  // slot index = BodyId::index
    std::vector<uint32_t> freeSlots;
    uint64_t nextSerial = 1;
    size_t liveCount = 0;
    uint64_t changes = 0;  // see PhysicsWorld::Changes
    // The slots of the bodies in Bullet's world, by layer (in no set order), so a
    // ray against a layer or two that hold only a few bodies, like the street's,
    // can test those alone instead of walking the whole broadphase.
    std::array<std::vector<uint32_t>, kLayerCount> inWorld;

    std::vector<Contact> touching;  // sorted, after the last step
    std::vector<Contact> scratch;
    std::vector<ContactEvent> events;

    Impl(const LayerMatrix& matrix, Vec3 g);
    ~Impl();

    Body* Get(BodyId id) {
        if (id.generation == 0 || id.index >= bodies.size()) return nullptr;
        Body& b = bodies[id.index];
        return b.Live() && b.generation == id.generation ? &b : nullptr;
    }
    const Body* Get(BodyId id) const { return const_cast<Impl*>(this)->Get(id); }
    BodyId IdOf(uint32_t slot) const { return {slot, bodies[slot].generation}; }

    // Bullet frame of a body (its centre of mass) from the body's origin pose.
    static btTransform ToBullet(const Body& b, Vec3 position, Quat rotation);
    static Vec3 OriginOf(const Body& b);
    static Quat RotationOf(const Body& b);

    // Into and out of the Bullet world; flags and mass must be final before Add.
    void Add(Body& b);
    void Remove(Body& b);
    void ApplyMassAndGravity(Body& b);
    void ApplyFlags(Body& b);

    // Rebuilds `touching` from Bullet's manifolds and appends the differences
    // to `events` (contact.cpp).
    void UpdateContacts();
};

}  // namespace ob
