/*
 * Registers the system with its world for exactly its own lifetime, so the world must outlive it;
 * Of gives null for a null world.
 */
#include "game/audio/sound_system.h"

namespace ob {

SoundSystem::SoundSystem(World& world, AudioMixer& mixer, SoundBank& bank)
    : world_(world), mixer_(mixer), bank_(bank) {
    world_.AddSystem(this);
}

SoundSystem::~SoundSystem() {
    world_.RemoveSystem(this);
}

SoundSystem* SoundSystem::Of(const World* world) {
    return world ? world->GetSystem<SoundSystem>() : nullptr;
}

void SoundSystem::EndFrame(World& world) {
    mixer_.Update(world.time().unscaledDeltaTime);
}

}  // namespace ob
