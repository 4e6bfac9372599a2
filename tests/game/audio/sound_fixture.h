#pragma once
// A headless world with sound: a clock back end (is-playing by clip lengths), a
// mixer, the game's sound bank and a SoundSystem, plus a progress store in a
// temporary folder with sound and music switched on.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/audio/clock_audio.h"
#include "engine/prefs/prefs.h"
#include "game/audio/game_sounds.h"
#include "game/audio/sound_system.h"
#include "game/data/data_functions.h"
#include "game/data/keys.h"
#include "support/world_fixture.h"

namespace ob::test {

// The clock back end, noting the clip name of every start.
class RecordingAudioBackend : public ClockAudioBackend {
  public:
    void Start(VoiceId voice, const ClipPtr& clip, float scale, bool loop, bool oneShot) override {
        if (clip) started.push_back(clip->Name());
        ClockAudioBackend::Start(voice, clip, scale, loop, oneShot);
    }
    // The names started so far without their take suffix ("Hurt#2" -> "Hurt").
    std::vector<std::string> StartedSounds() const {
        std::vector<std::string> out;
        for (const std::string& n : started)
            out.push_back(n.substr(0, n.find('#')));
        return out;
    }
    std::vector<std::string> started;
};

class SoundFixture : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        static int counter = 0;
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("ob_sound_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(folder_);
        prefs_.emplace(folder_);
        Prefs::SetCurrent(&*prefs_);
        DataFunctions::SaveData(Keys::Sound, 1);
        DataFunctions::SaveData(Keys::Music, 1);
        sound = std::make_unique<SoundSystem>(world, mixer, Bank());
    }
    void TearDown() override {
        WorldFixture::TearDown();
        sound.reset();
        Prefs::SetCurrent(nullptr);
        prefs_.reset();
        std::filesystem::remove_all(folder_);
    }
    // One bank for every test of the program: clips are made once.
    static SoundBank& Bank() {
        static SoundBank bank(GameSounds());
        return bank;
    }

    RecordingAudioBackend device;
    AudioMixer mixer{device};
    std::unique_ptr<SoundSystem> sound;

  private:
    std::filesystem::path folder_;
    std::optional<Prefs> prefs_;
};

}  // namespace ob::test
