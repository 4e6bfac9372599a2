/*
 * Lists two members by name in the component's description, so renaming a member leaves its string
 * key unchanged.
 */
#include "engine/core/component_registry.h"
#include "engine/ui/widgets.h"
#include "game/ui/loading_screen_script.h"

namespace ob {

void LoadingScreen_Script::Describe(ComponentDesc<LoadingScreen_Script>& d) {
    d.field("SceneName", &LoadingScreen_Script::SceneName)
        .field("LoadingBar", &LoadingScreen_Script::LoadingBar);
}

}  // namespace ob
