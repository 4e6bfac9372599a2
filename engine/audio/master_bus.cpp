#include "engine/audio/master_bus.h"

#include <algorithm>
#include <cmath>

namespace ob {

MasterBus::MasterBus(int sampleRate)
    : release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, sampleRate))))) {}

void MasterBus::Process(std::span<float> interleaved, int channels) {
    if (channels <= 0) return;
    const size_t step = static_cast<size_t>(channels);
    for (size_t i = 0; i + step <= interleaved.size(); i += step) {
        float peak = 0;
        for (size_t c = 0; c < step; ++c) {
            float& s = interleaved[i + c];
            s *= kHeadroom;
            peak = std::max(peak, std::fabs(s));
        }
        // The gain this frame needs to stay at the ceiling: taken at once when it is
        // lower (no sample ever passes), otherwise recovered toward it gradually.
        // (A hair under it, so rounding cannot carry a sample over.)
        const float needed = peak > kCeiling ? kCeiling / peak * 0.9999f : 1.0f;
        gain_ = needed < gain_ ? needed : gain_ + (needed - gain_) * release_;
        gain_ = std::min(gain_, needed);
        for (size_t c = 0; c < step; ++c)
            interleaved[i + c] *= gain_;
    }
}

}  // namespace ob
