/*
 * Keeps the object tree consistent: cached world matrices, activity, and the component hooks that
 * follow from it. Transform setters and re-parenting store local values, then mark the subtree
 * dirty and tell watchers; a world matrix is derived again only when read. SetEnabled, Attach and
 * PropagateActivation share the awoken_ and onEnableCalled_ flags, so that Awake runs once and
 * OnEnable and OnDisable alternate. Each flag is set before its hook is called, because a hook may
 * change activity and re-enter this code. Named calls and routines go to the world's scheduler and
 * routine runner under the component's Id.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/routine_runner.h"
#include "engine/core/scheduler.h"
#include "engine/core/world.h"

namespace ob {

// ---------------------------------------------------------------- Transform

void Transform::MarkDirty() {
    // Only the written node is stamped; nodes below pick the change up through version(), which
    // looks at every ancestor.
    stamp_ = ++changeCount_;
    MarkBelow();
}

// A dirty node's whole subtree is dirty (deriving a node derives every node
// above it first, and marking reaches every node below), so an already dirty
// child needs no visit unless a watcher below it must hear of the change.
void Transform::MarkBelow() {
    dirty_ = true;
    TellWatcher();
    for (Transform* c : children_)
        if (!c->dirty_ || c->watchedBelow_ > 0) c->MarkBelow();
}

uint64_t Transform::version() const {
    // The newest stamp on the path to the root wins: a node stamped 5 under a parent stamped 9
    // reports 9. Since SetParent stamps the moved node, the version still grows when the new
    // ancestors have older stamps.
    uint64_t v = stamp_;
    for (const Transform* p = parent_; p; p = p->parent_)
        v = std::max(v, p->stamp_);
    return v;
}

void Transform::Watch(TransformWatcher* watcher, uint64_t tag) {
    // Only a change between watched and unwatched alters the counts; replacing one watcher by
    // another must not, or MarkBelow would misjudge which dirty subtrees it can pass over.
    if ((watcher_ != nullptr) != (watcher != nullptr)) CountWatched(watcher ? 1 : -1);
    watcher_ = watcher;
    watchTag_ = tag;
}

void Transform::CountWatched(int delta) {
    for (Transform* t = this; t; t = t->parent_)
        t->watchedBelow_ = static_cast<uint32_t>(static_cast<int>(t->watchedBelow_) + delta);
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(Quat r) {
    localRotation_ = r;
    MarkDirty();
}
void Transform::SetLocalRotations(std::span<Transform* const> nodes, std::span<const Quat> rotations) {
    const size_t n = std::min(nodes.size(), rotations.size());
    // Every rotation is stored before any node is marked, so a watcher called during marking sees
    // the whole new pose.
    for (size_t i = 0; i < n; ++i)
        nodes[i]->localRotation_ = rotations[i];
    // Marking a node reaches every node below it, so one below an earlier node
    // of the list is covered by that node's marking.
    for (size_t i = 0; i < n; ++i) {
        const auto earlier = nodes.begin() + static_cast<long>(i);
        // For a chain hips, spine, head in that order, only hips is marked, because the other two
        // find their parent earlier in the list. A node whose parent comes later or is absent
        // marks itself.
        if (std::find(nodes.begin(), earlier, nodes[i]->parent_) == earlier) nodes[i]->MarkDirty();
    }
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
        // Reading the parent cleans all ancestors first, which keeps the rule that no clean node
        // lies below a dirty one. MarkBelow relies on it when it skips dirty children.
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    const Mat4& m = localToWorld();
    return {m.m[12], m.m[13], m.m[14]};
}

Quat Transform::rotation() const {
    // Built from the local quaternions rather than taken out of the matrix, so scale in the chain
    // cannot disturb it.
    Quat r = localRotation_;
    for (Transform* p = parent_; p; p = p->parent_)
        r = p->localRotation_ * r;
    return r;
}

Vec3 Transform::lossyScale() const {
    // Multiplies the scales axis by axis and ignores rotation, so it is only approximate below a
    // rotated parent with uneven scale.
    Vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_)
        s = Scale(s, p->localScale_);
    return s;
}

void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat r) {
    SetLocalRotation(parent_ ? (parent_->rotation().Inverse() * r).Normalized() : r);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // A node counts as its own child here, which is how SetParent also refuses to parent a node to
    // itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // The world pose and activity must be read before the links change, since they are derived
    // through the current parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = owner_->activeInHierarchy();
    const int watched = static_cast<int>(watchedBelow_);
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        // The watched nodes of the moved subtree leave the counts of the old ancestors here and
        // join those of the new ones below.
        if (watched) parent_->CountWatched(-watched);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (watched) parent_->CountWatched(watched);
    }
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = (parent_->rotation().Inverse() * worldRot).Normalized();
            // Divides out the parent's scale: world scale 2 under a parent of scale 4 becomes
            // local 0.5. An axis where the parent's scale is 0 gets 0 instead of a division by
            // zero.
            Vec3 ps = parent_->lossyScale();
            localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    MarkDirty();
    // Runs last, so hooks see the finished links and pose. Moving an active object below an
    // inactive parent, for example, triggers OnDisable here.
    if (wasActive != owner_->activeInHierarchy()) owner_->PropagateActivation();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skipping empty parts makes "/A//B/" equal to "A/B", and an empty path returns this node.
        if (part.empty() || part == ".") continue;
        const Transform* next = nullptr;
        if (part == "..") {
            next = node->parent_;
        } else {
            for (Transform* c : node->children_)
                if (c->owner_->name() == part) {
                    // The first child of that name is taken with no way back: if it lacks the next
                    // part, a later sibling of the same name is not tried.
                    next = c;
                    break;
                }
        }
        if (!next) return nullptr;
        node = next;
    }
    return const_cast<Transform*>(node);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->owner_->name() == name) return c;
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

// ---------------------------------------------------------------- Component

Component::~Component() = default;

Transform* Component::transform() const {
    return owner_ ? owner_->transform() : nullptr;
}
World* Component::world() const {
    return owner_ ? owner_->world() : nullptr;
}
const std::string& Component::name() const {
    // Static, so the returned reference stays valid for a component without an owner.
    static const std::string empty;
    return owner_ ? owner_->name() : empty;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The new setting is already stored; a component that is inactive or not yet awake gets its
    // OnEnable from PropagateActivation or Attach later.
    if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
    World* w = owner_->world();
    if (enabled && !onEnableCalled_) {
        onEnableCalled_ = true;
        w->NotifyHook(*this, "OnEnable");
        OnEnable();
    } else if (!enabled && onEnableCalled_) {
        onEnableCalled_ = false;
        w->NotifyHook(*this, "OnDisable");
        OnDisable();
    }
}

void Component::Schedule(const std::string& name, float seconds, std::function<void()> fn) {
    World* w = world();
    if (!w) return;
    // Due times are absolute: at time 12, a delay of 1.5 is due at 13.5. The 0 interval means the
    // call does not repeat.
    w->scheduler().Schedule(Id(), name, w->time().time + seconds, 0, std::move(fn));
}

void Component::ScheduleRepeating(const std::string& name, float first, float interval,
                                  std::function<void()> fn) {
    World* w = world();
    if (!w) return;
    // A repeating call with no interval would run forever inside one frame.
    w->scheduler().Schedule(Id(), name, w->time().time + first, std::max(interval, 1e-4f), std::move(fn));
}

void Component::Cancel(const std::string& name) {
    if (World* w = world()) w->scheduler().Cancel(Id(), name);
}
void Component::CancelAll() {
    if (World* w = world()) w->scheduler().CancelAll(Id());
}
bool Component::IsScheduled(const std::string& name) const {
    World* w = world();
    return w && w->scheduler().IsScheduled(Id(), name);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    World* w = world();
    if (!w || !isActiveAndEnabled()) return {};  // like the engine: no routines on inactive objects
    return w->routines().Start(Id(), std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) {
    if (World* w = world()) w->routines().Stop(handle);
}
void Component::StopAllRoutines() {
    if (World* w = world()) w->routines().StopAll(Id());
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(World* world, std::string name)
    : world_(world), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    PropagateActivation();
}

void GameObject::PropagateActivation() {
    bool active = activeInHierarchy();
    // Components of this object first, then children, depth first: the order
    // Awake/OnEnable and OnDisable run in.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The index loop and raw pointer survive a hook that adds components: the vector may
        // reallocate, but the component itself stays where it is.
        Component* c = components_[i].get();
        if (active) {
            // Awake does not depend on enabled_; a disabled component is awakened too and only its
            // OnEnable waits.
            if (!c->awoken_) {
                c->awoken_ = true;
                world_->NotifyHook(*c, "Awake");
                c->Awake();
            }
            // Activity is checked again because Awake may just have deactivated this object.
            if (c->enabled_ && !c->onEnableCalled_ && activeInHierarchy()) {
                c->onEnableCalled_ = true;
                world_->NotifyHook(*c, "OnEnable");
                c->OnEnable();
            }
        } else {
            if (c->onEnableCalled_) {
                c->onEnableCalled_ = false;
                world_->NotifyHook(*c, "OnDisable");
                c->OnDisable();
            }
            // Done even for components whose OnDisable did not run now, since disabling a
            // component alone leaves its routines running.
            world_->routines().StopAll(c->Id());
        }
    }
    for (size_t i = 0; i < transform_.children().size(); ++i) {
        GameObject* child = transform_.children()[i]->gameObject();
        // A child switched off itself was inactive before and still is, so its subtree has nothing
        // to change.
        if (child->activeSelf_) child->PropagateActivation();
    }
}

Component* GameObject::Attach(std::unique_ptr<Component> component, std::string typeName, bool awake) {
    Component* c = component.get();
    c->owner_ = this;
    if (!typeName.empty()) c->typeName_ = std::move(typeName);
    components_.push_back(std::move(component));
    // Ownership and registration come before Awake, so the hook can already reach its object and
    // world.
    world_->RegisterComponent(c);
    if (awake && activeInHierarchy()) {
        c->awoken_ = true;
        world_->NotifyHook(*c, "Awake");
        c->Awake();
        // Awake may have disabled the component, deactivated the object, or toggled it so that
        // OnEnable already ran; each case must prevent a call here.
        if (c->enabled_ && activeInHierarchy() && !c->onEnableCalled_) {
            c->onEnableCalled_ = true;
            world_->NotifyHook(*c, "OnEnable");
            c->OnEnable();
        }
    }
    return c;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (auto& c : components_)
        if (c->typeName_ == typeName) return c.get();
    return nullptr;
}

}  // namespace ob
