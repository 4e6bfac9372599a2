// The frame loop, lifecycle hooks, handles and the hierarchy.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "support/world_fixture.h"

namespace ob {
namespace {

using test::WorldFixture;

// Records every hook it receives, tagged with its own label.
struct Recorder : Component {
    static inline std::vector<std::string>* sink = nullptr;  // where new recorders write
    std::vector<std::string>* log = sink;
    std::string label = "r";
    void Note(const char* hook) {
        if (log) log->push_back(label + "." + hook);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

struct PhaseSystem : WorldSystem {
    std::vector<std::string>* log;
    explicit PhaseSystem(std::vector<std::string>* l) : log(l) {}
    void PollInput(World&) override { log->push_back("input"); }
    void PhysicsStep(World&, float) override { log->push_back("physics"); }
    void Animate(World&, float) override { log->push_back("animate"); }
    void EndFrame(World&) override { log->push_back("end"); }
    void Render(World&) override { log->push_back("render"); }
};

// Adds a recorder that writes every hook, Awake included, to `log`.
Recorder* AddRecorder(GameObject* o, std::vector<std::string>& log, std::string label) {
    Recorder::sink = &log;
    auto* r = o->AddComponent<Recorder>();
    Recorder::sink = nullptr;
    r->label = std::move(label);
    for (auto& entry : log)  // Awake and OnEnable ran under the default label
        if (entry.rfind("r.", 0) == 0) entry = r->label + entry.substr(1);
    return r;
}

class CoreWorld : public WorldFixture {
  protected:
    void TearDown() override {
        WorldFixture::TearDown();
        Recorder::sink = nullptr;
    }
    std::vector<std::string> log;
};

// [Core][Frame] One frame runs its phases in the documented order.
TEST_F(CoreWorld, FramePhasesRunInOrder) {
    PhaseSystem sys(&log);
    world.AddSystem(&sys);
    GameObject* o = world.CreateObject("o");
    Recorder* r = o->AddComponent<Recorder>();
    r->label = "r";
    r->Schedule("call", 0, [&] { log.push_back("namedcall"); });
    r->StartRoutine([](std::vector<std::string>* l) -> Routine {
        co_await NextFrame();
        l->push_back("routine");
    }(&log));
    r->log = &log;  // from here on
    // 0.04 s of frame time holds two fixed steps.
    world.RunFrame(0.04);
    std::vector<std::string> expected = {
        "input",     "r.Start", "r.FixedUpdate", "physics",      "r.FixedUpdate", "physics", "r.Update",
        "namedcall", "routine", "animate",       "r.LateUpdate", "end",           "render"};
    EXPECT_EQ(log, expected);
    world.RemoveSystem(&sys);
}

// [Core][Lifecycle] Awake and OnEnable at creation, Start before the first Update next frame,
// OnDisable and OnDestroy at the end of the frame that destroyed the object.
TEST_F(CoreWorld, LifecycleOfAnObject) {
    GameObject* o = world.CreateObject("o");
    AddRecorder(o, log, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    log.clear();
    world.RunFrame(1.0 / 60);  // no fixed step yet: 0.0167 < 0.02
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    log.clear();
    o->SetActive(false);
    o->SetActive(true);
    world.Destroy(o);
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
    log.clear();
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable",
                                             "a.OnDestroy"}));
}

// [Core][Lifecycle] An object created inactive wakes when first activated; its parent's
// activity gates its children's.
TEST_F(CoreWorld, InactiveObjectsWakeWhenActivated) {
    GameObject* parent = world.CreateObject("parent");
    parent->SetActive(false);
    GameObject* child = world.CreateObject("child", parent->transform());
    AddRecorder(child, log, "c");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

// [Core][Frame] Objects created during Update first update in the next frame.
TEST_F(CoreWorld, ObjectsCreatedDuringUpdateWaitAFrame) {
    struct Spawner : Component {
        std::vector<std::string>* log;
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            AddRecorder(world()->CreateObject("late"), *log, "late");
        }
    };
    auto* s = world.CreateObject("spawner")->AddComponent<Spawner>();
    s->log = &log;
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    log.clear();
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(log,
              (std::vector<std::string>{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

// [Core][Frame] The world passes over only the per-frame hooks a component
// type lacks: one with only Start still starts at its first Update, a hook
// declared by a base class runs for the types below it, a component built
// outside AddComponent and the registry gets every hook, and a hook observer
// sees every call to every component, as always.
TEST_F(CoreWorld, ComponentsRunTheFrameHooksTheirTypesDeclare) {
    struct OnlyStart : Component {
        std::vector<std::string>* log = nullptr;
        void Start() override { log->push_back("s.Start"); }
    };
    struct LateBase : Component {
        std::vector<std::string>* log = nullptr;
        void LateUpdate() override { log->push_back("late.LateUpdate"); }
    };
    struct LateChild : LateBase {
        void FixedUpdate() override { log->push_back("late.FixedUpdate"); }
    };
    EXPECT_EQ(Component::FrameHooksOf<OnlyStart>(), 0);
    EXPECT_EQ(Component::FrameHooksOf<LateChild>(), Component::kLateUpdateHook | Component::kFixedUpdateHook);
    EXPECT_EQ(Component::FrameHooksOf<Recorder>(), Component::kEveryFrameHook);

    GameObject* o = world.CreateObject("o");
    o->AddComponent<OnlyStart>()->log = &log;
    o->AddComponent<LateChild>()->log = &log;
    auto* attached = static_cast<Recorder*>(o->Attach(std::make_unique<Recorder>(), "Recorder"));
    attached->log = &log;
    attached->label = "plain";
    world.RunFrame(0.02);
    EXPECT_EQ(log,
              (std::vector<std::string>{"s.Start", "late.FixedUpdate", "plain.Start", "plain.FixedUpdate",
                                        "plain.Update", "late.LateUpdate", "plain.LateUpdate"}));
    std::vector<std::string> seen;
    world.SetHookObserver([&](const Component& c, const char* hook) {
        if (c.gameObject() == o && c.typeName() != "Recorder") seen.push_back(hook);
    });
    world.RunFrame(0.02);
    world.SetHookObserver(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"FixedUpdate", "FixedUpdate", "Update", "Update", "LateUpdate",
                                              "LateUpdate"}));
}

// [Core][Scenes] LoadSceneNow inside a frame is refused with an error that names
// LoadScene; the frame goes on with the objects it had.
TEST_F(CoreWorld, LoadSceneNowIsRefusedInsideAFrame) {
    struct Loader : Component {
        void Update() override { world()->LoadSceneNow("Nowhere"); }  // would throw if it loaded
    };
    GameObject* o = world.CreateObject("loader");
    o->AddComponent<Loader>();
    AddRecorder(o, log, "r");
    log.clear();
    std::vector<std::string> errors;
    Log::SetQuiet(true);
    Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    world.RunFrame(1.0 / 60);
    Log::SetSink(nullptr);
    Log::SetQuiet(false);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("inside a frame"), std::string::npos);
    EXPECT_NE(errors[0].find("use LoadScene"), std::string::npos);
    EXPECT_EQ(log, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
    EXPECT_EQ(world.ObjectCount(), 1u);
}

// [Core][Handles] A handle reads null once its object is destroyed, and a reused slot
// does not revive it.
TEST_F(CoreWorld, HandlesReadNullAfterDestroy) {
    GameObject* o = world.CreateObject("victim");
    auto* r = o->AddComponent<Recorder>();
    Ref<GameObject> ho(o);
    Ref<Recorder> hr(r);
    world.Destroy(o);
    EXPECT_TRUE(ho);  // still there until the end of the frame
    EXPECT_TRUE(o->isBeingDestroyed());
    world.RunFrame(1.0 / 60);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hr);
    for (int i = 0; i < 10; ++i)
        world.CreateObject("new");
    EXPECT_EQ(ho.Get(), nullptr);
    EXPECT_EQ(hr.Get(), nullptr);
}

// [Core][Destroy] Destroying a parent takes its subtree; a delayed destroy waits its time.
TEST_F(CoreWorld, DestroyTakesSubtreeAndHonoursDelay) {
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b", a->transform());
    Ref<GameObject> hb(b);
    GameObject* c = world.CreateObject("c");
    Ref<GameObject> hc(c);
    world.Destroy(c, 0.5f);
    world.Destroy(a);
    world.RunFrame(1.0 / 60);
    EXPECT_FALSE(hb);
    EXPECT_TRUE(hc);
    Simulate(0.5);
    EXPECT_FALSE(hc);
}

// [Core][Transform] World and local values, re-parenting with and without keeping the pose.
TEST_F(CoreWorld, TransformHierarchy) {
    GameObject* parent = world.CreateObject("parent");
    parent->transform()->SetLocalPosition({1, 2, 3});
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = world.CreateObject("child");
    child->transform()->SetPosition({1, 2, 5});
    child->transform()->SetParent(parent->transform(), true);
    Vec3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 5, 1e-5);
    // 2 units along +z in the world is 1 unit along the parent's rotated, scaled axes.
    EXPECT_NEAR(child->transform()->localPosition().Length(), 1, 1e-5);
    GameObject* other = world.CreateObject("other");
    other->transform()->SetLocalPosition({0, 1, 0});
    other->transform()->SetParent(parent->transform(), false);
    EXPECT_EQ(other->transform()->localPosition(), Vec3(0, 1, 0));
    EXPECT_NEAR(other->transform()->position().y, 4, 1e-5);
    EXPECT_EQ(parent->transform()->Find("child"), child->transform());
    EXPECT_EQ(parent->transform()->childCount(), 2u);
}

// [Core][Find] Finding by type, name and tag skips inactive objects.
TEST_F(CoreWorld, FindByTypeNameAndTag) {
    GameObject* a = world.CreateObject("Hero");
    a->SetTag("Player");
    a->AddComponent<Recorder>();
    GameObject* b = world.CreateObject("Hidden");
    b->SetTag("Player");
    b->SetActive(false);
    EXPECT_EQ(world.Find("Hero"), a);
    EXPECT_EQ(world.Find("Hidden"), nullptr);
    EXPECT_EQ(world.FindWithTag("Player"), a);
    EXPECT_EQ(world.FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_NE(world.FindObjectOfType<Recorder>(), nullptr);
    GameObject* child = world.CreateObject("child", a->transform());
    EXPECT_EQ(child->GetComponentInParent<Recorder>(), a->GetComponent<Recorder>());
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), a->GetComponent<Recorder>());
}

// [Core][Time] Frame time is clamped to 0.1 s and scaled; at most 8 fixed steps a frame.
TEST_F(CoreWorld, TimeScaleAndClamping) {
    int fixed = 0;
    struct Counter : Component {
        int* n;
        void FixedUpdate() override { ++*n; }
    };
    world.CreateObject("c")->AddComponent<Counter>()->n = &fixed;
    world.RunFrame(1.0);  // clamped to 0.1 s: 5 fixed steps (the counter starts now)
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_EQ(fixed, 5);
    fixed = 0;
    world.SetTimeScale(0.5f);
    world.RunFrame(0.1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    world.SetTimeScale(0);
    double before = world.time().time;
    world.RunFrame(0.1);
    EXPECT_EQ(world.time().time, before);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.2f, 1e-5);
    world.SetTimeScale(4);
    fixed = 0;
    world.RunFrame(0.1);  // 0.4 s of scaled time is 20 steps: capped at 8
    EXPECT_EQ(fixed, 8);
}

}  // namespace
}  // namespace ob
