#pragma once
// Game objects, their transforms and their components.
//
// A GameObject has a name, a tag, a layer (0..31), an active flag, a Transform and
// an ordered list of components. It belongs to one World. Objects and components
// are created through the World (CreateObject, Instantiate) and AddComponent, and
// removed by World::Destroy at the end of the frame.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/fwd.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace ob {

class Component;
class GameObject;
class Transform;

// Told when a watched node's world pose may have changed: a write to the node or
// to any node above it, or a re-parent of either; also when its object's layer
// changes. Called from inside that write, once for each write that reaches the
// node, so the watcher only notes the node down (it must not write transforms).
class TransformWatcher {
  public:
    virtual ~TransformWatcher() = default;
    virtual void TransformMoved(Transform& node, uint64_t tag) = 0;
};

// A node of the hierarchy: local position, rotation and scale relative to the
// parent, with world values derived on demand (cached until something above moves).
class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.ToEuler(); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat r);
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    // SetLocalRotation on each node in turn, as one write: a node whose parent
    // comes before it in the list is marked along with that parent's subtree
    // instead of on its own, so a skeleton written bone by bone, parents first,
    // is marked once from its top. Watchers below still hear of it.
    static void SetLocalRotations(std::span<Transform* const> nodes, std::span<const Quat> rotations);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const { return rotation().ToEuler(); }
    void SetPosition(Vec3 p);
    void SetRotation(Quat r);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const { return localToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return localToWorld().TransformPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return worldToLocal().TransformPoint(world); }
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }

    Transform* parent() const { return parent_; }
    // Re-parents this node. With worldPositionStays the world pose is kept and the
    // local values are recomputed; without it the local values are kept.
    // A null parent makes the object a root of its world.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const { return children_[index]; }
    const std::vector<Transform*>& children() const { return children_; }
    // Finds a descendant by a slash-separated path of names ("Model/Hips/Spine").
    Transform* Find(std::string_view path) const;
    // Depth-first search of the whole subtree by name (this node excluded).
    Transform* FindDeep(std::string_view name) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;

    // Grows whenever this node's world pose may have changed (a write to it or to
    // a node above it, a re-parent); physics uses it to tell a transform moved by
    // code from one it wrote itself. Costs a walk up to the root.
    uint64_t version() const;
    // Counts every change to any transform, so a system can tell that nothing
    // moved since it last looked.
    static uint64_t changeCount() { return changeCount_; }

    // One watcher per node (null stops watching); `tag` is handed back with every
    // call. The watcher must stop watching before it goes away.
    void Watch(TransformWatcher* watcher, uint64_t tag = 0);
    TransformWatcher* watcher() const { return watcher_; }

  private:
    friend class GameObject;
    friend class World;
    // A write to this node: it and everything below it must derive their world
    // values again. A node below that is already waiting to derive them is passed
    // over with its subtree unless a watched node is in it, so writing every bone
    // of a skeleton in turn marks each bone once.
    void MarkDirty();
    void MarkBelow();
    void TellWatcher() {
        if (watcher_) watcher_->TransformMoved(*this, watchTag_);
    }
    // Adds `delta` to the watched-node count of this node and every node above.
    void CountWatched(int delta);
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_;
    mutable bool dirty_ = true;
    uint64_t stamp_ = 0;  // changeCount_ at this node's last own change
    TransformWatcher* watcher_ = nullptr;
    uint64_t watchTag_ = 0;
    uint32_t watchedBelow_ = 0;  // watched nodes in this subtree, this one included
    static inline uint64_t changeCount_ = 0;
};

// What a contact event hands to both objects' components (after the physics step).
struct Collision {
    Ref<GameObject> other;  // the other object
    int otherLayer = 0;
    float relativeSpeed = 0;
    Vec3 point{};
    Vec3 normal{};  // pointing from the other object toward this one
    bool otherIsTrigger = false;
};

// A behaviour attached to an object. Override the hooks you need; each hook's
// contract:
// - Awake: once, when the object is first active in the hierarchy (at creation
//   if it is created active), before OnEnable. Fields from content are set.
// - OnEnable / OnDisable: each time the component becomes enabled and active in
//   the hierarchy / stops being so (also before OnDestroy).
// - Start: once, in the frame after the component was created, before any other
//   per-frame hook of it: right before its first FixedUpdate when that frame runs
//   a fixed step, otherwise right before its first Update. Only if it is enabled
//   and active then; if not, at the first fixed step or Update it takes part in.
// - FixedUpdate: every fixed step (0.02 s of scaled time), before the physics step.
//   Time::deltaTime() reads the fixed step inside it.
// - Update: once a frame, after the fixed steps, in creation order.
// - LateUpdate: once a frame, after animators advanced.
// - OnCollisionEnter / OnCollisionExit: after a physics step, for contacts that
//   began or ended in it, on every enabled component of both objects.
// - OnDestroy: once, when the object is destroyed at the end of the frame (or its
//   scene unloads), only if Awake ran.
// None of them runs while the object is inactive or the component disabled,
// except OnDestroy. Named calls keep running while inactive; routines stop.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    World* world() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnDestroy() {}

    // The registered type name ("CharacterControl"); set by the registry or AddComponent.
    const std::string& typeName() const { return typeName_; }

    // Named calls: run `fn` once after `seconds` of scaled time. One pending call
    // per name per component: scheduling a name again replaces the pending call.
    // They run in phase 4 of the frame (after Update), wait while the time scale
    // is 0, keep running while the object is inactive, and are dropped when the
    // component is destroyed. A call due in the same frame as another runs in
    // due-time order, then in the order it was scheduled.
    void Schedule(const std::string& name, float seconds, std::function<void()> fn);
    // Runs `fn` after `first` seconds and then every `interval` seconds.
    void ScheduleRepeating(const std::string& name, float first, float interval, std::function<void()> fn);
    void Cancel(const std::string& name);
    void CancelAll();
    bool IsScheduled(const std::string& name) const;

    // Routines (see routine.h): started now, running up to their first wait inside
    // this call; resumed in phase 5 of later frames. Stopped by StopRoutine,
    // StopAllRoutines, and when the object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Lifecycle state, read by the world.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    // The per-frame hooks a component type declares (FixedUpdate, Update,
    // LateUpdate); the world passes over a started component in the loop of a
    // hook it lacks, since that call would do nothing, unless a hook observer
    // watches every call. Components made by AddComponent or the registry know
    // theirs; any other counts as declaring all three.
    enum FrameHook : uint8_t {
        kFixedUpdateHook = 1,
        kUpdateHook = 2,
        kLateUpdateHook = 4,
        kEveryFrameHook = 7
    };
    template <class T>
    static constexpr uint8_t FrameHooksOf() {
        using Plain = void (Component::*)();
        uint8_t hooks = 0;
        if (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) hooks |= kFixedUpdateHook;
        if (!std::is_same_v<decltype(&T::Update), Plain>) hooks |= kUpdateHook;
        if (!std::is_same_v<decltype(&T::LateUpdate), Plain>) hooks |= kLateUpdateHook;
        return hooks;
    }

    // A component of type T on the same object.
    template <class T>
    T* GetComponent() const;

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran more recently than OnDisable
    uint8_t frameHooks_ = kEveryFrameHook;
    int64_t createdFrame_ = -1;
    template <class T>
    friend std::unique_ptr<T> MakeComponent();
};

// A new component of type T that knows which per-frame hooks it declares.
template <class T>
std::unique_ptr<T> MakeComponent() {
    auto c = std::make_unique<T>();
    c->frameHooks_ = Component::FrameHooksOf<T>();
    return c;
}

class GameObject : public Object {
  public:
    GameObject(World* world, std::string name);
    ~GameObject() override;

    World* world() const { return world_; }
    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer == layer_) return;
        layer_ = layer;
        transform_.TellWatcher();
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Activates or deactivates this object. Components of the subtree that become
    // active get Awake (first time) and OnEnable; those that stop get OnDisable,
    // and their routines stop.
    void SetActive(bool active);

    // Adds a component of type T (constructed with no arguments). If the object is
    // active, the component's Awake and OnEnable run before this returns.
    template <class T>
    T* AddComponent() {
        auto owned = MakeComponent<T>();
        T* raw = owned.get();
        Attach(std::move(owned), "");
        return raw;
    }
    // Adds an already constructed component (content loading uses it); `awake`
    // false defers Awake/OnEnable to the caller (see World::Activate).
    Component* Attach(std::unique_ptr<Component> component, std::string typeName, bool awake = true);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first from this object; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object, then its parent, and so on up.
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    Component* GetComponentByTypeName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Destroyed at the end of this frame (World::Destroy).
    bool isBeingDestroyed() const { return destroying_; }
    // Survives scene loads (only roots can; a child follows its root).
    bool persistent() const { return persistent_; }

  private:
    friend class World;
    friend class Transform;
    friend class Component;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject()->template CollectInChildren<T>(out, includeInactive);
    }
    // Walks the subtree, running Awake/OnEnable or OnDisable as activity changed.
    void PropagateActivation();
    void RemoveComponent(Component* component);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool persistent_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

// A transform reference kept across frames: a handle to the object owning it.
class TransformRef {
  public:
    TransformRef() = default;
    TransformRef(std::nullptr_t) {}
    TransformRef(Transform* t) : object_(t ? t->gameObject() : nullptr) {}
    TransformRef(GameObject* o) : object_(o) {}
    Transform* Get() const {
        GameObject* o = object_.Get();
        return o ? o->transform() : nullptr;
    }
    Transform* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    GameObject* gameObject() const { return object_.Get(); }
    bool operator==(const TransformRef& o) const { return object_ == o.object_; }

  private:
    Ref<GameObject> object_;
};

}  // namespace ob
