// The master bus: headroom, and a limiter that no sample passes.
#include "engine/audio/master_bus.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace ob {
namespace {

constexpr int kRate = 44100;

// `seconds` of stereo sine at `amplitude`.
std::vector<float> Sine(float amplitude, double seconds, double hz = 220) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate) * 2);
    for (size_t i = 0; i < out.size() / 2; ++i)
        out[2 * i] = out[2 * i + 1] =
            amplitude *
            static_cast<float>(std::sin(2 * 3.14159265358979 * hz * static_cast<double>(i) / kRate));
    return out;
}

float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        p = std::max(p, std::fabs(s[i]));
    return p;
}

// [Audio][MasterBus] A sound within the headroom passes at the headroom's gain,
// untouched by the limiter; a mix far over full scale, processed in device-sized
// blocks, never passes the ceiling, and the gain comes back once it is over.
TEST(MasterBus, HeadroomThenALimiterNoSamplePasses) {
    struct Case {
        const char* what;
        float amplitude;
        bool limited;
    } cases[] = {
        {"one loud clip", 0.89f, false},
        {"three loud clips at once", 3 * 0.89f, true},
        {"ten at once", 10.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MasterBus bus(kRate);
        std::vector<float> mix = Sine(c.amplitude, 0.5);
        const std::vector<float> quiet = Sine(0.3f, 1.0);
        mix.insert(mix.end(), quiet.begin(), quiet.end());
        for (size_t at = 0; at < mix.size(); at += 2048)
            bus.Process(std::span<float>(mix).subspan(at, std::min<size_t>(2048, mix.size() - at)));
        const size_t loudEnd = static_cast<size_t>(0.5 * kRate) * 2;
        EXPECT_LE(Peak(mix, 0, loudEnd), MasterBus::kCeiling);
        if (c.limited) {
            EXPECT_GT(Peak(mix, 0, loudEnd), MasterBus::kCeiling * 0.99f);
        } else {
            EXPECT_NEAR(Peak(mix, 0, loudEnd), c.amplitude * MasterBus::kHeadroom, 1e-3f);
        }
        // Half a second after the loud part the quiet one plays at the headroom's gain.
        EXPECT_NEAR(Peak(mix, loudEnd + static_cast<size_t>(kRate)), 0.3f * MasterBus::kHeadroom, 2e-3f);
        EXPECT_NEAR(bus.LimiterGain(), 1.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace ob
