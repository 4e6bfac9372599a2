#pragma once
// The world: every live object, the frame loop, named calls, routines and scenes.
//
// One frame (RunFrame), always in this order:
//  1. input poll (systems' PollInput)
//  2. fixed steps: while the scaled-time accumulator holds a step (0.02 s, at most
//     8 steps a frame; leftover time beyond that is dropped so a slow frame cannot
//     spiral): FixedUpdate of every component, then the systems' PhysicsStep
//     (which delivers contact events after stepping)
//  3. Update of every component (creation order; objects created during this
//     frame get their first Update next frame)
//  4. named calls that are due
//  5. routines that are due
//  6. animators advance (systems' Animate: animation events and state hooks fire here)
//  7. LateUpdate of every component
//  8. destroys, then a pending scene load, take effect; systems' EndFrame
//  9. render and UI (systems' Render)
// Lists are never changed while they are iterated: objects created meanwhile join
// at the end and wait for the next frame; destroys are deferred to phase 8.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/project.h"
#include "engine/core/time.h"

namespace ob {

class Scheduler;
class RoutineRunner;
class World;

// Engine services that take part in the frame (physics, animation, input, audio,
// rendering). Each hook runs at its phase, in the order systems were added.
class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    virtual void PollInput(World&) {}                  // phase 1
    virtual void PhysicsStep(World&, float /*dt*/) {}  // phase 2, after each FixedUpdate pass
    virtual void Animate(World&, float /*dt*/) {}      // phase 6 (scaled delta time)
    virtual void EndFrame(World&) {}                   // phase 8, after destroys and scene loads
    virtual void Render(World&) {}                     // phase 9
    // An object is about to be destroyed (phase 8) or its scene unloaded.
    virtual void OnObjectDestroyed(GameObject&) {}
    // A new scene was built (after its objects' Awake/OnEnable).
    virtual void OnSceneLoaded(World&, const std::string& /*scene*/) {}
};

// A background scene load (LoadSceneAsync). progress rises to 0.9 while the scene
// is read and checked over several frames; it stays there until
// allowSceneActivation is set, then the scene loads at the end of that frame and
// isDone turns true with progress 1.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::string scene;
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the statics (Time, Random users, Find...) read; the last created
    // world that is still alive.
    static World* Current() { return current_; }

    // ---- objects
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Builds an object tree from a template. The copy is placed at position and
    // rotation (world), under parent if given. Components' Awake and OnEnable
    // have run when this returns if the copy is active; Start waits for the
    // next frame (see Component::Start).
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr);
    // Marks the object and its subtree for destruction at the end of the frame
    // (phase 8). Safe to call during any hook, more than once.
    void Destroy(GameObject* object);
    void Destroy(GameObject* object, float delaySeconds);
    // Keeps a root object (and its subtree) across scene loads.
    void DontDestroyOnLoad(GameObject* object);
    // Destroys every object now, persistent ones included, with their hooks.
    void DestroyAll();

    // ---- finding (active objects only unless said otherwise)
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // By type, in creation order. The components of each type are found once and
    // kept until a component is added or removed, so asking every frame is cheap.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : OfType(typeid(T), [](Component* x) { return dynamic_cast<T*>(x) != nullptr; }))
            if (includeInactive || c->isActiveAndEnabled()) return static_cast<T*>(dynamic_cast<T*>(c));
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : OfType(typeid(T), [](Component* x) { return dynamic_cast<T*>(x) != nullptr; }))
            if (includeInactive || c->isActiveAndEnabled()) out.push_back(dynamic_cast<T*>(c));
        return out;
    }
    std::vector<GameObject*> Roots() const;
    size_t ObjectCount() const { return objects_.size(); }

    // ---- frame
    // Runs one frame of `frameSeconds` real (or virtual) time.
    void RunFrame(double frameSeconds);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    void SetTimeScale(float scale);

    void AddSystem(WorldSystem* system);
    void RemoveSystem(WorldSystem* system);
    template <class T>
    T* GetSystem() const {
        for (WorldSystem* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    // ---- scenes (names and build indices from the project settings)
    void SetProject(ProjectSettings project) { project_ = std::move(project); }
    const ProjectSettings& project() const { return project_; }
    // Loads a scene at the end of this frame: every object not kept across loads
    // is destroyed, the time scale returns to 1, then the scene's objects are built.
    // Unknown scenes fail with a ContentError when the load takes effect.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Loads now, outside the frame (start-up and tests). Inside a frame it is
    // refused with an error in the log: use LoadScene, which takes effect at the
    // end of the frame.
    void LoadSceneNow(const std::string& name);
    const std::string& activeScene() const { return activeScene_; }
    int activeSceneIndex() const;

    // ---- used by components and the engine
    Scheduler& scheduler() { return *scheduler_; }
    RoutineRunner& routines() { return *routines_; }
    // Runs Awake/OnEnable on a freshly built, active subtree (content loading
    // builds the whole tree and resolves references before waking it).
    void Activate(GameObject* root);
    bool inFrame() const { return inFrame_; }
    // Observers of every lifecycle hook call, for tests and tools; nullptr clears.
    using HookObserver = std::function<void(const Component&, const char* hook)>;
    void SetHookObserver(HookObserver observer) { hookObserver_ = std::move(observer); }
    void NotifyHook(const Component& c, const char* hook) const {
        if (hookObserver_) hookObserver_(c, hook);
    }

  private:
    friend class GameObject;
    friend class Component;
    // The live components that are a T, cached per type until the list changes.
    const std::vector<Component*>& OfType(const std::type_info& type, bool (*isA)(Component*)) const;
    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    void DestroyNow(GameObject* object);
    void FlushDestroys();
    void ApplyPendingSceneLoad();
    void UnloadSceneObjects();
    void BuildScene(const std::string& name);
    void AdvanceAsyncLoads();
    void FinishAsyncLoads();
    void Compact();
    // With OB_VALIDATE, after each frame's destroys: the object list, the component
    // list, the hierarchy and the handles all describe the same live objects.
    void CheckObjectLists() const;

    static inline World* current_ = nullptr;
    World* previous_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; null where removed
    bool componentsHaveHoles_ = false;
    uint64_t componentsVersion_ = 0;  // bumped by every add and remove
    struct TypeCache {
        uint64_t version = ~0ull;
        std::vector<Component*> components;
    };
    mutable std::unordered_map<std::type_index, TypeCache> typeCache_;
    std::vector<WorldSystem*> systems_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    struct DelayedDestroy {
        double due;
        Ref<GameObject> object;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<RoutineRunner> routines_;
    TimeState time_;
    ProjectSettings project_;
    std::string activeScene_;
    std::optional<std::string> pendingScene_;
    struct AsyncLoad;
    std::vector<std::unique_ptr<AsyncLoad>> asyncLoads_;
    bool inFrame_ = false;
    HookObserver hookObserver_;
};

}  // namespace ob
