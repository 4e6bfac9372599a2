/*
 * Runs the simulation on a Bullet world and hides it behind body ids. Each body lives in a
 * numbered slot holding its settings, its shape and its Bullet body; the slot number is also the
 * Bullet body's user index, which leads from a Bullet result back to the record. Setters look the
 * id up, do nothing when it finds no body, and push the changed settings into Bullet. Impulses and
 * velocity changes wait in the record until Step applies them, runs Bullet once and refreshes
 * bounds and contacts. A change counter rises with whatever may alter the answer to a query.
 */
#include "engine/physics/world.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/world_impl.h"

namespace ob {

using physics::FromBt;
using physics::ToBt;

namespace {

constexpr float kMinMass = 1e-4f;
// Impacts slower than this never bounce, so resting bodies stay at rest.
constexpr float kBounceThreshold = 2.0f;

// Friction and bounciness of a pair are the averages of the two bodies' values.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The comparison also fails for NaN, so zero, negative and non-finite masses all end up at the
// minimum. A mass of zero must not get through, as Bullet takes it to mean an immovable body.
float CheckedMass(float mass) {
    if (std::isfinite(mass) && mass >= kMinMass) return mass;
    Log::Warning("physics: mass " + std::to_string(mass) + " raised to " + std::to_string(kMinMass));
    return kMinMass;
}

}  // namespace

// ---------------------------------------------------------------------------
// Impl

bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                             btBroadphaseProxy* p1) const {
    // Both layers must accept each other. After that, a pair with a dynamic body always passes and
    // two static bodies never do. What remains has at least one kinematic body and no dynamic one:
    // nothing could be pushed there, so it passes only if one side is a trigger, which still has
    // to notice the overlap.
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
    if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (!o0->isStaticOrKinematicObject() || !o1->isStaticOrKinematicObject()) return true;
    if (o0->isStaticObject() && o1->isStaticObject()) return false;
    return !o0->hasContactResponse() || !o1->hasContactResponse();
}

PhysicsWorld::Impl::Impl(const LayerMatrix& matrix, Vec3 g) : layers(matrix), gravity(g) {
    // Process-wide in Bullet; every world of ours wants the same rule.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      config.get());
    world->setGravity(btVector3(0, 0, 0));  // gravity is per body (useGravity)
    world->getPairCache()->setOverlapFilterCallback(&filter);
    // Bounds of moving bodies are refreshed every step; static ones when moved.
    world->setForceUpdateAllAabbs(false);
    world->getSolverInfo().m_restitutionVelocityThreshold = kBounceThreshold;
}

// The Bullet world holds raw pointers to the bodies, so they leave it before they are freed.
// Disabled bodies are already out of it.
PhysicsWorld::Impl::~Impl() {
    for (Body& b : bodies) {
        if (b.Live() && b.enabled) world->removeRigidBody(b.rb.get());
    }
    bodies.clear();
}

// Bullet's origin is the centre of mass, not the object's origin. With com (0, 1, 0), position (5,
// 0, 0) and a half turn about z, the offset turns to (0, -1, 0) and Bullet gets (5, -1, 0).
// OriginOf subtracts the same turned offset to come back to (5, 0, 0).
btTransform PhysicsWorld::Impl::ToBullet(const Body& b, Vec3 position, Quat rotation) {
    Quat r = rotation.Normalized();
    btTransform t;
    t.setRotation(ToBt(r));
    t.setOrigin(ToBt(position + r * b.shape.com));
    return t;
}

Vec3 PhysicsWorld::Impl::OriginOf(const Body& b) {
    // Until a step moves the body, the pose it was given is returned as it was, free of the
    // rounding that going through the centre of mass would add.
    if (b.placed) return b.placedPosition;
    const btTransform& t = b.rb->getWorldTransform();
    return FromBt(t.getOrigin()) - FromBt(t.getRotation()) * b.shape.com;
}

Quat PhysicsWorld::Impl::RotationOf(const Body& b) {
    return b.placed ? b.placedRotation : FromBt(b.rb->getWorldTransform().getRotation());
}

void PhysicsWorld::Impl::ApplyFlags(Body& b) {
    ++changes;
    // The three flags are cleared first and then set from the record, so the call can be repeated
    // after any change without leaving an old one behind.
    int flags = b.rb->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.isStatic) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.rb->setCollisionFlags(flags);
    // No sleeping: a sleeping body keeps stale contacts when the ground under it
    // changes, and a street holds only a few dozen bodies.
    if (!b.isStatic) b.rb->forceActivationState(DISABLE_DEACTIVATION);
}

// Brings mass, inertia and gravity in Bullet in line with the record. A kinematic body has zero
// mass in Bullet while b.mass keeps the real one for the day it turns dynamic.
void PhysicsWorld::Impl::ApplyMassAndGravity(Body& b) {
    ++changes;
    if (b.Dynamic()) {
        b.rb->setMassProps(b.mass, physics::LocalInertia(b.shape, b.mass));
    } else {
        b.rb->setMassProps(0, btVector3(0, 0, 0));
        b.rb->setLinearVelocity(btVector3(0, 0, 0));
        b.rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Bullet marks every massless body static; kinematic bodies are not.
    if (!b.isStatic)
        b.rb->setCollisionFlags(b.rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    // The world-space inertia depends on both the local inertia just set and the current rotation,
    // so it is worked out again here.
    b.rb->updateInertiaTensor();
    // Set after the mass: Bullet stores gravity as a force of mass x acceleration.
    b.rb->setGravity(b.useGravity && b.Dynamic() ? ToBt(gravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::Impl::Add(Body& b) {
    ++changes;
    int group = static_cast<int>(LayerBit(b.layer));
    int mask = static_cast<int>(layers.Mask(b.layer));
    // Bullet keeps a second, interpolated state beside the real one. Matching them on entry stops
    // a pose or velocity from before the body joined from being taken for recent motion.
    b.rb->setInterpolationWorldTransform(b.rb->getWorldTransform());
    b.rb->setInterpolationLinearVelocity(b.rb->getLinearVelocity());
    b.rb->setInterpolationAngularVelocity(b.rb->getAngularVelocity());
    world->addRigidBody(b.rb.get(), group, mask);
    if (b.isStatic) world->updateSingleAabb(b.rb.get());
    std::vector<uint32_t>& listed = inWorld[static_cast<size_t>(b.layer)];
    // Remembering its place in the layer's list lets Remove take the body out without a search.
    b.inLayer = static_cast<uint32_t>(listed.size());
    listed.push_back(static_cast<uint32_t>(b.rb->getUserIndex()));
}

// Must run while b.layer still names the layer the body was added under, since that picks the
// list. The last entry fills the gap: taking slot 4 out of [4, 7, 9] leaves [9, 7], with slot 9
// now at place 0. If the body is itself the last entry, the two writes change nothing.
void PhysicsWorld::Impl::Remove(Body& b) {
    ++changes;
    world->removeRigidBody(b.rb.get());
    std::vector<uint32_t>& listed = inWorld[static_cast<size_t>(b.layer)];
    const uint32_t last = listed.back();
    listed[b.inLayer] = last;
    bodies[last].inLayer = b.inLayer;
    listed.pop_back();
}

// ---------------------------------------------------------------------------
// Bodies

PhysicsWorld::PhysicsWorld(const LayerMatrix& layers, Vec3 gravity)
    : impl_(std::make_unique<Impl>(layers, gravity)) {}

// Defined here because the unique_ptr can destroy Impl only where its full type is known.
PhysicsWorld::~PhysicsWorld() = default;

// Builds the record first and the Bullet body from it, then adds the body to the world if it is
// enabled. A record that fails the check is logged and takes up no slot.
BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
    std::string problem = physics::CheckBodyDesc(desc);
    if (!problem.empty()) {
        Log::Error("physics: body not created: " + problem);
        return {};
    }
    Impl& w = *impl_;
    uint32_t slot;
    if (!w.freeSlots.empty()) {
        slot = w.freeSlots.back();
        w.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(w.bodies.size());
        w.bodies.emplace_back();
    }
    Impl::Body& b = w.bodies[slot];
    // Tells apart the bodies that use the same slot one after another. When the counter wraps to 0
    // it goes on to 1, so 0 is never given to a body.
    b.generation = b.generation + 1 == 0 ? 1 : b.generation + 1;
    // Slots are reused, so their numbers say nothing about age. A new body in freed slot 2 still
    // sorts after the one in slot 4, because overlap results are ordered by serial.
    b.serial = w.nextSerial++;
    b.user = desc.user;
    b.layer = desc.layer;
    b.isStatic = desc.isStatic;
    b.kinematic = desc.kinematic && !desc.isStatic;
    b.useGravity = desc.useGravity;
    b.enabled = desc.enabled;
    // The check has made sure that all colliders agree on this, so the first can speak for the
    // body.
    b.trigger = !desc.colliders.empty() && desc.colliders[0].trigger;
    b.mass = desc.isStatic ? 0.0f : CheckedMass(desc.mass);
    // A locked axis gets factor 0 and a free one 1, so multiplying a vector by it drops the locked
    // parts.
    b.linearFactor = {desc.lockPosX ? 0.0f : 1.0f, desc.lockPosY ? 0.0f : 1.0f, desc.lockPosZ ? 0.0f : 1.0f};
    b.angularFactor = {desc.lockRotX ? 0.0f : 1.0f, desc.lockRotY ? 0.0f : 1.0f, desc.lockRotZ ? 0.0f : 1.0f};
    b.ClearQueued();
    b.entryVelocity = Vec3{};
    // Built before the start transform, which needs its centre of mass. The Bullet body points at
    // this shape without owning it.
    b.shape = physics::BuildShape(desc.colliders);
    b.placedPosition = desc.position;
    b.placedRotation = desc.rotation.Normalized();
    b.placed = true;

    // Starts with zero mass; ApplyMassAndGravity sets the real one below, together with its
    // inertia.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.shape.shape.get());
    info.m_startWorldTransform = Impl::ToBullet(b, desc.position, desc.rotation);
    info.m_linearDamping = desc.linearDamping;
    info.m_angularDamping = desc.angularDamping;
    if (!desc.colliders.empty()) {
        // Bullet has one friction and one restitution per body here, so those of the first
        // collider hold for the whole compound.
        info.m_friction = desc.colliders[0].friction;
        info.m_restitution = desc.colliders[0].bounciness;
    }
    b.rb = std::make_unique<btRigidBody>(info);
    // Has to be set before Add, which reads the slot back from it for the layer's list.
    b.rb->setUserIndex(static_cast<int>(slot));
    // Without this flag, adding a dynamic body would overwrite its own gravity with the world's,
    // which is zero.
    b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.rb->setLinearFactor(ToBt(b.linearFactor));
    b.rb->setAngularFactor(ToBt(b.angularFactor));
    // The order matters: a zero mass makes Bullet set the static flag, and ApplyMassAndGravity
    // takes it off again for kinematic bodies.
    w.ApplyFlags(b);
    w.ApplyMassAndGravity(b);
    if (b.enabled) w.Add(b);
    ++w.liveCount;
    return w.IdOf(slot);
}

void PhysicsWorld::DestroyBody(BodyId id) {
    Impl& w = *impl_;
    Impl::Body* b = w.Get(id);
    if (!b) return;
    if (b->enabled) w.Remove(*b);
    // The Bullet body goes before the shape it points at. The record itself stays in the list, so
    // the slot numbers of other bodies hold, and waits to be reused.
    b->rb.reset();
    b->shape = {};
    w.freeSlots.push_back(id.index);
    --w.liveCount;
}

bool PhysicsWorld::Valid(BodyId id) const {
    return impl_->Get(id) != nullptr;
}
size_t PhysicsWorld::BodyCount() const {
    return impl_->liveCount;
}
// Setting a velocity or adding a force does not raise the count, because nothing moves until Step,
// which does.
uint64_t PhysicsWorld::Changes() const {
    return impl_->changes;
}

// A teleport: the velocity is kept and nothing is swept along the way. A pose that is not finite
// is refused before anything is written.
void PhysicsWorld::SetPose(BodyId id, Vec3 position, Quat rotation) {
    Impl::Body* b = impl_->Get(id);
    if (!b) return;
    if (!Finite(position) || !std::isfinite(rotation.x) || !std::isfinite(rotation.y) ||
        !std::isfinite(rotation.z) || !std::isfinite(rotation.w)) {
        Log::Error("physics: SetPose ignored a pose that is not finite");
        return;
    }
    btTransform t = Impl::ToBullet(*b, position, rotation);
    b->placedPosition = position;
    b->placedRotation = rotation.Normalized();
    b->placed = true;
    b->rb->setWorldTransform(t);
    // Bullet derives a kinematic body's velocity from the gap between this transform and the real
    // one, so moving both keeps the jump from counting as speed.
    b->rb->setInterpolationWorldTransform(t);
    ++impl_->changes;
    // Queries before the next step see the new pose, bounds included.
    if (b->enabled) impl_->world->updateSingleAabb(b->rb.get());
}

Vec3 PhysicsWorld::Position(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b ? Impl::OriginOf(*b) : Vec3{};
}

Quat PhysicsWorld::Rotation(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b ? Impl::RotationOf(*b) : Quat{};
}

Vec3 PhysicsWorld::Velocity(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b && b->Dynamic() ? FromBt(b->rb->getLinearVelocity()) : Vec3{};
}

void PhysicsWorld::SetVelocity(BodyId id, Vec3 velocity) {
    Impl::Body* b = impl_->Get(id);
    if (!b || !b->Dynamic() || !Finite(velocity)) return;
    // Bullet applies the axis factors to forces and impulses but not to a velocity set directly.
    // With y locked, (3, 5, 0) becomes (3, 0, 0).
    b->rb->setLinearVelocity(ToBt(Scale(velocity, b->linearFactor)));
}

Vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b && b->Dynamic() ? FromBt(b->rb->getAngularVelocity()) : Vec3{};
}

void PhysicsWorld::SetAngularVelocity(BodyId id, Vec3 radiansPerSecond) {
    Impl::Body* b = impl_->Get(id);
    if (!b || !b->Dynamic() || !Finite(radiansPerSecond)) return;
    b->rb->setAngularVelocity(ToBt(Scale(radiansPerSecond, b->angularFactor)));
}

// Forces and accelerations gather in Bullet, which clears them after the step. Impulses and
// velocity changes would alter the velocity at once, so they are queued and Velocity reads the
// same until Step. Disabled bodies collect nothing.
void PhysicsWorld::AddForce(BodyId id, Vec3 force, ForceMode mode) {
    Impl::Body* b = impl_->Get(id);
    if (!b || !b->Dynamic() || !b->enabled || !Finite(force)) return;
    switch (mode) {
        case ForceMode::Force:
            b->rb->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet takes a force, so an acceleration of 3 on a mass of 2 goes in as 6.
            b->rb->applyCentralForce(ToBt(force * b->mass));
            break;
        case ForceMode::Impulse:
            b->impulse += force;
            break;
        case ForceMode::VelocityChange:
            b->velocityChange += force;
            break;
    }
}

void PhysicsWorld::AddTorque(BodyId id, Vec3 torque, ForceMode mode) {
    Impl::Body* b = impl_->Get(id);
    if (!b || !b->Dynamic() || !b->enabled || !Finite(torque)) return;
    switch (mode) {
        case ForceMode::Force:
            b->rb->applyTorque(ToBt(torque));
            break;
        case ForceMode::Acceleration:
            b->angularAcceleration += torque;  // times dt as the step starts
            break;
        case ForceMode::Impulse:
            b->angularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            b->angularVelocityChange += torque;
            break;
    }
}

void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
    Impl& w = *impl_;
    Impl::Body* b = w.Get(id);
    if (!b || b->isStatic || b->kinematic == kinematic) return;
    // Bullet sorts bodies and filters pairs by their flags as they are added, so an enabled body
    // is taken out, changed and put back. Its velocity and any pending pushes are dropped on the
    // way.
    if (b->enabled) w.Remove(*b);
    b->kinematic = kinematic;
    b->ClearQueued();
    b->rb->clearForces();
    b->rb->setLinearVelocity(btVector3(0, 0, 0));
    b->rb->setAngularVelocity(btVector3(0, 0, 0));
    w.ApplyFlags(*b);
    w.ApplyMassAndGravity(*b);
    if (b->enabled) w.Add(*b);
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
    Impl::Body* b = impl_->Get(id);
    if (!b || b->isStatic) return;
    // On a kinematic body this only stores the mass, which takes effect once the body turns
    // dynamic.
    b->mass = CheckedMass(mass);
    impl_->ApplyMassAndGravity(*b);
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
    Impl::Body* b = impl_->Get(id);
    if (!b) return;
    b->useGravity = useGravity;
    impl_->ApplyMassAndGravity(*b);
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
    Impl& w = *impl_;
    Impl::Body* b = w.Get(id);
    if (!b || b->layer == layer) return;
    if (!IsValidLayer(layer)) {
        Log::Error("physics: SetLayer refused layer " + std::to_string(layer) + " (outside 0..31)");
        return;
    }
    // The group and mask are fixed when a body is added, and Remove needs the old layer, so the
    // new one is set in between.
    if (b->enabled) w.Remove(*b);
    b->layer = layer;
    if (b->enabled) w.Add(*b);
}

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
    Impl& w = *impl_;
    Impl::Body* b = w.Get(id);
    if (!b || b->enabled == enabled) return;
    b->enabled = enabled;
    // Pending pushes are lost in both directions, but the velocity stays, so a body enabled again
    // moves on as it did before.
    b->ClearQueued();
    b->rb->clearForces();
    if (enabled) {
        w.Add(*b);
    } else {
        w.Remove(*b);
    }
}

bool PhysicsWorld::IsKinematic(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b && b->kinematic;
}
bool PhysicsWorld::IsStatic(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b && b->isStatic;
}
bool PhysicsWorld::IsEnabled(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b && b->enabled;
}
bool PhysicsWorld::UsesGravity(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b && b->useGravity;
}
// A kinematic body reports its stored mass, not the zero Bullet has for it. Static bodies report
// 0.
float PhysicsWorld::Mass(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b ? b->mass : 0.0f;
}
int PhysicsWorld::Layer(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b ? b->layer : 0;
}
uint64_t PhysicsWorld::User(BodyId id) const {
    const Impl::Body* b = impl_->Get(id);
    return b ? b->user : 0;
}

Vec3 PhysicsWorld::Gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    if (!Finite(gravity)) return;
    impl_->gravity = gravity;
    // Each Bullet body stores its own gravity, so a new value has to reach them one by one,
    // disabled ones included.
    for (Impl::Body& b : impl_->bodies) {
        if (b.Live()) impl_->ApplyMassAndGravity(b);
    }
}

const LayerMatrix& PhysicsWorld::Layers() const {
    return impl_->layers;
}

// ---------------------------------------------------------------------------
// Step

void PhysicsWorld::Step(float dt) {
    Impl& w = *impl_;
    // Cleared even when dt is refused, so the events of an earlier step are not delivered twice.
    w.events.clear();
    if (!(dt > 0) || !std::isfinite(dt)) return;
    ++w.changes;
    for (Impl::Body& b : w.bodies) {
        if (!b.Live()) continue;
        if (b.Dynamic() && b.enabled) {
            btRigidBody& rb = *b.rb;
            if (b.impulse != Vec3{}) rb.applyCentralImpulse(ToBt(b.impulse));
            if (b.angularImpulse != Vec3{}) rb.applyTorqueImpulse(ToBt(b.angularImpulse));
            // Bullet applies the axis factors to the impulses above by itself; here the velocity
            // is written directly, so they are applied by hand.
            if (b.velocityChange != Vec3{})
                rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(Scale(b.velocityChange, b.linearFactor)));
            // An angular acceleration of 2 over a step of 0.02 adds 0.04 radians per second, with
            // no need to turn it into a torque through the inertia.
            Vec3 spin = b.angularVelocityChange + b.angularAcceleration * dt;
            if (spin != Vec3{})
                rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(Scale(spin, b.angularFactor)));
            b.ClearQueued();
            // Taken after the queued pushes and before the solver, so it is the speed with which
            // the body enters the step.
            b.entryVelocity = FromBt(rb.getLinearVelocity());
        } else {
            b.entryVelocity = Vec3{};
        }
    }
    // Variable-step mode with our fixed dt: exactly one internal step, no
    // accumulator and no interpolation.
    w.world->stepSimulation(dt, 0, dt);
    // Bullet refreshes bounds as a step starts, so after it the bounds of moving
    // bodies lag their poses; queries between steps need them exact.
    for (Impl::Body& b : w.bodies) {
        if (b.Live() && b.enabled && b.Dynamic()) {
            w.world->updateSingleAabb(b.rb.get());
            // From here on the pose is read from Bullet. Static and kinematic bodies keep the one
            // they were given, since the solver does not move them.
            b.placed = false;
        }
    }
    w.UpdateContacts();
}

// The reference stays tied to this world, and the next Step empties and refills the list behind
// it.
const std::vector<ContactEvent>& PhysicsWorld::Contacts() const {
    return impl_->events;
}
size_t PhysicsWorld::TouchingPairCount() const {
    return impl_->touching.size();
}

}  // namespace ob
