// Frame cost of the engine core: updating components, named calls and routines.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"

namespace {

struct Spinner : ob::Component {
    float angle = 0;
    void Update() override {
        angle += 90.0f * ob::Time::deltaTime();
        transform()->SetLocalEulerAngles({0, angle, 0});
    }
};

// 1,000 objects whose component moves its transform every frame.
void BM_FrameWith1000UpdatingObjects(benchmark::State& state) {
    ob::World world;
    for (int i = 0; i < 1000; ++i)
        world.CreateObject("o")->AddComponent<Spinner>();
    world.RunFrame(1.0 / 60);
    for (auto _ : state)
        world.RunFrame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000UpdatingObjects);

// 10,000 pending named calls, a few due each frame, rescheduling themselves.
void BM_FrameWith10000PendingNamedCalls(benchmark::State& state) {
    ob::World world;
    std::vector<ob::Component*> owners;
    for (int i = 0; i < 100; ++i)
        owners.push_back(world.CreateObject("o")->AddComponent<Spinner>());
    int fired = 0;
    for (int i = 0; i < 10000; ++i) {
        ob::Component* c = owners[static_cast<size_t>(i % 100)];
        std::string name = "call" + std::to_string(i);
        float delay = 0.5f + static_cast<float>(i % 997) * 0.01f;
        c->ScheduleRepeating(name, delay, 10.0f, [&fired] { ++fired; });
    }
    for (auto _ : state)
        world.RunFrame(1.0 / 60);
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_FrameWith10000PendingNamedCalls);

ob::Routine Waiter(int i) {
    for (;;)
        co_await ob::Seconds(0.25 + (i % 100) * 0.01);
}

// 10,000 routines waiting on scaled time, some resuming each frame.
void BM_FrameWith10000Routines(benchmark::State& state) {
    ob::World world;
    std::vector<ob::Component*> owners;
    for (int i = 0; i < 100; ++i)
        owners.push_back(world.CreateObject("o")->AddComponent<Spinner>());
    for (int i = 0; i < 10000; ++i)
        owners[static_cast<size_t>(i % 100)]->StartRoutine(Waiter(i));
    for (auto _ : state)
        world.RunFrame(1.0 / 60);
}
BENCHMARK(BM_FrameWith10000Routines);

}  // namespace

BENCHMARK_MAIN();
