// The fighter's cost in the street: whole frames of the gameplay scene with 1, 10
// and 30 heroes walking and jumping from scripted input (physics, animation,
// sound and the fighters' steps together), and the fighters' own per-frame and
// late steps alone (each casts its two downward rays, ground distance and shadow).
//
// Figures to read as ratios within one run: a frame's time against the 16.7 ms of
// a 60 fps frame, 30 fighters against 1, and the steps' share of the frame.
#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/anim/animator_component.h"
#include "engine/audio/clock_audio.h"
#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/input/sources.h"
#include "engine/physics/physics_components.h"
#include "engine/prefs/prefs.h"
#include "game/audio/game_sounds.h"
#include "game/audio/sound_system.h"
#include "game/control/player_control.h"
#include "game/data/data_functions.h"
#include "game/data/keys.h"
#include "game/fighter/character_control.h"
#include "game/level/game_play_manager.h"
#include "game/register.h"

namespace ob {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Brawl with `count` heroes spread along the street, all released.
struct Street {
    explicit Street(int count)
        : folder(std::filesystem::temp_directory_path() / ("ob_fighter_bench_" + std::to_string(::getpid()))),
          prefs(folder) {
        Prefs::SetCurrent(&prefs);
        DataFunctions::SaveData(Keys::Sound, 1);
        Content::SetRoot(OB_CONTENT_DIR);
        RegisterEverything();
        world.SetProject(ProjectSettings::Load((Content::Root() / "project.json").string()));
        input = std::make_unique<InputSystem>(world);
        input->AddSource(&script);
        physics = std::make_unique<PhysicsSystem>(world);
        animation = std::make_unique<AnimationSystem>(world);
        sound = std::make_unique<SoundSystem>(world, mixer, bank);
        bank.MakeAll();  // no synthesis inside the measured frames
        world.LoadSceneNow("Brawl");
        auto* gm = world.FindObjectOfType<GamePlayManager>();
        fighters.push_back(gm->_playerControl->_characterControl.Get());
        auto hero = Assets::Load<Prefab>("templates/heroes/Rico");
        for (int i = 1; i < count; ++i) {
            GameObject* o =
                world.Instantiate(*hero, Vec3{static_cast<float>(i % 5) - 2.5f, 0, 3.0f + i}, Quat{});
            auto* p = o->GetComponent<PlayerControl>();
            p->InitProc();
            CharacterControl* f = p->_characterControl.Get();
            f->_gamePlayManager = gm;
            f->_stayInStage = true;
            f->_dontRun = false;
            fighters.push_back(f);
        }
        for (int i = 0; i < 60; ++i)
            world.RunFrame(kFrame);
    }
    ~Street() {
        world.DestroyAll();
        sound.reset();
        animation.reset();
        physics.reset();
        input.reset();
        Prefs::SetCurrent(nullptr);
        std::filesystem::remove_all(folder);
    }
    // Walks right for 2 s, left for 2 s, with a jump every 1.5 s.
    void Drive(int64_t frame) {
        script.SetAxis(Axis::LeftRight, (frame / 120) % 2 == 0 ? 1.0f : -1.0f);
        if (frame % 90 == 0) script.Press(KeyCode::Space);
    }

    std::filesystem::path folder;
    Prefs prefs;
    World world;
    ScriptedInput script;
    std::unique_ptr<InputSystem> input;
    std::unique_ptr<PhysicsSystem> physics;
    std::unique_ptr<AnimationSystem> animation;
    ClockAudioBackend device;
    AudioMixer mixer{device};
    SoundBank bank{GameSounds()};
    std::unique_ptr<SoundSystem> sound;
    std::vector<CharacterControl*> fighters;
};

void BM_StreetFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    Street street(static_cast<int>(state.range(0)));
    int64_t frame = 0;
    for (auto _ : state) {
        street.Drive(frame++);
        street.world.RunFrame(kFrame);
    }
    state.counters["fighters"] = static_cast<double>(state.range(0));
    Log::SetQuiet(false);
}
BENCHMARK(BM_StreetFrame)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);

// The fighters' own steps (ground ray, root motion, shadow ray, the controller's
// input handling, the clamp), without physics or animation.
void BM_FighterSteps(benchmark::State& state) {
    Log::SetQuiet(true);
    Street street(30);
    street.script.SetAxis(Axis::LeftRight, 0.5f);
    street.world.RunFrame(kFrame);
    for (auto _ : state) {
        for (CharacterControl* f : street.fighters) {
            f->Update();
            f->LateUpdate();
        }
    }
    state.counters["per_fighter"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 30,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Log::SetQuiet(false);
}
BENCHMARK(BM_FighterSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ob

BENCHMARK_MAIN();
