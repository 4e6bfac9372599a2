/*
 * Registers the effect component's pool size, clip list and master volume as fields by name.
 */
#include "engine/core/component_registry.h"
#include "game/audio/make_noise.h"

namespace ob {

void MakeNoise::Describe(ComponentDesc<MakeNoise>& d) {
    d.field("_sourceCount", &MakeNoise::_sourceCount)
        .field("AudioList", &MakeNoise::AudioList)
        .field("sfxVolume", &MakeNoise::sfxVolume);
}

}  // namespace ob
