// Music by name on one channel: restarts, the track that plays on, the setting.
#include "game/audio/give_me_the_music.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "sound_fixture.h"

namespace ob {
namespace {

class AudioMusic : public test::SoundFixture {
  protected:
    GiveMeTheMusic* Make(bool menu = false) {
        GameObject* o = world.CreateObject("GamePlayManager");
        o->SetActive(false);  // fields first, then the set-up
        music = o->AddComponent<GiveMeTheMusic>();
        music->_menu = menu;
        music->AudioList = {{"Menu", 1, true, {SoundName{"Menu"}}},
                            {"Game", 0.8f, true, {SoundName{"Game"}}},
                            {"Boss", 1, true, {SoundName{"Boss"}, SoundName{"SPBoss"}}}};
        o->SetActive(true);
        return music;
    }
    std::vector<ClockAudioBackend::Play> Plays() const { return device.Plays(music->_source->Id()); }
    GiveMeTheMusic* music = nullptr;
};

// [Audio][Music] A track starts from the beginning at entry volume × musicVolume ×
// the music setting, looping as its entry says.
TEST_F(AudioMusic, TrackStartsWithItsVolumeAndLoop) {
    Make();
    music->PlayMusic("Game");
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].clip->Name(), "Game");
    EXPECT_TRUE(Plays()[0].loop);
    EXPECT_FLOAT_EQ(music->currentSourceVolume, 0.8f * 0.75f);
    EXPECT_FLOAT_EQ(music->_source->Volume(), 0.8f * 0.75f);
    EXPECT_EQ(music->_currentClip, Bank().Track("Game"));
}

// [Audio][Music] Asking for the track that plays keeps it running undisturbed;
// another name switches at once, and a name the list lacks changes nothing.
TEST_F(AudioMusic, SameTrackAskedTwiceKeepsPlaying) {
    Make();
    music->PlayMusic("Game");
    Simulate(2);
    const double started = Plays().at(0).start;
    music->PlayMusic("Game");
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_DOUBLE_EQ(Plays()[0].start, started);
    music->PlayMusic("Nothing");
    EXPECT_DOUBLE_EQ(Plays().at(0).start, started);
    music->PlayMusic("Menu");
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].clip->Name(), "Menu");
    EXPECT_DOUBLE_EQ(Plays()[0].start, device.Now());
}

// [Audio][Music] An entry with two clips chooses one each time; choosing the other
// one restarts the music, choosing the same one leaves it.
TEST_F(AudioMusic, EntryWithSeveralClipsMayRestart) {
    Make();
    Random::Seed(5);
    music->PlayMusic("Boss");
    int restarts = 0, kept = 0;
    for (int i = 0; i < 40; ++i) {
        const ClipPtr before = music->_source->Clip();
        const double started = Plays().at(0).start;
        Step();
        music->PlayMusic("Boss");
        if (music->_source->Clip() == before) {
            EXPECT_DOUBLE_EQ(Plays().at(0).start, started);
            ++kept;
        } else {
            EXPECT_DOUBLE_EQ(Plays().at(0).start, device.Now());
            ++restarts;
        }
        EXPECT_EQ(music->_currentClip, music->_source->Clip());
    }
    EXPECT_GT(restarts, 0);
    EXPECT_GT(kept, 0);
}

// [Audio][Music] A track started while music is off plays at volume 0 and stays
// silent when music is switched on, until the next track change.
TEST_F(AudioMusic, MusicOffStartsSilentUntilTheNextChange) {
    Make();
    DataFunctions::SaveData(Keys::Music, 0);
    music->PlayMusic("Game");
    EXPECT_TRUE(music->_source->IsPlaying());
    EXPECT_FLOAT_EQ(music->_source->Volume(), 0);
    DataFunctions::SaveData(Keys::Music, 1);
    music->ChangeVolumeImmediate();
    music->PlayMusic("Game");
    EXPECT_FLOAT_EQ(music->_source->Volume(), 0);
    music->PlayMusic("Menu");
    EXPECT_FLOAT_EQ(music->_source->Volume(), 0.75f);
}

// [Audio][Music] The menu's music component starts "Menu" as soon as it is set up.
TEST_F(AudioMusic, MenuFlagStartsTheMenuTrack) {
    Make(true);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].clip->Name(), "Menu");
}

}  // namespace
}  // namespace ob
