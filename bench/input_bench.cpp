// Cost of the input kit: the per-frame poll of a desktop's sources with the game's
// queries, and writing and loading recordings.
#include <sstream>

#include <benchmark/benchmark.h>

#include "engine/input/recording.h"
#include "engine/input/sources.h"
#include "engine/input/touch_controls.h"

namespace {

// Keyboard, on-screen controls with a finger on the joystick and one on a
// button, a controller and a script: one poll, then the queries a hero's
// per-frame routine makes.
void BM_PollFourSourcesAndReadAsTheHero(benchmark::State& state) {
    ob::World world;
    ob::InputSystem input(world);
    ob::KeyboardSource keyboard;
    // The joystick at the lower left, the seven action buttons at the lower right.
    ob::TouchLayout layout;
    layout.joystick = {{260, 820}, 130, {60, 620, 400, 400}, {0, 300, 900, 780}, 0.5f};
    const ob::KeyCode keys[] = {ob::KeyCode::V, ob::KeyCode::Z,     ob::KeyCode::X, ob::KeyCode::G,
                                ob::KeyCode::C, ob::KeyCode::Space, ob::KeyCode::P};
    for (int i = 0; i < 7; ++i)
        layout.buttons.push_back(
            {"Button", keys[i], {1320 + 200.0f * (i % 3), 360 + 200.0f * (i / 3), 180, 180}});
    ob::TouchControls touch(layout);
    ob::GamepadSource pad;
    ob::ScriptedInput script;
    for (ob::InputSource* s : std::initializer_list<ob::InputSource*>{&keyboard, &touch, &pad, &script})
        input.AddSource(s);
    touch.PointerDown(1, {260, 820});
    touch.PointerMove(1, {330, 780});
    touch.PointerDown(2, {1600, 650});
    pad.SetStick(0.3f, 0.1f);
    int frame = 0;
    for (auto _ : state) {
        keyboard.SetKey(ob::KeyCode::Z, (++frame & 7) == 0);
        input.Poll();
        float lr = input.GetAxisRaw("Keyboard Left-Right");
        float ud = input.GetAxisRaw("Keyboard Up-Down");
        bool any = input.GetKey(ob::KeyCode::Left) || input.GetKey(ob::KeyCode::Right) ||
                   input.GetKey(ob::KeyCode::Up) || input.GetKey(ob::KeyCode::Down);
        bool act = input.GetKey(ob::KeyCode::V) || input.GetKeyUp(ob::KeyCode::V) ||
                   input.GetKeyDown(ob::KeyCode::Z) || input.GetKeyDown(ob::KeyCode::X) ||
                   input.GetKeyDown(ob::KeyCode::G) || input.GetKeyDown(ob::KeyCode::C) ||
                   input.GetKeyDown(ob::KeyCode::Space) || input.GetKeyDown(ob::KeyCode::P);
        benchmark::DoNotOptimize(lr + ud + any + act);
    }
}
BENCHMARK(BM_PollFourSourcesAndReadAsTheHero);

// A frame of play: moving, a few keys changing every few frames.
std::vector<ob::InputFrame> Play(int frames) {
    std::vector<ob::InputFrame> out;
    out.reserve(frames);
    for (int i = 0; i < frames; ++i) {
        ob::InputFrame f;
        f.leftRight = (i / 90) % 3 == 0 ? 0 : ((i / 90) % 3 == 1 ? 1.0f : -0.737f);
        f.upDown = (i / 45) % 2 ? 0.25f : 0;
        if (f.leftRight > 0) f.keys.Set(ob::KeyCode::Right);
        if ((i / 7) % 5 == 0) f.keys.Set(ob::KeyCode::Z);
        if ((i / 120) % 4 == 3) f.keys.Set(ob::KeyCode::V);
        out.push_back(f);
    }
    return out;
}

constexpr int kHourOfFrames = 60 * 60 * 60;

// Writing an hour of play (216,000 frames) to memory.
void BM_RecordAnHour(benchmark::State& state) {
    auto frames = Play(kHourOfFrames);
    size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        ob::InputRecorder rec(out, {7, {{"Dj", 1}}, "bench", {}});
        for (const auto& f : frames)
            rec.Write(f);
        rec.Finish();
        bytes = out.str().size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["bytes_per_frame"] = static_cast<double>(bytes) / kHourOfFrames;
    state.SetItemsProcessed(state.iterations() * kHourOfFrames);
}
BENCHMARK(BM_RecordAnHour)->Unit(benchmark::kMillisecond);

// Loading that hour back, with every check.
void BM_LoadAnHour(benchmark::State& state) {
    std::ostringstream out;
    {
        ob::InputRecorder rec(out, {7, {{"Dj", 1}}, "bench", {}});
        for (const auto& f : Play(kHourOfFrames))
            rec.Write(f);
    }
    const std::string text = out.str();
    for (auto _ : state) {
        std::istringstream in(text);
        auto r = ob::ParseRecording(in, "bench", "bench");
        benchmark::DoNotOptimize(r.frames.data());
    }
    state.SetItemsProcessed(state.iterations() * kHourOfFrames);
}
BENCHMARK(BM_LoadAnHour)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
