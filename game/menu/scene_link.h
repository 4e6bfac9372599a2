#pragma once
// A button's way to another scene by name: the two menu scenes reach each other
// through one of these, so a player can use both.
//
//   {"type": "SceneLink", "scene": "MainMenu_Scene"}  with the button's action
//   {"component": "SceneLink", "method": "Load"}

#include <string>

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class SceneLink : public Component {
  public:
    static void Describe(ComponentDesc<SceneLink>& d);
    std::string scene;  // a scene of the build settings, by name
    // Loads `scene` at the end of this frame (World::LoadScene: a name that is
    // not a scene of the content fails when the load takes effect).
    void Load();
};

}  // namespace ob
