#pragma once
// The physics world: rigid bodies, layers, forces, contact events and queries on
// Bullet, independent of the object model (components wrap it).
//
// One Step(dt) is one fixed physics step. Contact begin and end events are not
// callbacks: Step compares the body pairs whose contact manifolds hold points
// with those of the step before, and leaves the differences in Contacts() for the
// caller to deliver after the step. Nothing of ours runs inside Bullet's solver,
// so the caller may create, destroy and change bodies while it walks the events.
//
// Deterministic: single-threaded Bullet, no sleeping, no randomness; the same
// sequence of calls gives bit-identical poses and events.
//
// Stale ids (destroyed bodies) are ignored by every call: getters return zero
// values, setters do nothing. Check Valid() where an id may have gone stale.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/body.h"
#include "engine/physics/layers.h"

namespace ob {

enum class ContactKind { Begin, End };

// One change in the set of touching pairs, from the last Step. A trigger contact
// (either body a trigger) is reported the same way, with `trigger` set.
struct ContactEvent {
    ContactKind kind = ContactKind::Begin;
    BodyId a, b;  // a was created before b
    uint64_t userA = 0, userB = 0;
    int layerA = 0, layerB = 0;
    bool trigger = false;
    // Begin: length of the difference of the two bodies' velocities as they
    // entered the step that made the contact (the impact speed). End: the same
    // after the step, or 0 when either body no longer exists.
    float relativeSpeed = 0;
    Vec3 point;   // deepest contact point (End: the last one seen)
    Vec3 normal;  // unit, from b toward a: the direction that pushes a off b

    // The other body of the pair, seen from `self`.
    BodyId Other(BodyId self) const { return self == a ? b : a; }
    int OtherLayer(BodyId self) const { return self == a ? layerB : layerA; }
};

struct RayHit {
    Vec3 point;
    Vec3 normal;     // unit, the surface normal at the hit
    float distance;  // from the ray's origin
    BodyId body;
};

class PhysicsWorld {
  public:
    explicit PhysicsWorld(const LayerMatrix& layers, Vec3 gravity = {0, -9.81f, 0});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Bodies. CreateBody fails (null id, reason in the log) for a layer outside
    // 0..31, non-finite values, negative sizes, or colliders that mix triggers
    // and solid shapes. A dynamic body's mass below 1e-4 (or not finite) is
    // raised to 1e-4 with a warning, so no push ever divides by zero.
    BodyId CreateBody(const BodyDesc& desc);
    // Removes the body at once. Its open contacts end in the next Step's events
    // (with ids that are no longer valid; userA/userB still tell whose they were).
    void DestroyBody(BodyId id);
    bool Valid(BodyId id) const;
    size_t BodyCount() const;
    // Grows with every change that can change what a query finds: a body added or
    // removed, any of its settings changed, a pose placed, a step. Velocities and
    // forces leave it alone. The same query asked twice with no growth in
    // between gets the same answer.
    uint64_t Changes() const;

    // Teleports the body's origin: queries see it at once, the next step starts
    // from it (nothing between the old and new pose is swept, overlaps it lands
    // in are pushed apart by that step), and contacts are re-evaluated by that
    // step. A dynamic body keeps its velocity. Works on every kind of body.
    void SetPose(BodyId id, Vec3 position, Quat rotation);
    // The origin's pose: exactly what was placed until a step moves the body.
    Vec3 Position(BodyId id) const;
    Quat Rotation(BodyId id) const;

    // Velocities of dynamic bodies (kinematic and static ones read 0 and ignore
    // the setters). Locked axes stay at zero.
    Vec3 Velocity(BodyId id) const;
    void SetVelocity(BodyId id, Vec3 velocity);
    Vec3 AngularVelocity(BodyId id) const;  // radians per second, world axes
    void SetAngularVelocity(BodyId id, Vec3 radiansPerSecond);
    // Pushes at the centre of mass (see ForceMode). Dynamic, enabled bodies only.
    void AddForce(BodyId id, Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(BodyId id, Vec3 torque, ForceMode mode = ForceMode::Force);

    // Changing kinematic, layer or enabled takes the body out of Bullet and puts
    // it back; touching pairs that still touch after the next step stay open (no
    // end and begin). A body that becomes dynamic starts at rest.
    void SetKinematic(BodyId id, bool kinematic);  // static bodies stay static
    void SetMass(BodyId id, float mass);
    void SetUseGravity(BodyId id, bool useGravity);
    void SetLayer(BodyId id, int layer);  // 0..31; others are refused with a log error
    void SetEnabled(BodyId id, bool enabled);

    bool IsKinematic(BodyId id) const;
    bool IsStatic(BodyId id) const;
    bool IsEnabled(BodyId id) const;
    bool UsesGravity(BodyId id) const;
    float Mass(BodyId id) const;
    int Layer(BodyId id) const;
    uint64_t User(BodyId id) const;

    Vec3 Gravity() const;
    void SetGravity(Vec3 gravity);

    // One fixed step (the game uses 0.02 s): impulses and velocity changes queued
    // since the last step are applied, forces integrate over dt, then Contacts()
    // is refilled. A dt that is not above 0 simulates nothing and leaves no events.
    void Step(float dt);
    // Begin and end events of the last Step, sorted by pair (the creation order of
    // a, then of b). Unchanged until the next Step.
    const std::vector<ContactEvent>& Contacts() const;
    // Number of body pairs touching after the last Step.
    size_t TouchingPairCount() const;

    // Every enabled body with a collider that overlaps the box (exact shape test,
    // touching counts), on a layer in `layerMask`, once each, in creation order.
    // The sign of the half extents is ignored. Triggers are found unless
    // `hitTriggers` is false.
    // `keep`, when given, is asked about each body (by its user value) whose
    // bounds reach the box, before the exact test: a body it refuses is not
    // tested and not found.
    std::vector<BodyId> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, uint32_t layerMask,
                                   bool hitTriggers = true,
                                   const std::function<bool(uint64_t user)>& keep = {}) const;
    // The closest hit within maxDistance on a layer in `layerMask`. A ray that
    // starts inside a collider does not hit that collider. A zero direction or a
    // distance that is not above 0 hits nothing.
    std::optional<RayHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                  bool hitTriggers = true) const;

    const LayerMatrix& Layers() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ob
