// Physics costs on a street like a level's: 30 capsule fighters and 30 crates on
// a ground slab between two walls, stepped at the game's fixed 0.02 s. The step
// benchmark also teleports every fighter each step, as walking does; the query
// benchmarks run the fighters' per-frame ground rays and their hit boxes.

#include <vector>

#include <benchmark/benchmark.h>

#include "engine/physics/world.h"

namespace {

using namespace ob;

constexpr float kStep = 0.02f;
constexpr int kEnvironment = 11, kPlayer = 8, kEnemy = 9, kDestroyable = 10;

struct Street {
    PhysicsWorld world{LayerMatrix()};
    std::vector<BodyId> fighters, crates;

    Street() {
        BodyDesc ground;
        ground.isStatic = true;
        ground.layer = kEnvironment;
        ground.colliders = {ColliderDesc{ShapeKind::Box, {}, {12, 1, 120}}};
        ground.position = {0, -0.5f, 50};
        world.CreateBody(ground);
        for (float x : {-3.5f, 3.5f}) {
            BodyDesc wall = ground;
            wall.colliders = {ColliderDesc{ShapeKind::Box, {}, {1, 6, 120}}};
            wall.position = {x, 3, 50};
            world.CreateBody(wall);
        }
        for (int i = 0; i < 30; ++i) {
            BodyDesc f;
            f.layer = i == 0 ? kPlayer : kEnemy;
            f.mass = 4;
            f.lockRotX = f.lockRotY = f.lockRotZ = true;
            ColliderDesc c;
            c.kind = ShapeKind::Capsule;
            c.radius = 0.3f;
            c.height = 1.8f;
            c.center = {0, 0.9f, 0};
            f.colliders = {c};
            f.position = {-2.0f + 0.8f * static_cast<float>(i % 6), 0, 3.0f * static_cast<float>(i / 6) + 1};
            fighters.push_back(world.CreateBody(f));
        }
        for (int i = 0; i < 30; ++i) {
            BodyDesc b;
            b.layer = kDestroyable;
            b.colliders = {ColliderDesc{ShapeKind::Box, {0, 0.3f, 0}, {0.6f, 0.6f, 0.6f}}};
            b.position = {-2.0f + 0.8f * static_cast<float>(i % 6), 1.5f,
                          3.0f * static_cast<float>(i / 6) + 2.5f};
            crates.push_back(world.CreateBody(b));
        }
        for (int i = 0; i < 100; ++i)
            world.Step(kStep);  // settle
    }
};

void BM_StepStreet(benchmark::State& state) {
    Street street;
    int frame = 0;
    for (auto _ : state) {
        // Walking: every fighter's root moved a little along the street.
        float dz = (frame++ / 100) % 2 ? -0.04f : 0.04f;
        for (BodyId f : street.fighters) {
            Vec3 p = street.world.Position(f);
            street.world.SetPose(f, {p.x, p.y, p.z + dz}, {});
        }
        street.world.Step(kStep);
        benchmark::DoNotOptimize(street.world.Contacts().data());
    }
    state.counters["bodies"] = static_cast<double>(street.world.BodyCount());
    state.counters["touching"] = static_cast<double>(street.world.TouchingPairCount());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepStreet)->Unit(benchmark::kMicrosecond);

void BM_GroundRays(benchmark::State& state) {
    Street street;
    const uint32_t mask = LayerBit(kEnvironment);
    size_t hits = 0;
    for (auto _ : state) {
        for (BodyId f : street.fighters) {
            Vec3 p = street.world.Position(f);
            auto hit = street.world.Raycast({p.x, p.y + 0.2f, p.z}, {0, -1, 0}, 10, mask);
            hits += hit.has_value();
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(street.fighters.size()));
}
BENCHMARK(BM_GroundRays)->Unit(benchmark::kMicrosecond);

void BM_HitBoxes(benchmark::State& state) {
    Street street;
    size_t found = 0;
    for (auto _ : state) {
        for (BodyId f : street.fighters) {
            // The hero strikes enemies and crates, enemies strike the hero and crates.
            const uint32_t mask =
                LayerBit(f == street.fighters[0] ? kEnemy : kPlayer) | LayerBit(kDestroyable);
            Vec3 p = street.world.Position(f);
            // A punch's box: length 1.2 forward, 1 up.
            found += street.world.OverlapBox({p.x, p.y + 1, p.z + 0.6f}, {0.5f, 0.5f, 0.6f}, {}, mask).size();
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(street.fighters.size()));
}
BENCHMARK(BM_HitBoxes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
