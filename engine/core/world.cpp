/*
 * Owns the objects, clocks and scene loads of one running game and drives them through RunFrame. A
 * frame advances the clocks, then runs input, fixed steps, Update, timed calls, routines,
 * animation and LateUpdate, and ends with destroys, scene changes and rendering. Hooks mostly
 * queue work instead of doing it: Destroy and LoadScene record a request that the end of the frame
 * carries out. Components are listed in one flat vector whose removed entries become null until
 * Compact, so the index loops stay valid while hooks change the world.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/core/routine_runner.h"
#include "engine/core/scheduler.h"
#include "engine/core/templates.h"
#include "engine/core/trace.h"
#include "engine/core/validate.h"

namespace ob {

// One scene load in progress. Stages 0 to 2 are the steps of AdvanceAsyncLoads, 3 waits for
// permission to activate, and 4 means the scene has been handed to pendingScene_.
struct World::AsyncLoad {
    std::shared_ptr<AsyncOperation> op;
    int stage = 0;
};

// The newest world becomes current and remembers the one before, which its destructor puts back.
World::World() : scheduler_(std::make_unique<Scheduler>()), routines_(std::make_unique<RoutineRunner>()) {
    previous_ = current_;
    current_ = this;
}

World::~World() {
    // Tear everything down with the usual hooks, children before nothing else
    // runs: the world is going away, so no frame will follow.
    DestroyAll();
    // These go after DestroyAll, which still needs the scheduler and the routines to cancel the
    // work of dying components.
    delayedDestroys_.clear();
    routines_.reset();
    scheduler_.reset();
    objects_.clear();
    if (current_ == this) current_ = previous_;
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
    GameObject* o = objects_.back().get();
    if (parent) o->transform()->SetParent(parent, false);
    return o;
}

GameObject* World::Instantiate(const Prefab& prefab, Transform* parent) {
    return BuildPrefab(*this, prefab, parent, nullptr, nullptr);
}

GameObject* World::Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
    return BuildPrefab(*this, prefab, parent, &position, &rotation);
}

// Marks the object at once, so lookups skip it, but the hooks and the freeing wait for
// FlushDestroys. Its children are marked there too. A second call does nothing.
void World::Destroy(GameObject* object) {
    if (!object || object->destroying_) return;
    object->destroying_ = true;
    pendingDestroy_.push_back(object);
}

// The delay runs on the scaled clock, so it stands still at time scale 0. Until it is due the
// object is unmarked and can still be found.
void World::Destroy(GameObject* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds <= 0) return Destroy(object);
    delayedDestroys_.push_back({time_.time + delaySeconds, object});
}

void World::DestroyAll() {
    for (GameObject* root : Roots())
        DestroyNow(root);
    FlushDestroys();
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Only a root survives a load; a child's root is what is kept.
    Transform* t = object->transform();
    while (t->parent())
        t = t->parent();
    t->gameObject()->persistent_ = true;
}

GameObject* World::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroying_ && o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroying_ && o->tag() == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroying_ && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform()->parent()) out.push_back(o.get());
    return out;
}

void World::SetTimeScale(float scale) {
    scale = std::max(0.0f, scale);
    if (scale == time_.timeScale) return;
    time_.timeScale = scale;
    if (Trace::Enabled()) Trace::Event("timescale").Num("scale", scale);
}

void World::AddSystem(WorldSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void World::RemoveSystem(WorldSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// RunFrame skips components whose createdFrame_ is the running frame: one created by a hook in
// frame 10 gets its first Start or Update in frame 11.
void World::RegisterComponent(Component* c) {
    c->createdFrame_ = time_.frameCount;
    components_.push_back(c);
    ++componentsVersion_;
}

// Keeps one filtered list per type and rebuilds it when componentsVersion_ has moved. The result
// refers to that list, so a later call for the same type can change it under a caller who is still
// iterating.
const std::vector<Component*>& World::OfType(const std::type_info& type, bool (*isA)(Component*)) const {
    TypeCache& cache = typeCache_[std::type_index(type)];
    if (cache.version != componentsVersion_) {
        cache.components.clear();
        for (Component* c : components_)
            if (c && isA(c)) cache.components.push_back(c);
        cache.version = componentsVersion_;
    }
    return cache.components;
}

// Leaves a hole instead of erasing, because RunFrame may be walking components_ by index and a
// shift would make it skip a component. The version change makes OfType drop the pointer at its
// next call.
void World::UnregisterComponent(Component* c) {
    auto it = std::find(components_.rbegin(), components_.rend(), c);
    if (it != components_.rend()) {
        *it = nullptr;
        componentsHaveHoles_ = true;
        ++componentsVersion_;
    }
}

// Needs no version change: the cached lists hold no nulls and the order of the rest is kept.
void World::Compact() {
    if (!componentsHaveHoles_) return;
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    componentsHaveHoles_ = false;
}

void World::Activate(GameObject* root) {
    if (root && root->activeInHierarchy()) root->PropagateActivation();
}

// Marks a subtree; FlushDestroys runs the hooks and frees it.
void World::DestroyNow(GameObject* object) {
    // Unlike Destroy, this queues an object that is already marked; FlushDestroys ignores the
    // duplicate.
    if (!object) return;
    if (!object->destroying_) {
        object->destroying_ = true;
    }
    pendingDestroy_.push_back(object);
}

void World::FlushDestroys() {
    auto& delayed = delayedDestroys_;
    // Moves due requests to the pending list. The small tolerance absorbs rounding in the summed
    // clock: a destroy due at 2.0 runs at 1.9999999999. An object freed in the meantime gives null
    // from Get and its entry is dropped.
    for (size_t i = 0; i < delayed.size();) {
        if (delayed[i].due <= time_.time + 1e-9) {
            if (GameObject* o = delayed[i].object.Get()) Destroy(o);
            delayed.erase(delayed.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    if (pendingDestroy_.empty()) return;
    // OnDestroy may destroy more objects; keep going until nothing is pending.
    std::unordered_set<GameObject*> doomed;
    while (!pendingDestroy_.empty()) {
        std::vector<Ref<GameObject>> batch;
        batch.swap(pendingDestroy_);
        std::vector<GameObject*> subtree;
        for (auto& ref : batch) {
            GameObject* root = ref.Get();
            if (!root || doomed.count(root)) continue;
            // Collect the subtree, parents before children.
            subtree.clear();
            subtree.push_back(root);
            // The index loop visits entries appended on the way, so it reaches the whole subtree
            // level by level.
            for (size_t i = 0; i < subtree.size(); ++i)
                for (Transform* c : subtree[i]->transform()->children())
                    subtree.push_back(c->gameObject());
            for (GameObject* o : subtree) {
                // An object can be queued twice, or both itself and through its parent; the set
                // makes its hooks run once. Memory is freed after the outer loop, so hooks can
                // still reach other doomed objects.
                if (!doomed.insert(o).second) continue;
                o->destroying_ = true;
                for (WorldSystem* s : systems_)
                    s->OnObjectDestroyed(*o);
                for (auto& c : o->components_) {
                    if (c->onEnableCalled_) {
                        c->onEnableCalled_ = false;
                        NotifyHook(*c, "OnDisable");
                        c->OnDisable();
                    }
                    // Comes after OnDisable, so routines and calls started by that hook are
                    // stopped too.
                    routines_->StopAll(c->Id());
                    scheduler_->CancelAll(c->Id());
                }
                for (auto& c : o->components_)
                    if (c->awoken_) {
                        NotifyHook(*c, "OnDestroy");
                        c->OnDestroy();
                    }
                if (Trace::Enabled() && !o->transform()->parent())
                    Trace::Event("destroy").Str("name", o->name());
            }
        }
    }
    // Detach the doomed roots from surviving parents, then free everything.
    for (GameObject* o : doomed) {
        // Just the top of a doomed subtree can have a surviving parent. Links between doomed
        // objects need no repair, since both ends are freed together.
        Transform* p = o->transform()->parent();
        if (p && !doomed.count(p->gameObject())) {
            auto& siblings = p->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), o->transform()), siblings.end());
        }
        for (auto& c : o->components_) {
            // Cancels again because OnDestroy may have scheduled new calls since the first time.
            scheduler_->CancelAll(c->Id());
            UnregisterComponent(c.get());
        }
    }
    objects_.erase(
        std::remove_if(objects_.begin(), objects_.end(),
                       [&](const std::unique_ptr<GameObject>& o) { return doomed.count(o.get()) != 0; }),
        objects_.end());
}

// Proves that components_ and the objects' own components are the same set: no duplicates, each
// live one listed, and equal counts. With 3 live and 4 listed, the extra one belongs to no live
// object. It must follow Compact, as a null entry fails the first check.
void World::CheckObjectLists() const {
    std::unordered_set<const Component*> listed;
    for (const Component* c : components_) {
        OB_VALIDATE_CHECK(c, "the component list keeps a hole after Compact");
        OB_VALIDATE_CHECK(listed.insert(c).second, "a component is listed twice");
    }
    size_t live = 0;
    for (const auto& owned : objects_) {
        const GameObject* o = owned.get();
        OB_VALIDATE_CHECK(ObjectTable::Resolve(o->Id()) == o,
                          "a listed object's handle does not resolve to it");
        OB_VALIDATE_CHECK(o->world_ == this, "a listed object belongs to another world");
        if (const Transform* p = o->transform()->parent()) {
            const GameObject* parent = p->gameObject();
            OB_VALIDATE_CHECK(ObjectTable::Resolve(parent->Id()) == parent && parent->world_ == this,
                              "an object's parent is not a live object of this world");
        }
        for (const Transform* child : o->transform()->children())
            OB_VALIDATE_CHECK(child->parent() == o->transform(), "a child does not name its parent");
        for (const auto& c : o->components_) {
            OB_VALIDATE_CHECK(ObjectTable::Resolve(c->Id()) == c.get(),
                              "a component's handle does not resolve to it");
            OB_VALIDATE_CHECK(c->owner_ == o, "a component names another object as its owner");
            OB_VALIDATE_CHECK(listed.count(c.get()), "a live component is missing from the component list");
            ++live;
        }
    }
    OB_VALIDATE_CHECK(live == components_.size(), "the component list holds components of no live object");
}

// Only records the name, so the last request in a frame wins. An unknown name is not noticed here;
// it throws when the scene is built.
void World::LoadScene(const std::string& name) {
    pendingScene_ = name;
}

void World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(project_.scenes.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build settings");
        return;
    }
    pendingScene_ = project_.scenes[static_cast<size_t>(buildIndex)];
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    auto load = std::make_unique<AsyncLoad>();
    load->op = std::make_shared<AsyncOperation>();
    load->op->scene = name;
    auto op = load->op;
    asyncLoads_.push_back(std::move(load));
    return op;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(project_.scenes.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build settings");
        // An operation that is already done keeps a caller from waiting forever on a bad index.
        auto op = std::make_shared<AsyncOperation>();
        op->isDone = true;
        return op;
    }
    return LoadSceneAsync(project_.scenes[static_cast<size_t>(buildIndex)]);
}

int World::activeSceneIndex() const {
    auto i = project_.SceneIndex(activeScene_);
    return i ? *i : -1;
}

// A load requested in Update of frame N shows 0.3 at the end of N, is parsed in N+1 and shows 0.6,
// and reaches 0.9 in N+2. If activation is allowed, the scene changes in that same frame.
void World::AdvanceAsyncLoads() {
    for (size_t i = 0; i < asyncLoads_.size();) {
        AsyncLoad& load = *asyncLoads_[i];
        AsyncOperation& op = *load.op;
        // Read and check the scene over three frames, then hold at 0.9.
        switch (load.stage) {
            case 0:
                op.progress = 0.3f;
                load.stage = 1;
                break;
            case 1:
                PreloadScene(op.scene);  // parse and validate now, so activation only builds
                op.progress = 0.6f;
                load.stage = 2;
                break;
            case 2:
                op.progress = 0.9f;
                load.stage = 3;
                break;
            default:
                break;
        }
        // Waits while another load holds pendingScene_, so two finished loads do not overwrite
        // each other and the second goes in a later frame.
        if (load.stage == 3 && op.allowSceneActivation && !pendingScene_) {
            pendingScene_ = op.scene;
            load.stage = 4;
        }
        ++i;
    }
}

void World::FinishAsyncLoads() {
    for (size_t i = 0; i < asyncLoads_.size();) {
        AsyncLoad& load = *asyncLoads_[i];
        if (load.stage == 4 && activeScene_ == load.op->scene) {  // its load has taken effect
            load.op->progress = 1;
            load.op->isDone = true;
            asyncLoads_.erase(asyncLoads_.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
}

void World::UnloadSceneObjects() {
    for (auto& o : objects_)
        if (!o->transform()->parent() && !o->persistent_) DestroyNow(o.get());
    FlushDestroys();
}

void World::BuildScene(const std::string& name) {
    // Set before building, so that hooks woken by the build already see the new scene as active.
    activeScene_ = name;
    if (Trace::Enabled()) Trace::Event("scene").Str("name", name);
    BuildSceneObjects(*this, name);
    for (WorldSystem* s : systems_)
        s->OnSceneLoaded(*this, name);
}

void World::ApplyPendingSceneLoad() {
    if (!pendingScene_) return;
    // The request is copied and cleared first, so a LoadScene made by a hook during this load is
    // kept for the next frame. The scale is reset after unloading, which undoes changes made by
    // the old scene's last hooks.
    std::string name = *pendingScene_;
    pendingScene_.reset();
    UnloadSceneObjects();
    SetTimeScale(1);
    BuildScene(name);
}

void World::LoadSceneNow(const std::string& name) {
    // Unloading here would free objects that the frame's loops and hooks are still using.
    if (inFrame_) {
        Log::Error(
            "World::LoadSceneNow(\"" + name +
            "\") called inside a frame; it was ignored (use LoadScene, which loads at the end of the frame)");
        return;
    }
    UnloadSceneObjects();
    SetTimeScale(1);
    BuildScene(name);
}

void World::RunFrame(double frameSeconds) {
    current_ = this;
    TimeState& t = time_;
    // Long frames are cut: 0.5 s becomes 0.1, and at time scale 0.5 deltaTime is 0.05. The
    // realtime clock below takes the full value.
    float dt = static_cast<float>(std::min<double>(std::max(frameSeconds, 0.0), t.maximumDeltaTime));
    ++t.frameCount;
    t.unscaledDeltaTime = dt;
    t.deltaTime = dt * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += dt;
    t.realtime += frameSeconds;
    Trace::SetClock(t.frameCount, t.time);
    inFrame_ = true;
    const int64_t frame = t.frameCount;

    // 1. input
    for (WorldSystem* s : systems_)
        s->PollInput(*this);

    // A started component that lacks a hook is passed over in that hook's loop.
    const bool everyHook = hookObserver_ != nullptr;
    // A component that has not started is not passed over, because these loops are also where
    // Start runs. An observer is to be told of each hook, so with one set nothing is skipped here.
    auto lacks = [everyHook](const Component* c, uint8_t hook) {
        return !everyHook && c->started_ && !(c->frameHooks_ & hook);
    };

    // 2. fixed steps
    t.accumulator += t.deltaTime;
    int steps = 0;
    const double step = t.fixedDeltaTime;
    // Spends the saved-up time in whole steps: 0.05 s gives two steps of 0.02 and leaves 0.01 for
    // the next frame. The tolerance keeps rounding from delaying a step that is due.
    while (t.accumulator + 1e-9 >= step && steps < t.maxFixedStepsPerFrame) {
        t.inFixedStep = true;
        // The count is taken before the loop, so components added by hooks are left out. The list
        // may reallocate meanwhile, which is why entries are read by index.
        size_t n = components_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            if (!c || c->createdFrame_ >= frame || lacks(c, Component::kFixedUpdateHook) ||
                !c->isActiveAndEnabled())
                continue;
            if (!c->started_) {
                c->started_ = true;
                NotifyHook(*c, "Start");
                c->Start();
                // Start may have destroyed or disabled the component; the list entry is tested
                // first because c may already be freed.
                if (!components_[i] || !c->isActiveAndEnabled()) continue;
            }
            NotifyHook(*c, "FixedUpdate");
            c->FixedUpdate();
        }
        for (WorldSystem* s : systems_)
            s->PhysicsStep(*this, t.fixedDeltaTime);
        t.inFixedStep = false;
        t.accumulator -= step;
        t.fixedTime += step;
        ++steps;
    }
    // At time scale 2, a 0.1 s frame adds 0.2: eight steps use 0.16 and the remaining 0.04 is
    // dropped, so the backlog cannot grow from frame to frame.
    if (steps == t.maxFixedStepsPerFrame && t.accumulator >= step) t.accumulator = 0;  // no spiral

    // 3. Update
    {
        size_t n = components_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            if (!c || c->createdFrame_ >= frame || lacks(c, Component::kUpdateHook) ||
                !c->isActiveAndEnabled())
                continue;
            if (!c->started_) {
                c->started_ = true;
                NotifyHook(*c, "Start");
                c->Start();
                if (!components_[i] || !c->isActiveAndEnabled()) continue;
            }
            NotifyHook(*c, "Update");
            c->Update();
        }
    }

    // 4. named calls, 5. routines
    scheduler_->RunDue(t.time);
    routines_->ResumeDue(t.time, t.unscaledTime, frame);

    // 6. animators
    for (WorldSystem* s : systems_)
        s->Animate(*this, t.deltaTime);

    // 7. LateUpdate
    {
        size_t n = components_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            // Start is not run here, so a component enabled after the Update loop gets its first
            // hooks in the next frame.
            if (!c || !c->started_ || lacks(c, Component::kLateUpdateHook) || !c->isActiveAndEnabled())
                continue;
            NotifyHook(*c, "LateUpdate");
            c->LateUpdate();
        }
    }

    // 8. destroys and scene loads
    AdvanceAsyncLoads();
    // The order counts: async loads come first so a ready scene can be applied in this frame, they
    // are finished after that scene is active, and Compact follows the last removal.
    FlushDestroys();
    ApplyPendingSceneLoad();
    FinishAsyncLoads();
    Compact();
    if constexpr (kValidating) CheckObjectLists();
    for (WorldSystem* s : systems_)
        s->EndFrame(*this);

    // 9. render
    for (WorldSystem* s : systems_)
        s->Render(*this);
    inFrame_ = false;
}

}  // namespace ob
