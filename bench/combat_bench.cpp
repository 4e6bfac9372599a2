// The fight's cost in the street: whole frames of the Brawl scene with the hero
// punching and kicking among 3, 10 and 30 enemies that see it, walk to it,
// attack, guard and get knocked down (physics, animation, sound, the enemies'
// brains and every hit test together); and one hit test on its own (the box
// query and the reaction of the fighter it strikes).
//
// Figures to read as ratios within one run: a frame's time against the 16.7 ms
// of a 60 fps frame, 30 enemies against 3, and a hit test against a frame.
#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/anim/animator_component.h"
#include "engine/audio/clock_audio.h"
#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/input/sources.h"
#include "engine/physics/physics_components.h"
#include "engine/prefs/prefs.h"
#include "game/audio/game_sounds.h"
#include "game/audio/sound_system.h"
#include "game/control/enemy_control.h"
#include "game/control/player_control.h"
#include "game/data/data_functions.h"
#include "game/data/keys.h"
#include "game/fighter/character_control.h"
#include "game/level/game_play_manager.h"
#include "game/register.h"

namespace ob {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Brawl with its three placed enemies and `count - 3` more Brawlers and
// Kickers around the hero. Nobody can die, so the fight goes on for as long as
// the benchmark runs.
struct Fight {
    explicit Fight(int count)
        : folder(std::filesystem::temp_directory_path() / ("ob_combat_bench_" + std::to_string(::getpid()))),
          prefs(folder) {
        Prefs::SetCurrent(&prefs);
        DataFunctions::SaveData(Keys::Sound, 1);
        Random::Seed(11);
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
        gm = world.FindObjectOfType<GamePlayManager>();
        hero = gm->_playerControl->_characterControl.Get();
        world.RunFrame(kFrame);  // the placed enemies are set up
        const char* kinds[] = {"templates/enemies/Brawler", "templates/enemies/Kicker"};
        for (int i = 3; i < count; ++i) {
            auto prefab = Assets::Load<Prefab>(kinds[i % 2]);
            GameObject* o = world.Instantiate(
                *prefab, Vec3{static_cast<float>(i % 5) - 2.5f, 0, 4.0f + (i % 2 ? 1 : -1) * (1 + i % 7)},
                Quat{});
            auto* e = o->GetComponent<EnemyControl>();
            e->_playerCharacterControl = hero;
            e->SetValues();
            e->InitProc();
            CharacterControl* f = e->_characterControl.Get();
            f->_gamePlayManager = gm;
            f->_dontRun = false;
        }
        for (EnemyControl* e : world.FindObjectsOfType<EnemyControl>()) {
            enemies.push_back(e->_characterControl.Get());
            e->_characterControl->_maximumHealth = e->_characterControl->_currentHealth = 1e9f;
            e->_seeDistance = 50;
        }
        hero->_maximumHealth = hero->_currentHealth = 1e9f;
        for (int i = 0; i < 60; ++i)
            world.RunFrame(kFrame);
    }
    ~Fight() {
        world.DestroyAll();
        sound.reset();
        animation.reset();
        physics.reset();
        input.reset();
        Prefs::SetCurrent(nullptr);
        std::filesystem::remove_all(folder);
    }
    // Punches and kicks a few times a second, stepping to and fro.
    void Drive(int64_t frame) {
        script.SetAxis(Axis::LeftRight, (frame / 90) % 3 == 0 ? ((frame / 270) % 2 ? 1.0f : -1.0f) : 0.0f);
        if (frame % 15 == 0) script.Press(frame % 45 == 0 ? KeyCode::X : KeyCode::Z);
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
    GamePlayManager* gm = nullptr;
    CharacterControl* hero = nullptr;
    std::vector<CharacterControl*> enemies;
};

void BM_FightFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    Fight fight(static_cast<int>(state.range(0)));
    int64_t frame = 0;
    for (auto _ : state) {
        fight.Drive(frame++);
        fight.world.RunFrame(kFrame);
    }
    state.counters["enemies"] = static_cast<double>(state.range(0));
    Log::SetQuiet(false);
}
BENCHMARK(BM_FightFrame)->Arg(3)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);

// One hit test of a body blow that strikes the enemy standing in front: the box
// query, the guard and dodge rolls, damage, the reaction and its sounds.
void BM_HitTest(benchmark::State& state) {
    Log::SetQuiet(true);
    Fight fight(3);
    CharacterControl* hero = fight.hero;
    CharacterControl* victim = fight.enemies.front();
    AttackO blow;
    blow._attackType = AttackType::BoddyAttack;
    blow.CollSize = {1.4f, 0.6f};
    for (auto _ : state) {
        state.PauseTiming();
        victim->transform()->SetPosition(hero->transform()->position() + Vec3{0, 0, 1.0f * hero->_direction});
        victim->_state = AnimStates::IDLE;
        hero->_currentAttackObject = blow;
        hero->_currentDamage = 1;
        hero->_hitBefore.clear();
        fight.world.RunFrame(kFrame);
        state.ResumeTiming();
        hero->Check4Hit();
    }
    Log::SetQuiet(false);
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ob

BENCHMARK_MAIN();
