/*
 * Registers the music component's clip list, master volume and menu flag as fields under their own
 * names.
 */
#include "engine/core/component_registry.h"
#include "game/audio/give_me_the_music.h"

namespace ob {

void GiveMeTheMusic::Describe(ComponentDesc<GiveMeTheMusic>& d) {
    d.field("AudioList", &GiveMeTheMusic::AudioList)
        .field("musicVolume", &GiveMeTheMusic::musicVolume)
        .field("_menu", &GiveMeTheMusic::_menu);
}

}  // namespace ob
