#pragma once
// A loading screen for a named scene: the player sees a bar fill while the
// scene loads, instead of a frozen frame.
//
// Start (once, before its first frame): without `SceneName` it logs the error
// "Scene Name is NUll DoSomthing !" and stays as it is. Otherwise it waits 1 s
// of real time, then begins loading `SceneName` in the background; the scene
// activates as soon as it is ready. Every frame until then (Update) the bar
// shows the load's progress divided by 0.9, so it is full when the scene is
// ready to activate.
//
// Between the menus and the levels the screen comes from the template
// templates/ui/LoadingScreen, put up over the current scene by ShowLoadingScreen.

#include <memory>
#include <string>

#include "engine/core/describe.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace ob {

class Image;

class LoadingScreen_Script : public Component {
  public:
    static void Describe(ComponentDesc<LoadingScreen_Script>& d);  // loading_screen_script_fields.cpp

    std::string SceneName;
    Ref<Image> LoadingBar;
    std::shared_ptr<AsyncOperation> load;  // the background load once it has begun

    void Start() override;
    void Update() override;

    static constexpr double kWaitSeconds = 1;
};

// The bar's fill for a load's progress: progress / 0.9, within 0 and 1.
float LoadingFill(float progress);

// Puts the loading screen (templates/ui/LoadingScreen) over the current scene
// and has it load `scene`. The screen goes with the scene it covers, and takes
// every click and key meant for what is below it. While a loading screen is up,
// a second call returns that one and loads nothing more. Returns the screen's
// script. Throws ContentError when the template cannot be loaded.
LoadingScreen_Script* ShowLoadingScreen(World& world, const std::string& scene);

}  // namespace ob
