// A monkey at the controls: three minutes of game time of random input in a
// street with fighters must end without a crash (and, in the sanitizer build,
// without a report or a leak).
#include <filesystem>

#include <gtest/gtest.h>

#include "app/runtime.h"
#include "engine/core/random.h"
#include "engine/headless/audio_headless.h"
#include "engine/input/sources.h"

namespace ob {
namespace {

// Random keys and axes that change every few frames, like a player mashing.
class Monkey : public InputSource {
  public:
    explicit Monkey(uint64_t seed) : state_(seed | 1) {}
    InputFrame Poll() override {
        if (--hold_ <= 0) {
            hold_ = 1 + static_cast<int>(Next() % 12);
            frame_ = {};
            frame_.leftRight = static_cast<float>(static_cast<int>(Next() % 201) - 100) / 100.0f;
            frame_.upDown = static_cast<float>(static_cast<int>(Next() % 201) - 100) / 100.0f;
            static constexpr KeyCode keys[] = {
                KeyCode::Z, KeyCode::X,    KeyCode::G,     KeyCode::C,  KeyCode::V,    KeyCode::Space,
                KeyCode::P, KeyCode::Left, KeyCode::Right, KeyCode::Up, KeyCode::Down, KeyCode::Escape};
            for (KeyCode k : keys)
                if (Next() % 5 == 0) frame_.keys.Set(k);
        }
        return frame_;
    }

  private:
    // Its own generator, so the game's random stream stays the game's.
    uint64_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    uint64_t state_;
    int hold_ = 0;
    InputFrame frame_;
};

// [App][Monkey] Three minutes of random input in Brawl end cleanly.
TEST(AppMonkey, ThreeMinutesOfRandomInputInAStreet) {
    std::filesystem::path data = std::filesystem::path(OB_BINARY_DIR) / "test-data" / "monkey";
    std::filesystem::remove_all(data);
    Random::Seed(11);
    Runtime rt(std::make_unique<HeadlessAudioBackend>(), data);
    Monkey monkey(2026);
    rt.input.AddSource(&monkey);
    rt.world.LoadSceneNow("Brawl");
    const int frames = 3 * 60 * 60;
    for (int i = 0; i < frames; ++i)
        rt.world.RunFrame(1.0 / 60.0);
    rt.input.RemoveSource(&monkey);
    EXPECT_NEAR(rt.world.time().unscaledTime, 180.0, 0.01);
    EXPECT_EQ(rt.world.activeScene(), "Brawl");
}

}  // namespace
}  // namespace ob
