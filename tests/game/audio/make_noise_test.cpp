// Sound effects on a pool of channels: which channel a sound takes, names, volume
// and the sound setting.
#include "game/audio/make_noise.h"

#include <gtest/gtest.h>

#include "engine/core/field_codec.h"
#include "sound_fixture.h"

namespace ob {
namespace {

class AudioMakeNoise : public test::SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        noise = world.CreateObject("GamePlayManager")->AddComponent<MakeNoise>();
    }
    // An AudioList entry per effect name, each playing the bank's clip of that name.
    void List(std::initializer_list<const char*> names, float volume = 1) {
        for (const char* n : names)
            noise->AudioList.push_back({n, volume, false, {SoundName{n}}});
    }
    // The clip names sounding on a channel, oldest first.
    std::vector<std::string> Sounding(size_t channel) const {
        std::vector<std::string> out;
        for (const auto& play : device.Plays(noise->_sources[channel].voice->Id()))
            out.push_back(play.clip->Name());
        return out;
    }
    MakeNoise* noise = nullptr;
};

// [Audio][MakeNoise] A sound plays once on the first idle channel, which carries its
// name while it plays and "Audio" again once it has ended.
TEST_F(AudioMakeNoise, PlaysOnTheFirstIdleChannelAndNamesIt) {
    ASSERT_EQ(noise->_sources.size(), 10u);
    List({"HeavyHit"}, 0.8f);
    noise->sfxVolume = 0.5f;
    noise->PlaySFX("HeavyHit");
    EXPECT_EQ(noise->_sources[0].name, "HeavyHit");
    EXPECT_EQ(Sounding(0), std::vector<std::string>{"HeavyHit"});
    EXPECT_FLOAT_EQ(noise->_sources[0].voice->Volume(), 0.8f * 0.5f);
    EXPECT_TRUE(Sounding(1).empty());
    Simulate(Bank().Effect("HeavyHit")->LengthSeconds() + 0.05);
    EXPECT_EQ(noise->_sources[0].name, "Audio");
    EXPECT_TRUE(Sounding(0).empty());
}

// [Audio][MakeNoise] Nothing plays and no channel changes with the sound setting at 0,
// or for a name the list lacks (names are exact and case-sensitive).
TEST_F(AudioMakeNoise, SilentCasesTouchNoChannel) {
    List({"HeavyHit"});
    struct Case {
        int setting;
        const char* name;
    } cases[] = {{0, "HeavyHit"}, {1, "Hurt"}, {1, "heavyhit"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataFunctions::SaveData(Keys::Sound, c.setting);
        noise->PlaySFX(c.name);
        for (size_t i = 0; i < noise->_sources.size(); ++i) {
            EXPECT_EQ(noise->_sources[i].name, "Audio");
            EXPECT_TRUE(Sounding(i).empty());
        }
    }
}

// [Audio][MakeNoise] With ten channels busy with ten different sounds, an eleventh
// sound plays on the first channel, on top of what it still plays.
TEST_F(AudioMakeNoise, EleventhSoundTakesTheFirstChannel) {
    List({"Pick", "NormalHit", "HeavyHit", "DefendHit", "Whoosh", "Drop", "BossDeath", "CharSelect",
          "ButtonStart", "HandPointer", "GunShot"});
    for (const AudioClips& e : noise->AudioList)
        noise->PlaySFX(e.name);
    EXPECT_EQ(noise->_sources[0].name, "GunShot");
    EXPECT_EQ(Sounding(0), (std::vector<std::string>{"Pick", "GunShot"}));
    for (size_t i = 1; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(noise->_sources[i].name, noise->AudioList[i].name);
        EXPECT_EQ(Sounding(i).size(), 1u);
    }
}

// [Audio][MakeNoise] A sound asked for again restarts on the channel playing it;
// but when an earlier channel has gone idle meanwhile, it goes there and the first
// instance keeps playing.
TEST_F(AudioMakeNoise, RepeatedSoundRestartsOrTakesAnEarlierIdleChannel) {
    List({"Pick", "HeavyHit"});
    const double pick = Bank().Effect("Pick")->LengthSeconds();
    ASSERT_LT(pick + 0.1, Bank().Effect("HeavyHit")->LengthSeconds());

    noise->PlaySFX("HeavyHit");
    Step(3);
    noise->PlaySFX("HeavyHit");  // channel 0 plays it: stopped and started again
    ASSERT_EQ(device.Plays(noise->_sources[0].voice->Id()).size(), 1u);
    EXPECT_DOUBLE_EQ(device.Plays(noise->_sources[0].voice->Id())[0].start, device.Now());
    EXPECT_TRUE(Sounding(1).empty());
    noise->_sources[0].voice->Stop();

    noise->PlaySFX("Pick");      // channel 0
    noise->PlaySFX("HeavyHit");  // channel 1
    Simulate(pick + 0.02);       // channel 0 is idle again
    noise->PlaySFX("HeavyHit");
    EXPECT_EQ(Sounding(0), std::vector<std::string>{"HeavyHit"});
    EXPECT_EQ(Sounding(1), std::vector<std::string>{"HeavyHit"});
    EXPECT_LT(device.Plays(noise->_sources[1].voice->Id())[0].start, device.Now());
}

// [Audio][AudioClips] Designer entries name sounds of the bank, effect takes
// included; an unknown name or take fails the load with its path.
TEST_F(AudioMakeNoise, EntriesNameSoundsOfTheBank) {
    LoadContext ctx("templates/Sound");
    AudioClips entry;
    ReadField(Json::parse(R"({"name": "Hit", "volume": 0.5, "clip": ["NormalHit", "NormalHit#3", "Game"]})"),
              entry, ctx);
    EXPECT_EQ(entry.name, "Hit");
    EXPECT_FLOAT_EQ(entry.volume, 0.5f);
    ASSERT_EQ(entry.clip.size(), 3u);
    EXPECT_EQ(entry.clip[1].Effect(Bank())->Name(), "NormalHit#3");
    for (const char* bad : {"Normalhit", "NormalHit#4", "NormalHit#1", "NormalHit#"}) {
        SCOPED_TRACE(bad);
        AudioClips e;
        try {
            ReadField(Json::parse(std::string(R"({"name": "X", "clip": [")") + bad + "\"]}"), e, ctx);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("templates/Sound: /clip/0: no sound"), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace ob
