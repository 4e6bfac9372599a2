// The game's sounds: every name the game plays is there, in both voices, and
// every clip is clean: below full scale, audible, soft at its ends,
// deterministic.

#include "game/audio/game_sounds.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/clock_audio.h"
#include "engine/audio/master_bus.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/synth.h"

namespace ob {
namespace {

// The bank is made once for the whole program; making it is what takes time.
SoundBank& Bank() {
    static SoundBank* bank = [] {
        auto* b = new SoundBank(GameSounds());
        b->MakeAll();
        return b;
    }();
    return *bank;
}

// Every effect the game's code asks for by name.
const std::vector<std::string> kGameEffects = {"Pick",        "NormalHit",   "HeavyHit",  "DefendHit",
                                               "Whoosh",      "Drop",        "BossDeath", "CharSelect",
                                               "ButtonStart", "HandPointer", "GunShot"};
// Voice sounds: played as is by male fighters and with "F" before by female ones.
const std::vector<std::string> kVoices = {"Jump",     "Land",    "Hurt",        "EnemyKO",
                                          "PlayerKO", "PowerUp", "PlayerDeath", "EnemyDeath"};
// Names for designer data: weapons, props, animation events, the ready sound.
const std::vector<std::string> kDataEffects = {"BatHit",      "MetalHit",   "KnifeHit", "WoodBreak",
                                               "BarrelBreak", "GlassBreak", "WoodDrop", "MetalDrop",
                                               "Swing",       "HeavySwing", "Step",     "Ready"};
const std::vector<std::string> kTracks = {"Menu", "Game", "Boss", "SPBoss", "PowerUp", "GameOver"};

std::vector<std::string> AllEffectNames() {
    std::vector<std::string> names = kGameEffects;
    for (const auto& v : kVoices) {
        names.push_back(v);
        names.push_back("F" + v);
    }
    names.insert(names.end(), kDataEffects.begin(), kDataEffects.end());
    return names;
}

// Samples of channel 0 as floats.
std::vector<float> Channel0(const AudioClip& clip) {
    std::vector<float> out(static_cast<size_t>(clip.FrameCount()));
    for (int64_t i = 0; i < clip.FrameCount(); ++i)
        out[static_cast<size_t>(i)] = clip.Sample(i, 0);
    return out;
}

// The first test reads as the bank's usage.
TEST(GameSounds, EveryNameTheGamePlaysHasAClip) {
    for (const auto& name : AllEffectNames()) {
        SCOPED_TRACE(name);
        ClipPtr clip = Bank().Effect(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_GT(clip->LengthSeconds(), 0.05);
        EXPECT_LT(clip->LengthSeconds(), 3.0);
        EXPECT_TRUE(GameSounds().HasEffect(name));
        EXPECT_EQ(GameSounds().Takes(name), 3);
    }
    for (const auto& name : kTracks) {
        SCOPED_TRACE(name);
        ClipPtr clip = Bank().Track(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Channels(), 2);
        EXPECT_GT(clip->LengthSeconds(), 4.0);
        EXPECT_EQ(Bank().Get(AudioRole::Music, name), clip);
    }
    // The name lists hold exactly these, so tools that walk them see every clip.
    EXPECT_EQ(GameSounds().EffectNames().size(), AllEffectNames().size());
    EXPECT_EQ(GameSounds().TrackNames().size(), kTracks.size());
}

TEST(GameSounds, EachEffectHasTakesThatSoundAlikeButNotTheSame) {
    for (const auto& name : AllEffectNames()) {
        SCOPED_TRACE(name);
        ClipPtr first = Bank().EffectTake(name, 0);
        EXPECT_EQ(first, Bank().Effect(name));
        for (int take = 1; take < GameSounds().Takes(name); ++take) {
            ClipPtr other = Bank().EffectTake(name, take);
            ASSERT_NE(other, nullptr);
            EXPECT_EQ(other->Name(), name + "#" + std::to_string(take + 1));
            EXPECT_EQ(Bank().Effect(other->Name()), other);  // a take is found by its name too
            // Within a tenth of the length of the first take, with other samples.
            EXPECT_NEAR(other->LengthSeconds(), first->LengthSeconds(), 0.1 * first->LengthSeconds());
            auto a = first->Int16Samples(), b = other->Int16Samples();
            EXPECT_FALSE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
        }
    }
    EXPECT_EQ(Bank().EffectTake("NormalHit", 3), nullptr);
    EXPECT_EQ(Bank().EffectTake("NormalHit", -1), nullptr);
    EXPECT_EQ(Bank().EffectTake("Nope", 1), nullptr);
    for (const char* bad : {"NormalHit#1", "NormalHit#4", "NormalHit#", "NormalHit#22", "Nope#2"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Bank().Effect(bad), nullptr);
    }
}

TEST(GameSounds, UnknownNamesAndWrongRolesGiveNoClip) {
    SoundBank bank(GameSounds());
    for (const char* name : {"", "hurt", "FPick", "FFHurt", "Game ", "Nope"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(bank.Effect(name), nullptr);
    }
    // "Game" is a track, "NormalHit" an effect: each only in its own role.
    EXPECT_EQ(bank.Effect("Game"), nullptr);
    EXPECT_EQ(bank.Track("NormalHit"), nullptr);
    EXPECT_EQ(bank.CachedCount(), 0u);
}

// Every clip the bank makes: each take of each effect, and the tracks.
std::vector<ClipPtr> AllClips() {
    std::vector<ClipPtr> clips;
    for (const auto& n : AllEffectNames())
        for (int take = 0; take < GameSounds().Takes(n); ++take)
            clips.push_back(Bank().EffectTake(n, take));
    for (const auto& n : kTracks)
        clips.push_back(Bank().Track(n));
    return clips;
}

TEST(GameSounds, NoClipReachesFullScaleAndNoneIsSilent) {
    for (const auto& clip : AllClips()) {
        SCOPED_TRACE(clip->Name());
        ClipLevels lv = clip->MeasureLevels();
        EXPECT_LT(lv.peak, 0.9f);  // -1 dBFS ceiling
        EXPECT_GT(lv.peak, 0.1f);
        EXPECT_GT(lv.rms, 0.02f);  // louder than -34 dBFS on average
    }
}

// How loud a clip sounds: an effect at its loudest moment (50 ms short-term
// RMS), a track over its whole loop.
float Loudness(const AudioClip& clip) {
    std::vector<float> s;
    for (int64_t i = 0; i < clip.FrameCount(); ++i)
        for (int ch = 0; ch < clip.Channels(); ++ch)
            s.push_back(clip.Sample(i, ch));
    if (clip.Channels() == 2) return synth::IntegratedRms(s);
    return synth::ShortTermLoudness(s, 1, clip.SampleRate());
}

TEST(GameSounds, EachKindOfSoundHasItsOwnLoudness) {
    // Impacts over hits over menu clicks; a voice carries over the soft sounds
    // of a fight; music sits under the effects.
    struct Kind {
        const char* what;
        std::vector<std::string> effects;
        std::vector<std::string> tracks;
    };
    const std::vector<Kind> loudestFirst = {
        {"impacts", {"HeavyHit", "GunShot", "WoodBreak"}, {}},
        {"hits", {"NormalHit", "DefendHit", "BatHit"}, {}},
        {"voices", {"Hurt", "FHurt", "Jump"}, {}},
        {"soft", {"Whoosh", "Swing", "WoodDrop"}, {}},
        {"menu", {"Pick", "CharSelect", "ButtonStart"}, {}},
        {"music", {}, {"Menu", "Game", "Boss"}},
    };
    float quietestAbove = 1.0f;
    for (const Kind& kind : loudestFirst) {
        SCOPED_TRACE(kind.what);
        float loudest = 0, quietest = 1;
        auto note = [&](const ClipPtr& clip) {
            ASSERT_NE(clip, nullptr);
            float l = Loudness(*clip);
            loudest = std::max(loudest, l);
            quietest = std::min(quietest, l);
        };
        for (const auto& n : kind.effects)
            note(Bank().Effect(n));
        for (const auto& n : kind.tracks)
            note(Bank().Track(n));
        EXPECT_LT(loudest, quietestAbove);
        quietestAbove = quietest;
    }
}

TEST(GameSounds, EffectsStartAndEndSoftly) {
    // A clip that starts or stops on a large sample clicks.
    for (const auto& clip : AllClips()) {
        if (clip->Channels() != 1) continue;
        SCOPED_TRACE(clip->Name());
        std::vector<float> s = Channel0(*clip);
        EXPECT_LT(std::fabs(s.front()), 0.01f);
        EXPECT_LT(std::fabs(s.back()), 0.01f);
        // The first millisecond stays quiet: attacks are ramps, not steps.
        float early = 0;
        for (size_t i = 0; i < 22; ++i)
            early = std::max(early, std::fabs(s[i]));
        EXPECT_LT(early, 0.25f);
    }
}

TEST(GameSounds, TracksLoopWithoutASeam) {
    for (const auto& name : kTracks) {
        SCOPED_TRACE(name);
        ClipPtr clip = Bank().Track(name);
        for (int ch = 0; ch < 2; ++ch) {
            std::vector<float> deltas;
            for (int64_t i = 1; i < clip->FrameCount(); ++i)
                deltas.push_back(std::fabs(clip->Sample(i, ch) - clip->Sample(i - 1, ch)));
            std::nth_element(deltas.begin(), deltas.begin() + static_cast<long>(deltas.size() * 999 / 1000),
                             deltas.end());
            float typicalLargeStep = deltas[deltas.size() * 999 / 1000];
            float seam = std::fabs(clip->Sample(0, ch) - clip->Sample(clip->FrameCount() - 1, ch));
            EXPECT_LE(seam, typicalLargeStep);
        }
    }
}

// A 2048-sample window around the loudest moment of a clip.
std::vector<float> LoudestWindow(const AudioClip& clip) {
    std::vector<float> s = Channel0(clip);
    constexpr size_t kWindow = 2048;
    size_t best = 0;
    double bestEnergy = -1;
    for (size_t start = 0; start + kWindow <= s.size(); start += 256) {
        double e = 0;
        for (size_t i = start; i < start + kWindow; ++i)
            e += s[i] * s[i];
        if (e > bestEnergy) bestEnergy = e, best = start;
    }
    return std::vector<float>(s.begin() + static_cast<long>(best),
                              s.begin() + static_cast<long>(best + kWindow));
}

// Pitch by autocorrelation, searched between 60 and 600 Hz.
double PitchHz(const std::vector<float>& w, int rate) {
    int bestLag = 0;
    double best = -1e9;
    for (int lag = rate / 600; lag <= rate / 60; ++lag) {
        double r = 0;
        for (size_t i = 0; i + static_cast<size_t>(lag) < w.size(); ++i)
            r += w[i] * w[i + static_cast<size_t>(lag)];
        r /= static_cast<double>(w.size() - static_cast<size_t>(lag));
        if (r > best) best = r, bestLag = lag;
    }
    return static_cast<double>(rate) / bestLag;
}

// Spectral centroid (Hz) of a Hann-windowed FFT: where a sound's brightness sits.
double CentroidHz(const std::vector<float>& w, int rate) {
    const size_t n = w.size();  // a power of two
    std::vector<std::complex<double>> x(n);
    for (size_t i = 0; i < n; ++i)
        x[i] = w[i] * (0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / static_cast<double>(n)));
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> step = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> tw = 1;
            for (size_t k = 0; k < len / 2; ++k, tw *= step) {
                auto a = x[i + k], b = x[i + k + len / 2] * tw;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
            }
        }
    }
    double weighted = 0, total = 0;
    for (size_t k = 1; k < n / 2; ++k) {
        double mag = std::abs(x[k]);
        weighted += mag * static_cast<double>(k) * rate / static_cast<double>(n);
        total += mag;
    }
    return weighted / total;
}

TEST(GameSounds, FemaleVoicesAreHigherAndBrighter) {
    for (const auto& v : kVoices) {
        SCOPED_TRACE(v);
        ClipPtr male = Bank().Effect(v);
        ClipPtr female = Bank().Effect(std::string(kFemaleVoicePrefix) + v);
        ASSERT_NE(female, nullptr);
        std::vector<float> m = LoudestWindow(*male), f = LoudestWindow(*female);
        EXPECT_GT(PitchHz(f, female->SampleRate()), 1.5 * PitchHz(m, male->SampleRate()));
        EXPECT_GT(CentroidHz(f, female->SampleRate()), 1.1 * CentroidHz(m, male->SampleRate()));
    }
}

TEST(GameSounds, SameNameSameSamplesWhateverTheOrderOrThreads) {
    // A fresh bank made one clip at a time, in another order, on one thread...
    SoundBank fresh(GameSounds());
    std::vector<std::string> names = {"GlassBreak", "FHurt", "Pick"};
    for (const auto& n : names)
        ASSERT_NE(fresh.Effect(n), nullptr);
    ASSERT_NE(fresh.Track("PowerUp"), nullptr);
    // ...makes the same samples as the shared bank made on worker threads.
    for (const auto& n : names) {
        SCOPED_TRACE(n);
        auto a = fresh.Effect(n)->Int16Samples();
        auto b = Bank().Effect(n)->Int16Samples();
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
    }
    auto a = fresh.Track("PowerUp")->Int16Samples();
    auto b = Bank().Track("PowerUp")->Int16Samples();
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
    // And a clip is made once: the cache hands out the same one.
    EXPECT_EQ(fresh.Effect("Pick"), fresh.Effect("Pick"));
}

// [Audio][Mix] The loudest moment of a fight, a heavy hit, a death and a block
// starting on one frame at full volume, sums past full scale; through the master
// bus not one sample of it clips.
TEST(GameSounds, AHeavyHitADeathAndABlockOnOneFrameNeverClip) {
    auto clipped = [](const std::vector<float>& s) {
        return std::count_if(s.begin(), s.end(), [](float x) { return std::fabs(x) >= 1.0f; });
    };
    long summedClipped = 0;
    for (const char* death : {"EnemyDeath", "FEnemyDeath", "PlayerDeath", "BossDeath"}) {
        SCOPED_TRACE(death);
        ClockAudioBackend device;
        int voice = 0;
        for (const char* name : {"HeavyHit", death, "DefendHit"}) {
            device.OpenVoice(voice, AudioRole::Sfx);
            device.SetGain(voice, 1);
            device.Start(voice, Bank().Effect(name), 1, false, true);
            ++voice;
        }
        std::vector<float> mix(static_cast<size_t>(Bank().SampleRate()) * 2, 0.0f);  // the first second
        device.MixInto(mix, Bank().SampleRate());
        summedClipped += clipped(mix);
        MasterBus bus(Bank().SampleRate());
        bus.Process(mix);
        EXPECT_EQ(clipped(mix), 0);
    }
    EXPECT_GT(summedClipped, 100) << "summed as they are, they pass full scale";
}

}  // namespace
}  // namespace ob
