#pragma once
// Physics as components: Rigidbody and the three colliders on game objects, and
// the PhysicsSystem that keeps one PhysicsWorld body per object in step with the
// scene.
//
// An object with a Rigidbody gets a dynamic (or kinematic) body made of the
// colliders on that same object; an object with colliders and no Rigidbody gets
// a static body. Bodies are (re)built before the next fixed step whenever a
// physics component on the object is enabled, disabled or changed, and removed
// when the object goes inactive or is destroyed.
//
// Every fixed step: transforms moved by code since the last step teleport their
// bodies; the world steps; dynamic bodies write their pose back to the transform;
// then contact begin and end events are delivered as OnCollisionEnter and
// OnCollisionExit to the enabled components of both objects (never from inside
// the solver, so handlers may create, destroy and move anything).
//
// Queries between steps see what code moved too: the system watches its
// objects' transforms and brings only the bodies that moved up to date.

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/world.h"

namespace ob {

class PhysicsSystem;

class Rigidbody : public Component {
  public:
    // Designer fields.
    float mass = 1;
    bool isKinematic = false;
    bool useGravity = true;
    bool freezeRotation = false;  // locks rotation about every axis
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    float drag = 0;
    float angularDrag = 0.05f;

    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 v);
    // Takes effect in the next fixed step (see ForceMode).
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void SetKinematic(bool kinematic);
    void SetUseGravity(bool gravity);
    void SetMass(float m);
    // The body behind this component, built now if it is due (null id when the
    // object is inactive or no PhysicsSystem runs).
    BodyId body() const;

    void OnEnable() override;
    void OnDisable() override;
};

// Base of the three collider shapes.
class Collider : public Component {
  public:
    Vec3 center{};
    bool isTrigger = false;
    float friction = 0.6f;
    float bounciness = 0;

    // The collider as the physics world sees it, in the object's frame, with the
    // object's scale baked in.
    virtual ColliderDesc Describe(Vec3 scale) const = 0;
    // The Rigidbody this collider's body belongs to, if any.
    Rigidbody* attachedRigidbody() const { return GetComponent<Rigidbody>(); }

    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider : public Collider {
  public:
    Vec3 size{1, 1, 1};
    ColliderDesc Describe(Vec3 scale) const override;
};

class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2;  // along y, caps included
    ColliderDesc Describe(Vec3 scale) const override;
};

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;
    ColliderDesc Describe(Vec3 scale) const override;
};

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
};

// Owns the physics world of a World (add it once: PhysicsSystem physics(world)).
class PhysicsSystem : public WorldSystem, private TransformWatcher {
  public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    PhysicsWorld& physics() { return *physics_; }
    static PhysicsSystem* Of(const World* world);

    // Queries on the scene, answered with the first enabled collider of each
    // object found, in creation order of the bodies.
    // `keep`, when given, rules colliders out before the exact shape test: a
    // cheap test of the caller's that spares the costly one.
    std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, uint32_t layerMask,
                                      const std::function<bool(const Collider&)>& keep = {});
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask);
    // Brings the bodies up to what moved, as a query does, and tells how far the
    // physics world has changed (PhysicsWorld::Changes): a query asked again
    // with the same arguments at the same count gets the same answer.
    uint64_t QueryState();

    // Marks an object's body for rebuilding before the next step.
    void MarkDirty(GameObject* object);
    // The object's body, built now if it is due.
    BodyId BodyOf(GameObject* object);
    // Drops an object's body now.
    void Remove(GameObject* object);
    // A physics world of its own holding a copy of every body as it is now: the
    // same colliders, settings, layers, poses and velocities, created in the same
    // order. Stepping it shows what the scene's bodies cost on their own, without
    // touching the scene's world.
    std::unique_ptr<PhysicsWorld> CopyBodies();

    void PhysicsStep(World& world, float dt) override;
    void OnObjectDestroyed(GameObject& object) override;

  private:
    struct Entry {
        Ref<GameObject> object;
        BodyId body;
        uint64_t version = 0;  // transform version last written or read
        uint64_t seq = 0;      // when the object joined: the order of the walks
        int layer = 0;         // the body's layer as last set
        bool dirty = true;
        bool queued = false;  // in moved_
    };
    static uint64_t Key(const GameObject* o);
    // The body an object's components describe now (none when it has no enabled
    // Rigidbody or collider).
    static std::optional<BodyDesc> Describe(GameObject& o);
    void Build(Entry& e);
    void SyncBefore(bool forQuery);
    // Brings one entry's body up to its object: built again, its layer, its pose.
    void SyncEntry(Entry& e, GameObject& o);
    // Only the entries that changed since the last sync, in the order of a walk.
    void SyncMoved();
    void Queue(uint64_t key, Entry& e);
    void TransformMoved(Transform& node, uint64_t tag) override;
    void SyncAfter();
    void Deliver();

    World& world_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unordered_map<uint64_t, Entry> entries_;
    // Entries in the order objects joined, for a stable walk.
    std::vector<std::pair<uint64_t, Entry*>> order_;
    uint64_t joined_ = 0;
    // Entries marked or moved since the last sync, by key.
    std::vector<uint64_t> moved_;
    // The transform the step is writing back: its own moves are no news.
    const Transform* writingBack_ = nullptr;
};

// Registers the physics components with the content loader.
void RegisterPhysicsComponents();

}  // namespace ob
