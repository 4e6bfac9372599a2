/*
 * Keeps one physics body per game object in step with its components and transform. Components
 * mark their object dirty and watched transforms queue it when they move. PhysicsStep carries
 * those changes into the physics world, steps it, writes dynamic poses back to the transforms and
 * then delivers contact events. Queries first sync whatever is queued. One 64-bit key made from
 * the object's id links the entry map, the ordered list, the queue and the user value stored in
 * each body.
 */
#include "engine/physics/physics_components.h"

#include <algorithm>

#include "engine/core/log.h"

namespace ob {

namespace {
// Undoes Key: the high 32 bits are the index and the low 32 the generation. The result is null
// when the id resolves to something other than a GameObject, so callers test it.
GameObject* ObjectFromUser(uint64_t user) {
    ObjectId id{static_cast<uint32_t>(user >> 32), static_cast<uint32_t>(user & 0xffffffffu)};
    return dynamic_cast<GameObject*>(ObjectTable::Resolve(id));
}
// Lets a component find the system through its world. The constructor adds the entry and the
// destructor erases it.
std::unordered_map<const World*, PhysicsSystem*>& Systems() {
    static std::unordered_map<const World*, PhysicsSystem*> systems;
    return systems;
}
}  // namespace

// ---------------------------------------------------------------- Rigidbody

BodyId Rigidbody::body() const {
    // BodyOf builds a dirty body on the spot, so a velocity or force set right after enabling the
    // component reaches a real body. A disabled or inactive component gets the null id.
    PhysicsSystem* ps = PhysicsSystem::Of(world());
    return ps && isActiveAndEnabled() ? ps->BodyOf(gameObject()) : BodyId{};
}
Vec3 Rigidbody::velocity() const {
    PhysicsSystem* ps = PhysicsSystem::Of(world());
    return ps ? ps->physics().Velocity(body()) : Vec3{};
}
void Rigidbody::SetVelocity(Vec3 v) {
    if (PhysicsSystem* ps = PhysicsSystem::Of(world())) ps->physics().SetVelocity(body(), v);
}
Vec3 Rigidbody::angularVelocity() const {
    PhysicsSystem* ps = PhysicsSystem::Of(world());
    return ps ? ps->physics().AngularVelocity(body()) : Vec3{};
}
void Rigidbody::SetAngularVelocity(Vec3 v) {
    if (PhysicsSystem* ps = PhysicsSystem::Of(world())) ps->physics().SetAngularVelocity(body(), v);
}
void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (PhysicsSystem* ps = PhysicsSystem::Of(world())) ps->physics().AddForce(body(), force, mode);
}
void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (PhysicsSystem* ps = PhysicsSystem::Of(world())) ps->physics().AddTorque(body(), torque, mode);
}
void Rigidbody::SetKinematic(bool kinematic) {
    // The field is written first because body() may rebuild from it. The call below then changes a
    // body that already exists without a rebuild, and the field keeps the choice for later ones.
    isKinematic = kinematic;
    if (PhysicsSystem* ps = PhysicsSystem::Of(world())) ps->physics().SetKinematic(body(), kinematic);
}
void Rigidbody::SetUseGravity(bool gravity) {
    useGravity = gravity;
    if (PhysicsSystem* ps = PhysicsSystem::Of(world())) ps->physics().SetUseGravity(body(), gravity);
}
void Rigidbody::SetMass(float m) {
    mass = m;
    if (PhysicsSystem* ps = PhysicsSystem::Of(world())) ps->physics().SetMass(body(), m);
}
void Rigidbody::OnEnable() {
    if (PhysicsSystem* ps = PhysicsSystem::Of(world())) ps->MarkDirty(gameObject());
}
void Rigidbody::OnDisable() {
    // Once disabled, the Rigidbody is ignored by Describe: colliders that remain become a static
    // body, and with none the object has no body.
    if (PhysicsSystem* ps = PhysicsSystem::Of(world())) ps->MarkDirty(gameObject());
}

// ---------------------------------------------------------------- colliders

void Collider::OnEnable() {
    if (PhysicsSystem* ps = PhysicsSystem::Of(world())) ps->MarkDirty(gameObject());
}
void Collider::OnDisable() {
    if (PhysicsSystem* ps = PhysicsSystem::Of(world())) ps->MarkDirty(gameObject());
}

ColliderDesc BoxCollider::Describe(Vec3 s) const {
    ColliderDesc d;
    d.kind = ShapeKind::Box;
    d.center = Scale(center, s);
    // Extents stay positive under a mirrored scale: size 2 at scale -3 gives 6.
    d.size = {std::abs(size.x * s.x), std::abs(size.y * s.y), std::abs(size.z * s.z)};
    d.trigger = isTrigger;
    d.friction = friction;
    d.bounciness = bounciness;
    return d;
}

ColliderDesc CapsuleCollider::Describe(Vec3 s) const {
    ColliderDesc d;
    d.kind = ShapeKind::Capsule;
    d.center = Scale(center, s);
    // The capsule stands along y, so its radius follows the larger of the x and z scales. The
    // height never drops below the two caps: radius 0.5 and height 2 at scale (3, 1, 1) give
    // radius 1.5 and height max(2, 3) = 3.
    float radial = std::max(std::abs(s.x), std::abs(s.z));
    d.radius = radius * radial;
    d.height = std::max(height * std::abs(s.y), 2 * d.radius);
    d.trigger = isTrigger;
    d.friction = friction;
    d.bounciness = bounciness;
    return d;
}

ColliderDesc SphereCollider::Describe(Vec3 s) const {
    ColliderDesc d;
    d.kind = ShapeKind::Sphere;
    d.center = Scale(center, s);
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, -4) gives 2.
    d.radius = radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    d.trigger = isTrigger;
    d.friction = friction;
    d.bounciness = bounciness;
    return d;
}

// ---------------------------------------------------------------- the system

namespace {
LayerMatrix MatrixFrom(const ProjectSettings& p) {
    std::array<std::string, kLayerCount> names;
    std::array<std::bitset<kLayerCount>, kLayerCount> collides;
    for (int i = 0; i < kLayerCount; ++i) {
        names[i] = p.layers[i];
        collides[i] = p.collides[i];
    }
    return LayerMatrix::FromTable(names, collides);
}
}  // namespace

PhysicsSystem::PhysicsSystem(World& world)
    : world_(world), physics_(std::make_unique<PhysicsWorld>(MatrixFrom(world.project()))) {
    Systems()[&world] = this;
    world.AddSystem(this);
}

PhysicsSystem::~PhysicsSystem() {
    // Watched transforms hold a pointer to this system, so they are released before it goes away.
    // Objects already gone are skipped.
    for (auto& [key, entry] : order_)
        if (GameObject* o = entry->object.Get()) o->transform()->Watch(nullptr);
    world_.RemoveSystem(this);
    Systems().erase(&world_);
}

PhysicsSystem* PhysicsSystem::Of(const World* world) {
    auto it = Systems().find(world);
    return it == Systems().end() ? nullptr : it->second;
}

uint64_t PhysicsSystem::Key(const GameObject* o) {
    ObjectId id = o->Id();
    // The generation is part of the key, so an object that reuses an index gets a new key. Index 5
    // with generation 2 becomes 0x500000002.
    return (uint64_t(id.index) << 32) | id.generation;
}

// The first call enrols the object and starts watching its transform; later calls only flag it. No
// body is built here, so several component changes before the next sync cost one rebuild.
void PhysicsSystem::MarkDirty(GameObject* object) {
    if (!object) return;
    uint64_t key = Key(object);
    auto [it, inserted] = entries_.try_emplace(key);
    if (inserted) {
        it->second.object = object;
        // The join number rises in the same order as order_, which lets SyncMoved sort queued keys
        // into that order.
        it->second.seq = joined_++;
        order_.push_back({key, &it->second});  // map nodes never move
        object->transform()->Watch(this, key);
    }
    it->second.dirty = true;
    Queue(key, it->second);
}

void PhysicsSystem::Queue(uint64_t key, Entry& e) {
    // The flag keeps a key in moved_ at most once. Whoever empties moved_ must clear the flags
    // too, or those entries could never be queued again.
    if (e.queued) return;
    e.queued = true;
    moved_.push_back(key);
}

void PhysicsSystem::TransformMoved(Transform& node, uint64_t tag) {
    // SyncAfter's own pose writes are not moves by game code; queuing them would make every
    // simulated body look changed to the next query.
    if (&node == writingBack_) return;
    auto it = entries_.find(tag);
    if (it != entries_.end()) Queue(tag, it->second);
}

void PhysicsSystem::Remove(GameObject* object) {
    auto it = entries_.find(Key(object));
    if (it == entries_.end()) return;
    // The body goes first, while the entry still holds its id. The entry must then leave both
    // entries_ and order_, since order_ points into the map. A key still in moved_ does no harm
    // because SyncMoved skips keys without an entry.
    physics_->DestroyBody(it->second.body);
    object->transform()->Watch(nullptr);
    uint64_t key = Key(object);
    entries_.erase(it);
    order_.erase(
        std::remove_if(order_.begin(), order_.end(), [key](const auto& k) { return k.first == key; }),
        order_.end());
}

BodyId PhysicsSystem::BodyOf(GameObject* object) {
    if (!object) return {};
    auto it = entries_.find(Key(object));
    if (it == entries_.end()) return {};
    // Only a dirty entry is brought up to date here; a transform that merely moved waits for the
    // next sync. The key stays queued after the build, and SyncEntry then finds nothing left to
    // change.
    if (it->second.dirty) Build(it->second);
    return it->second.body;
}

std::optional<BodyDesc> PhysicsSystem::Describe(GameObject& o) {
    Transform* t = o.transform();
    BodyDesc desc;
    Vec3 scale = t->lossyScale();
    for (Collider* c : o.GetComponents<Collider>())
        if (c->enabled()) desc.colliders.push_back(c->Describe(scale));
    Rigidbody* rb = o.GetComponent<Rigidbody>();
    if (rb && !rb->enabled()) rb = nullptr;
    // An object needs an enabled Rigidbody or an enabled collider to have a body. Colliders alone
    // make it static.
    if (!rb && desc.colliders.empty()) return std::nullopt;
    desc.isStatic = rb == nullptr;
    if (rb) {
        desc.mass = rb->mass;
        desc.kinematic = rb->isKinematic;
        desc.useGravity = rb->useGravity;
        // freezeRotation locks all three axes whatever the per-axis flags say.
        desc.lockRotX = rb->freezeRotation || rb->freezeRotationX;
        desc.lockRotY = rb->freezeRotation || rb->freezeRotationY;
        desc.lockRotZ = rb->freezeRotation || rb->freezeRotationZ;
        desc.lockPosX = rb->freezePositionX;
        desc.lockPosY = rb->freezePositionY;
        desc.lockPosZ = rb->freezePositionZ;
        desc.linearDamping = rb->drag;
        desc.angularDamping = rb->angularDrag;
    }
    desc.layer = o.layer();
    desc.position = t->position();
    desc.rotation = t->rotation();
    desc.user = Key(&o);
    return desc;
}

std::unique_ptr<PhysicsWorld> PhysicsSystem::CopyBodies() {
    // Pending changes go in first so that the copy starts from the current state.
    SyncBefore(true);
    auto copy = std::make_unique<PhysicsWorld>(physics_->Layers(), physics_->Gravity());
    for (auto& [key, entry] : order_) {
        GameObject* o = entry->object.Get();
        if (!o || !physics_->Valid(entry->body)) continue;
        std::optional<BodyDesc> desc = Describe(*o);
        if (!desc) continue;
        const BodyId b = entry->body;
        // Describe supplies shapes, damping and locks from the components. The live body then
        // overrides what may differ from them, such as its pose, mass and enabled state.
        desc->isStatic = physics_->IsStatic(b);
        desc->kinematic = physics_->IsKinematic(b);
        desc->useGravity = physics_->UsesGravity(b);
        desc->enabled = physics_->IsEnabled(b);
        desc->layer = physics_->Layer(b);
        if (!desc->isStatic) desc->mass = physics_->Mass(b);
        desc->position = physics_->Position(b);
        desc->rotation = physics_->Rotation(b);
        BodyId twin = copy->CreateBody(*desc);
        copy->SetVelocity(twin, physics_->Velocity(b));
        copy->SetAngularVelocity(twin, physics_->AngularVelocity(b));
    }
    return copy;
}

// Replaces the entry's body with one made from the current components. Velocities are read before
// the old body is destroyed, so adding a collider to a falling object does not stop it. An
// inactive object ends with no body but keeps its entry, ready for the next MarkDirty.
void PhysicsSystem::Build(Entry& e) {
    e.dirty = false;
    GameObject* o = e.object.Get();
    Vec3 keepVelocity{}, keepAngular{};
    bool hadBody = physics_->Valid(e.body);
    if (hadBody) {
        keepVelocity = physics_->Velocity(e.body);
        keepAngular = physics_->AngularVelocity(e.body);
        physics_->DestroyBody(e.body);
        e.body = {};
    }
    if (!o || !o->activeInHierarchy() || o->isBeingDestroyed()) return;
    std::optional<BodyDesc> desc = Describe(*o);
    if (!desc) return;
    Rigidbody* rb = o->GetComponent<Rigidbody>();
    if (rb && !rb->enabled()) rb = nullptr;
    Transform* t = o->transform();
    e.body = physics_->CreateBody(*desc);
    // Recording the version and layer just used keeps the next SyncEntry from applying them again.
    e.version = t->version();
    e.layer = desc->layer;
    // Kinematic and static bodies do not inherit the old motion.
    if (hadBody && rb && !rb->isKinematic) {
        physics_->SetVelocity(e.body, keepVelocity);
        physics_->SetAngularVelocity(e.body, keepAngular);
    }
}

void PhysicsSystem::SyncEntry(Entry& e, GameObject& o) {
    if (e.dirty) {
        // A build reads the pose and layer afresh, so the checks below have nothing to add.
        Build(e);
        return;
    }
    if (e.body.IsNull()) return;
    // Layer changes by code take effect here too.
    if (e.layer != o.layer()) {
        physics_->SetLayer(e.body, o.layer());
        e.layer = o.layer();
    }
    Transform* t = o.transform();
    // With version 7 recorded and 8 on the transform, the pose is sent once and 8 is recorded;
    // equal versions leave the body to the simulation.
    if (t->version() != e.version) {  // moved by code: teleport
        physics_->SetPose(e.body, t->position(), t->rotation());
        e.version = t->version();
    }
}

void PhysicsSystem::SyncMoved() {
    // The walk's order, so the physics world sees the same calls in the same
    // order as a whole walk would make them.
    std::vector<std::pair<uint64_t, uint64_t>> due;  // (seq, key)
    due.reserve(moved_.size());
    for (uint64_t key : moved_) {
        auto it = entries_.find(key);
        if (it == entries_.end()) continue;
        // Clearing the flags and the list before any entry is synced lets a move made meanwhile
        // queue again for the next sync.
        it->second.queued = false;
        due.push_back({it->second.seq, key});
    }
    moved_.clear();
    // Keys that joined as 9, 2 and 5 are handled as 2, 5, 9, whatever order they moved in.
    std::sort(due.begin(), due.end());
    for (const auto& [seq, key] : due) {
        auto it = entries_.find(key);
        if (it == entries_.end()) continue;
        if (GameObject* o = it->second.object.Get()) SyncEntry(it->second, *o);
    }
}

void PhysicsSystem::SyncBefore(bool forQuery) {
    // A query brings up to date only what changed since the last sync; a
    // query right after another, with nothing moved in between, does nothing.
    if (forQuery) {
        if (!moved_.empty()) SyncMoved();
        return;
    }
    // The full walk below visits every entry, so the queue is dropped along with its flags.
    for (uint64_t key : moved_)
        if (auto it = entries_.find(key); it != entries_.end()) it->second.queued = false;
    moved_.clear();
    for (size_t i = 0; i < order_.size();) {
        Entry& e = *order_[i].second;
        GameObject* o = e.object.Get();
        if (!o) {
            // The object is gone, so its body and entry go too. The body is destroyed before the
            // erase because e refers into the map node. The index stays put since the next element
            // slides into its place.
            physics_->DestroyBody(e.body);
            entries_.erase(order_[i].first);
            order_.erase(order_.begin() + static_cast<long>(i));
            continue;
        }
        SyncEntry(e, *o);
        ++i;
    }
}

void PhysicsSystem::SyncAfter() {
    for (auto& [key, entry] : order_) {
        Entry& e = *entry;
        GameObject* o = e.object.Get();
        if (!o || !physics_->Valid(e.body)) continue;
        // Static and kinematic bodies follow their transforms, so only dynamic ones are written
        // back.
        if (physics_->IsStatic(e.body) || physics_->IsKinematic(e.body)) continue;
        Transform* t = o->transform();
        writingBack_ = t;
        t->SetPosition(physics_->Position(e.body));
        t->SetRotation(physics_->Rotation(e.body));
        writingBack_ = nullptr;
        // Taken after both writes; an older version would make the next SyncEntry treat the
        // simulated pose as a teleport.
        e.version = t->version();
    }
}

void PhysicsSystem::Deliver() {
    // Copy: handlers may create or destroy bodies, which does not touch the
    // events of this step but may rebuild the list on the next one.
    std::vector<ContactEvent> events = physics_->Contacts();
    for (const ContactEvent& ev : events) {
        // Objects are looked up for each event, as an earlier handler may have destroyed one. The
        // other side can therefore be null in the Collision a handler receives.
        GameObject* a = ObjectFromUser(ev.userA);
        GameObject* b = ObjectFromUser(ev.userB);
        auto deliver = [&](GameObject* self, GameObject* other, int otherLayer, Vec3 normal,
                           bool otherTrigger) {
            if (!self || self->isBeingDestroyed() || !self->activeInHierarchy()) return;
            Collision c;
            c.other = other;
            c.otherLayer = otherLayer;
            c.relativeSpeed = ev.relativeSpeed;
            c.point = ev.point;
            c.normal = normal;
            c.otherIsTrigger = otherTrigger;
            // Snapshot the list: a handler may add components.
            std::vector<Component*> comps;
            for (auto& comp : self->components())
                comps.push_back(comp.get());
            Ref<GameObject> guard(self);
            for (Component* comp : comps) {
                // A handler may destroy the object, and its components with it, so the guard is
                // tested before comp is read.
                if (!guard || !comp->isActiveAndEnabled()) continue;
                if (ev.kind == ContactKind::Begin)
                    comp->OnCollisionEnter(c);
                else
                    comp->OnCollisionExit(c);
            }
        };
        // The event's normal points from b toward a. Flipping it for b means each side sees a
        // normal pointing from the other object toward itself.
        deliver(a, b, ev.layerB, ev.normal, ev.trigger);
        deliver(b, a, ev.layerA, -ev.normal, ev.trigger);
    }
}

void PhysicsSystem::PhysicsStep(World&, float dt) {
    // The order matters: changes by code go in before the step, poses come out after it, and
    // handlers run last so they see transforms that match the finished step.
    SyncBefore(false);
    physics_->Step(dt);
    SyncAfter();
    Deliver();
}

void PhysicsSystem::OnObjectDestroyed(GameObject& object) {
    Remove(&object);
}

std::vector<Collider*> PhysicsSystem::OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation,
                                                 uint32_t layerMask,
                                                 const std::function<bool(const Collider&)>& keep) {
    SyncBefore(true);
    // Without a filter this stays empty. With one, it turns a body's user value back into a
    // collider for keep to judge, and refuses bodies whose object or collider cannot be found.
    std::function<bool(uint64_t)> keepUser;
    if (keep)
        keepUser = [&](uint64_t user) {
            GameObject* o = ObjectFromUser(user);
            const Collider* c = o ? o->GetComponent<Collider>() : nullptr;
            return c && keep(*c);
        };
    std::vector<Collider*> out;
    // Each body adds at most one collider to the result, even when its object has several.
    for (BodyId id : physics_->OverlapBox(center, halfExtents, rotation, layerMask, true, keepUser)) {
        GameObject* o = ObjectFromUser(physics_->User(id));
        if (!o) continue;
        if (Collider* c = o->GetComponent<Collider>()) out.push_back(c);
    }
    return out;
}

uint64_t PhysicsSystem::QueryState() {
    // Syncing first makes queued moves part of the state that Changes reports.
    SyncBefore(true);
    return physics_->Changes();
}

std::optional<RaycastHit> PhysicsSystem::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                 uint32_t layerMask) {
    SyncBefore(true);
    auto hit = physics_->Raycast(origin, direction, maxDistance, layerMask);
    if (!hit) return std::nullopt;
    GameObject* o = ObjectFromUser(physics_->User(hit->body));
    // A hit on a body whose object no longer resolves counts as no hit.
    if (!o) return std::nullopt;
    return RaycastHit{hit->point, hit->normal, hit->distance, o->GetComponent<Collider>(), o};
}

}  // namespace ob
