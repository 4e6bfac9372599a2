/*
 * Offers content a Load operation that passes the scene name set in its data to the world.
 */
#include "game/menu/scene_link.h"

#include "engine/core/component_registry.h"
#include "engine/core/world.h"

namespace ob {

void SceneLink::Describe(ComponentDesc<SceneLink>& d) {
    d.field("scene", &SceneLink::scene).op("Load", &SceneLink::Load);
}

void SceneLink::Load() {
    world()->LoadScene(scene);
}

}  // namespace ob
