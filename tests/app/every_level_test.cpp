// Every level at every difficulty, played to its end by the autoplayer: each run
// is decided (won or lost) within a bound of game time, and no fighter in play
// stays in a state that makes no progress. A fighter perched on another one, a
// knock-down that never lands or a level that waits for an enemy nobody can
// reach shows up here as the run and the fighter that stuck.
#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/session.h"
#include "engine/core/time.h"
#include "engine/headless/audio_headless.h"
#include "engine/headless/runner.h"
#include "game/fighter/character_control.h"
#include "game/level/game_play_manager.h"

namespace ob {
namespace {

// How long a level may take before it counts as stuck. The longest run in a
// sweep of every level and difficulty (autoplayer skill 0.7) took 231 s of game
// time; twice that is a run that is going nowhere.
constexpr double kLevelBound = 480;
// A jump lasts about 1.1 s and the longest knock-down flight (a thrown fighter)
// under 2 s: 3 s in the air is a fighter that has not come down.
constexpr double kAirborneBound = 3;
// Every other action (a hit, a reaction, standing up, an attack, powering up, a
// grab) is over within a few seconds; the longest seen in the sweep was under 4 s.
constexpr double kActionBound = 8;

bool Airborne(AnimStates s) {
    return StateIn(s, {AnimStates::JUMP, AnimStates::AIR, AnimStates::JUMPATTACK, AnimStates::KNOCKINGDOWN});
}

// The bound of a state, or 0 for a state a fighter may keep as long as it likes:
// standing (an enemy waits at its post), dead, and the hero's guard (held as
// long as the player holds it).
double BoundOf(AnimStates s, bool hero) {
    if (s == AnimStates::IDLE || s == AnimStates::DEATH || (hero && s == AnimStates::DEFENCE)) return 0;
    return Airborne(s) ? kAirborneBound : kActionBound;
}

struct Stuck {
    std::string fighter;
    AnimStates state;
    double from, lasted;
};

struct LevelRun {
    std::string outcome;
    double seconds = 0;
    std::vector<Stuck> stuck;
};

LevelRun PlayLevel(int level, int difficulty, uint64_t seed) {
    SessionOptions options;
    options.level = level;
    options.difficulty = difficulty;
    options.seed = seed;
    options.bot = true;
    options.unattended = true;
    const std::filesystem::path data = std::filesystem::path(OB_BINARY_DIR) / "test-data" / "every-level" /
                                       (std::to_string(level) + "-" + std::to_string(difficulty));
    std::filesystem::remove_all(data);
    options.dataDir = data.string();
    Session session(options, std::make_unique<HeadlessAudioBackend>());
    session.Start();
    struct Watch {
        AnimStates state;
        double since;
        bool reported = false;
    };
    std::map<const CharacterControl*, Watch> watched;
    LevelRun run;
    HeadlessRunner::Run(session.world(), [&] {
        const double now = Time::time();
        const GamePlayManager* gm = session.world().FindObjectOfType<GamePlayManager>();
        if (gm && gm->DecidedAt() >= 0) return true;
        if (now > kLevelBound) return true;
        for (CharacterControl* f : session.world().FindObjectsOfType<CharacterControl>()) {
            if (f->_dontRun) continue;
            auto [it, added] = watched.try_emplace(f, Watch{f->_state, now});
            Watch& w = it->second;
            if (w.state != f->_state) w = Watch{f->_state, now};
            const double bound = BoundOf(w.state, f->IsHero());
            if (!w.reported && bound > 0 && now - w.since > bound) {
                w.reported = true;
                run.stuck.push_back({f->gameObject()->name(), w.state, w.since, now - w.since});
            }
        }
        return false;
    });
    session.Finish();
    const GamePlayManager* gm = session.world().FindObjectOfType<GamePlayManager>();
    run.outcome = gm ? std::string(gm->Outcome()) : "no level";
    run.seconds = Time::time();
    std::filesystem::remove_all(data);
    return run;
}

// Ten levels of one difficulty per test, so the runs spread over the test jobs.
struct Band {
    int difficulty, firstLevel;
};

class EveryLevel : public testing::TestWithParam<Band> {};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The levels a band plays: all ten, or in the sanitizer build, which is after
// memory faults rather than play faults and runs ten times slower, one of them,
// the band's first, fourth, seventh or tenth by difficulty, so that the bands
// together play twenty different levels, five special-boss levels among them.
std::vector<int> LevelsOf(const Band& band) {
    std::vector<int> levels;
    for (int level = band.firstLevel; level < band.firstLevel + 10; ++level)
        if (!kSanitized || level == band.firstLevel + band.difficulty * 3) levels.push_back(level);
    return levels;
}

// [App][EveryLevel] Every level of the band is decided within kLevelBound, and
// no fighter in play stays airborne beyond kAirborneBound or in another action
// beyond kActionBound.
TEST_P(EveryLevel, IsDecidedWithNoFighterStuck) {
    const Band band = GetParam();
    for (const int level : LevelsOf(band)) {
        const LevelRun run = PlayLevel(level, band.difficulty, static_cast<uint64_t>(level));
        std::ostringstream where;
        where << "level " << level << " difficulty " << band.difficulty << " seed " << level;
        EXPECT_TRUE(run.outcome == "win" || run.outcome == "lose")
            << where.str() << ": " << run.outcome << " after " << run.seconds << " s";
        for (const Stuck& s : run.stuck)
            ADD_FAILURE() << where.str() << ": " << s.fighter << " stayed " << EnumName(s.state) << " from "
                          << s.from << " s for more than " << s.lasted << " s";
    }
}

std::vector<Band> AllBands() {
    std::vector<Band> bands;
    for (int difficulty = 0; difficulty < 4; ++difficulty)
        for (int first = 1; first <= 41; first += 10)
            bands.push_back({difficulty, first});
    return bands;
}

std::string BandName(const testing::TestParamInfo<Band>& param) {
    const Band& b = param.param;
    return "Difficulty" + std::to_string(b.difficulty) + "Levels" + std::to_string(b.firstLevel) + "To" +
           std::to_string(b.firstLevel + 9);
}

INSTANTIATE_TEST_SUITE_P(Bands, EveryLevel, testing::ValuesIn(AllBands()), BandName);

}  // namespace
}  // namespace ob
