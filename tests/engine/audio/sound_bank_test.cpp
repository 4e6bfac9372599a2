// The sound bank over a small set of made-up recipes: names and takes, caching,
// unknown names and roles, MakeAll on worker threads, and the registry's rules.

#include "engine/audio/sound_bank.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/clip_finish.h"
#include "engine/audio/synth.h"

namespace ob {
namespace {

// How often each clip name was made, across threads.
struct MadeLog {
    std::mutex lock;
    std::map<std::string, int> made;
    void Note(const std::string& name) {
        std::lock_guard<std::mutex> hold(lock);
        ++made[name];
    }
    int Count(const std::string& name) {
        std::lock_guard<std::mutex> hold(lock);
        return made[name];
    }
};

// A tenth of a second of sine at `hz`, with seeded noise on top so takes differ.
std::vector<float> Tone(float hz, uint64_t seed, int rate, double seconds = 0.1) {
    synth::Noise rng(seed);
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * synth::SinTurns(hz * static_cast<double>(i) / rate) + 0.05f * rng.White();
    return s;
}

// "Beep" with every take, "Tick" with one, and "Hum" both as an effect and as a track.
SoundRecipes TestRecipes(std::shared_ptr<MadeLog> log) {
    SoundRecipes r;
    auto effect = [log](float hz) {
        return [log, hz](const SoundTake& take, int rate) {
            log->Note(take.clipName);
            return FinishOneShot(take.clipName, rate, Tone(hz * take.pitch, take.seed, rate), 0.2f);
        };
    };
    r.AddEffect("Beep", effect(880));
    r.AddEffect("Tick", effect(2000), 1);
    r.AddEffect("Hum", effect(110));
    r.AddTrack("Hum", [log](std::string_view name, int rate) {
        log->Note("track " + std::string(name));
        std::vector<float> mono = Tone(110, synth::SeedFor(name), rate, 0.5);
        std::vector<float> stereo;
        for (float v : mono)
            stereo.insert(stereo.end(), {v, v});
        return FinishLoop(name, rate, std::move(stereo), 0.125f);
    });
    return r;
}

class SoundBankTest : public ::testing::Test {
  protected:
    std::shared_ptr<MadeLog> log = std::make_shared<MadeLog>();
    SoundBank bank{TestRecipes(log), 16000};
};

// The first test reads as the bank's usage.
TEST_F(SoundBankTest, MakesAClipOnFirstUseAndCachesIt) {
    EXPECT_EQ(bank.CachedCount(), 0u);
    ClipPtr beep = bank.Effect("Beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->Name(), "Beep");
    EXPECT_EQ(beep->Channels(), 1);
    EXPECT_EQ(beep->SampleRate(), 16000);
    EXPECT_EQ(bank.Effect("Beep"), beep);
    EXPECT_EQ(bank.Get(AudioRole::Sfx, "Beep"), beep);
    EXPECT_EQ(log->Count("Beep"), 1);

    // One name in both roles: each role has its own clip.
    ClipPtr hum = bank.Track("Hum");
    ASSERT_NE(hum, nullptr);
    EXPECT_EQ(hum->Channels(), 2);
    EXPECT_EQ(bank.Get(AudioRole::Music, "Hum"), hum);
    EXPECT_NE(bank.Effect("Hum"), hum);
    EXPECT_EQ(bank.Effect("Hum")->Channels(), 1);
    EXPECT_EQ(bank.CachedCount(), 3u);

    // Clear forgets the cache; clips handed out stay valid and are made again alike.
    bank.Clear();
    EXPECT_EQ(bank.CachedCount(), 0u);
    ClipPtr again = bank.Effect("Beep");
    EXPECT_NE(again, beep);
    EXPECT_EQ(again->Int16Samples().size(), beep->Int16Samples().size());
    EXPECT_TRUE(std::ranges::equal(again->Int16Samples(), beep->Int16Samples()));
    EXPECT_EQ(log->Count("Beep"), 2);
}

TEST_F(SoundBankTest, TakesHaveTheirOwnNameSeedAndPitch) {
    ClipPtr first = bank.EffectTake("Beep", 0);
    ClipPtr second = bank.EffectTake("Beep", 1);
    ClipPtr third = bank.EffectTake("Beep", 2);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first, bank.Effect("Beep"));
    EXPECT_EQ(second->Name(), "Beep#2");
    EXPECT_EQ(third->Name(), "Beep#3");
    EXPECT_EQ(bank.Effect("Beep#2"), second);
    EXPECT_EQ(bank.Effect("Beep#3"), third);
    EXPECT_FALSE(std::ranges::equal(first->Int16Samples(), second->Int16Samples()));
    // An effect registered with one take has no others.
    EXPECT_NE(bank.Effect("Tick"), nullptr);
    EXPECT_EQ(bank.EffectTake("Tick", 1), nullptr);
    EXPECT_EQ(bank.Effect("Tick#2"), nullptr);

    // What the recipe is asked for: the take's name, a seed for that name, a pitch
    // a little above or below the first take's.
    std::vector<SoundTake> asked;
    SoundRecipes r;
    r.AddEffect("Beep", [&](const SoundTake& take, int rate) {
        asked.push_back(take);
        return FinishOneShot(take.clipName, rate, Tone(880, take.seed, rate), 0.2f);
    });
    SoundBank one(std::move(r), 16000);
    for (int take = 0; take < SoundBank::kMaxTakes; ++take)
        ASSERT_NE(one.EffectTake("Beep", take), nullptr);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].clipName, "Beep");
    EXPECT_EQ(asked[0].seed, synth::SeedFor("Beep"));
    EXPECT_EQ(asked[0].pitch, 1.0f);
    EXPECT_EQ(asked[1].seed, synth::SeedFor("Beep#2"));
    EXPECT_GT(asked[1].pitch, 1.0f);
    EXPECT_LT(asked[2].pitch, 1.0f);
}

TEST(SoundBankNames, TakeNamesSplitAndJoin) {
    struct Case {
        const char* clip;
        const char* name;
        int take;
    };
    for (const Case& c : std::vector<Case>{{"Hurt", "Hurt", 0},
                                           {"Hurt#2", "Hurt", 1},
                                           {"Hurt#3", "Hurt", 2},
                                           // Not take suffixes: the whole text is the name.
                                           {"Hurt#1", "Hurt#1", 0},
                                           {"Hurt#4", "Hurt#4", 0},
                                           {"Hurt#", "Hurt#", 0},
                                           {"Hurt#22", "Hurt#22", 0},
                                           {"", "", 0}}) {
        SCOPED_TRACE(c.clip);
        SoundBank::NamedTake t = SoundBank::SplitTakeName(c.clip);
        EXPECT_EQ(t.name, c.name);
        EXPECT_EQ(t.take, c.take);
        // A take's name is made back from its parts.
        if (t.take > 0) {
            EXPECT_EQ(SoundBank::TakeName(t.name, t.take), c.clip);
        }
    }
    EXPECT_EQ(SoundBank::TakeName("Hurt", 0), "Hurt");
}

TEST_F(SoundBankTest, UnknownNamesTakesAndRolesGiveNoClip) {
    for (const char* name : {"", "beep", "Beep ", "Nope", "Nope#2", "Beep#1", "Beep#4", "Beep#", "Beep#22"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(bank.Effect(name), nullptr);
        EXPECT_EQ(bank.Track(name), nullptr);
    }
    EXPECT_EQ(bank.EffectTake("Beep", -1), nullptr);
    EXPECT_EQ(bank.EffectTake("Beep", SoundBank::kMaxTakes), nullptr);
    // "Beep" is only an effect.
    EXPECT_EQ(bank.Track("Beep"), nullptr);
    EXPECT_EQ(bank.Get(AudioRole::Music, "Beep"), nullptr);
    EXPECT_EQ(bank.CachedCount(), 0u);
    EXPECT_TRUE(log->made.empty());
}

TEST_F(SoundBankTest, MakeAllMakesEveryTakeAndTrackOnceWhateverTheThreads) {
    ClipPtr early = bank.Effect("Beep#2");
    bank.MakeAll(4);
    // Beep and Hum with three takes, Tick with one, the track.
    EXPECT_EQ(bank.CachedCount(), 8u);
    for (const char* name : {"Beep", "Beep#2", "Beep#3", "Tick", "Hum", "Hum#2", "Hum#3", "track Hum"})
        EXPECT_EQ(log->Count(name), 1) << name;
    EXPECT_EQ(bank.Effect("Beep#2"), early);  // what was cached stays

    // Made on workers or one by one on one thread: the same samples.
    SoundBank oneByOne(TestRecipes(std::make_shared<MadeLog>()), 16000);
    for (const char* name : {"Hum#3", "Tick", "Beep"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(
            std::ranges::equal(oneByOne.Effect(name)->Int16Samples(), bank.Effect(name)->Int16Samples()));
    }
    EXPECT_TRUE(std::ranges::equal(oneByOne.Track("Hum")->Int16Samples(), bank.Track("Hum")->Int16Samples()));

    // Nothing left to make.
    bank.MakeAll(1);
    EXPECT_EQ(log->Count("Beep"), 1);
}

TEST(SoundBankErrors, MakeAllRethrowsARecipesErrorAndANullClipIsAnError) {
    for (int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        SoundRecipes r = TestRecipes(std::make_shared<MadeLog>());
        r.AddEffect("Broken",
                    [](const SoundTake&, int) -> ClipPtr { throw std::runtime_error("broken recipe"); });
        SoundBank bank(std::move(r), 16000);
        EXPECT_THROW(bank.MakeAll(threads), std::runtime_error);
    }
    SoundRecipes r;
    r.AddEffect("Empty", [](const SoundTake&, int) { return ClipPtr(); });
    SoundBank bank(std::move(r));
    EXPECT_THROW(bank.Effect("Empty"), std::logic_error);
    EXPECT_THROW(SoundBank(SoundRecipes(), 4000), std::invalid_argument);
}

TEST(SoundRecipesRules, NamesAreRegisteredOnceInOrderWithSaneTakes) {
    SoundRecipes r = TestRecipes(std::make_shared<MadeLog>());
    EXPECT_EQ(r.EffectNames(), (std::vector<std::string>{"Beep", "Tick", "Hum"}));
    EXPECT_EQ(r.TrackNames(), (std::vector<std::string>{"Hum"}));
    EXPECT_EQ(r.Takes("Beep"), 3);
    EXPECT_EQ(r.Takes("Tick"), 1);
    EXPECT_EQ(r.Takes("Nope"), 0);
    EXPECT_EQ(r.FindEffect("Nope"), nullptr);
    EXPECT_EQ(r.FindTrack("Beep"), nullptr);

    auto recipe = *r.FindEffect("Beep");
    auto track = *r.FindTrack("Hum");
    struct Bad {
        const char* why;
        std::function<void()> add;
    };
    for (const Bad& bad : std::vector<Bad>{
             {"effect twice", [&] { r.AddEffect("Beep", recipe); }},
             {"track twice", [&] { r.AddTrack("Hum", track); }},
             {"empty name", [&] { r.AddEffect("", recipe); }},
             {"take suffix", [&] { r.AddEffect("Boop#2", recipe); }},
             {"no recipe", [&] { r.AddEffect("Boop", nullptr); }},
             {"no track recipe", [&] { r.AddTrack("Tune", nullptr); }},
             {"no takes", [&] { r.AddEffect("Boop", recipe, 0); }},
             {"too many takes", [&] { r.AddEffect("Boop", recipe, SoundRecipes::kMaxTakes + 1); }},
         }) {
        SCOPED_TRACE(bad.why);
        EXPECT_THROW(bad.add(), std::invalid_argument);
    }
    // A refused name leaves the registry as it was.
    EXPECT_EQ(r.EffectNames().size(), 3u);
    EXPECT_FALSE(r.HasEffect("Boop"));
}

TEST(ClipFinish, ClipsStayUnderTheCeilingAndStartAndEndSoftly) {
    const int rate = 16000;
    // A full-scale square with an offset: the loudness asked for would push its
    // peaks past full scale, so the limiter has to hold them under the ceiling.
    std::vector<float> square(static_cast<size_t>(rate / 4));
    for (size_t i = 0; i < square.size(); ++i)
        square[i] = 0.3f + ((i / 40) % 2 ? 1.0f : -1.0f);
    ClipPtr shot = FinishOneShot("Square", rate, square, 0.8f);
    EXPECT_EQ(shot->Name(), "Square");
    EXPECT_EQ(shot->FrameCount(), static_cast<int64_t>(square.size()));
    ClipLevels lv = shot->MeasureLevels();
    EXPECT_LE(lv.peak, kClipCeiling + 1e-3f);
    EXPECT_GT(lv.rms, 0.3f);
    EXPECT_LT(std::fabs(shot->Sample(0, 0)), 0.01f);
    EXPECT_LT(std::fabs(shot->Sample(shot->FrameCount() - 1, 0)), 0.01f);

    std::vector<float> stereo;
    for (float v : square)
        stereo.insert(stereo.end(), {v, -v});
    ClipPtr loop = FinishLoop("Loop", rate, stereo, 0.8f);
    EXPECT_EQ(loop->Channels(), 2);
    EXPECT_LE(loop->MeasureLevels().peak, kClipCeiling + 1e-3f);

    // Rounding to 16-bit clamps what lies outside ±1.
    EXPECT_EQ(ToInt16({0.0f, 1.0f, -1.0f, 2.0f, -2.0f, 0.5f}),
              (std::vector<int16_t>{0, 32767, -32767, 32767, -32767, 16384}));
}

}  // namespace
}  // namespace ob
