// The reference brawl: the hero (played by the autoplayer) and every other
// fighter an enemy, all fighting in the Brawl scene, headless, for 1 to 1,000 fighters.
//
// Every enemy is set up as the level driver sets up its own (the hero to fight,
// its stats, its fighter step running), sees the whole street, starts within a
// few metres of the hero and cannot die: before each frame, outside the timed
// part, every fighter's health is filled up again. So every fighter fights for
// the whole measurement, and the fighter count is exactly what the bodies are.
//
// The bare Bullet baseline: every 20th frame a copy of the scene's bodies as they
// are at that moment (same colliders, poses, velocities, creation order) steps on
// its own, two steps to settle its contacts and three timed; a frame's share is
// 50/60 of a step, as a frame steps physics 50 times a second at 60 frames.
// Reported: the median frame, the median bare step share, their ratio, the frame
// per fighter and the peak memory of the process so far.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/bot/autoplayer.h"
#include "app/runtime.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/headless/audio_headless.h"
#include "game/control/enemy_control.h"
#include "game/control/player_control.h"
#include "game/fighter/character_control.h"
#include "game/level/game_play_manager.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr float kHealth = 1e9f;  // no blow of a measurement's length empties it

long PeakKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// The Brawl scene with the hero and `fighters - 1` enemies of the four kinds around him.
// The street's own enemies are put away, so the count is exact.
class Brawl {
  public:
    Brawl(int fighters, unsigned seed)
        : data_(FreshFolder(fighters, seed)),
          rt_(std::make_unique<ob::HeadlessAudioBackend>(), data_),
          bot_(rt_.world, 0.8f, seed) {
        rt_.input.AddSource(&bot_);
        rt_.world.LoadSceneNow("Brawl");
        // The driver's opening: the ready text and the fighters let in after 6 s.
        for (int i = 0; i < 400; ++i)
            rt_.world.RunFrame(kFrame);
        gm_ = rt_.world.FindObjectOfType<ob::GamePlayManager>();
        hero_ = gm_->_playerControl->_characterControl.Get();
        for (ob::EnemyControl* e : rt_.world.FindObjectsOfType<ob::EnemyControl>(true))
            e->gameObject()->SetActive(false);
        fighters_.push_back(hero_);
        const char* kinds[] = {"Brawler", "Kicker", "Vixen", "Heavy"};
        const ob::Vec3 at = hero_->transform()->position();
        // Two metres of street a side for every ten fighters, at least three.
        const float reach = std::max(3.0f, 0.1f * static_cast<float>(fighters));
        const float depth = std::max(0.5f, gm_->_down - gm_->_up);
        for (int i = 1; i < fighters; ++i) {
            auto t = ob::Assets::Load<ob::Prefab>(std::string("templates/enemies/") + kinds[i % 4]);
            // Either side of the hero in turn, from 0.8 m (not inside him) to `reach`.
            const float side = i % 2 == 0 ? 1.0f : -1.0f;
            const float along = side * (0.8f + (reach - 0.8f) * static_cast<float>((i * 37) % 101) / 100.0f);
            const float across = gm_->_up + depth * static_cast<float>((i * 13) % 17) / 16.0f;
            ob::GameObject* o = rt_.world.Instantiate(*t, {across, at.y + 0.05f, at.z + along}, ob::Quat{});
            auto* e = o->GetComponent<ob::EnemyControl>();
            e->_playerCharacterControl = hero_;
            e->InitProc();
            ob::CharacterControl* f = e->_characterControl.Get();
            f->_gamePlayManager = gm_;
            f->_dontRun = false;
            e->_seeDistance = 10000;  // everyone sees the hero
            e->SetValues();
            fighters_.push_back(f);
        }
        FillHealth();
        for (int i = 0; i < 60; ++i)
            Frame();  // into the fight
    }
    ~Brawl() {
        rt_.input.RemoveSource(&bot_);
        std::filesystem::remove_all(data_);
    }

    void FillHealth() {
        for (const ob::Ref<ob::CharacterControl>& ref : fighters_)
            if (ob::CharacterControl* f = ref.Get()) f->_maximumHealth = f->_currentHealth = kHealth;
    }
    double Frame() {
        FillHealth();
        auto a = std::chrono::steady_clock::now();
        rt_.world.RunFrame(kFrame);
        return Seconds(a, std::chrono::steady_clock::now());
    }
    // The bare step share of a frame, on a copy of the bodies as they are now.
    double BareStep() {
        std::unique_ptr<ob::PhysicsWorld> copy = rt_.physics.CopyBodies();
        copy->Step(0.02f);
        copy->Step(0.02f);
        std::vector<double> steps;
        for (int i = 0; i < 3; ++i) {
            auto a = std::chrono::steady_clock::now();
            copy->Step(0.02f);
            steps.push_back(Seconds(a, std::chrono::steady_clock::now()) * (50.0 / 60.0));
        }
        return Median(steps);
    }
    // Fighters alive and with the hero in their sights: all of them, if the
    // measurement is honest.
    int Fighting() const {
        int n = 0;
        for (const ob::Ref<ob::CharacterControl>& ref : fighters_)
            if (ob::CharacterControl* f = ref.Get();
                f && f->gameObject()->activeInHierarchy() && f->_currentHealth > 0)
                ++n;
        return n;
    }
    size_t Bodies() { return rt_.physics.physics().BodyCount(); }

  private:
    // An empty save folder, and the seed set before anything is built.
    static std::filesystem::path FreshFolder(int fighters, unsigned seed) {
        auto folder =
            std::filesystem::temp_directory_path() / ("orangebrawl-bench-brawl-" + std::to_string(fighters));
        std::filesystem::remove_all(folder);
        ob::Random::Seed(seed);
        return folder;
    }

    std::filesystem::path data_;
    ob::Runtime rt_;
    ob::Autoplayer bot_;
    ob::GamePlayManager* gm_ = nullptr;
    ob::CharacterControl* hero_ = nullptr;
    std::vector<ob::Ref<ob::CharacterControl>> fighters_;
};

void BM_ReferenceBrawl(benchmark::State& state) {
    ob::Log::SetQuiet(true);
    const int count = static_cast<int>(state.range(0));
    Brawl brawl(count, 3);
    std::vector<double> frames, bare;
    for (auto _ : state) {
        double f = brawl.Frame();
        frames.push_back(f);
        state.SetIterationTime(f);
        if (frames.size() % 20 == 1) bare.push_back(brawl.BareStep());
    }
    const double frame = Median(frames), physics = Median(bare);
    state.counters["fighters"] = count;
    state.counters["fighting"] = brawl.Fighting();
    state.counters["bodies"] = static_cast<double>(brawl.Bodies());
    state.counters["frame_ms"] = frame * 1e3;
    state.counters["bare_bullet_ms"] = physics * 1e3;
    state.counters["frame_over_bullet"] = physics > 0 ? frame / physics : 0;
    state.counters["per_fighter_us"] = frame * 1e6 / count;
    state.counters["frame_of_budget"] = frame / kFrame;
    state.counters["peak_MB"] = static_cast<double>(PeakKilobytes()) / 1024.0;
    ob::Log::SetQuiet(false);
}
BENCHMARK(BM_ReferenceBrawl)
    ->Arg(1)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// A minute of play replayed headless: the wall time of 3,600 frames of the brawl
// of 31 fighters.
void BM_MinuteOfBrawl(benchmark::State& state) {
    ob::Log::SetQuiet(true);
    for (auto _ : state) {
        state.PauseTiming();
        Brawl brawl(31, 4);
        state.ResumeTiming();
        for (int i = 0; i < 3600; ++i)
            brawl.Frame();
    }
    ob::Log::SetQuiet(false);
}
BENCHMARK(BM_MinuteOfBrawl)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
