/*
 * Covers the current scene with a screen that loads another one behind it. ShowLoadingScreen
 * creates the screen and names the scene, Start launches the wait, and the routine then sets load,
 * which Update reads for the bar.
 */
#include "game/ui/loading_screen_script.h"

#include "engine/core/assets.h"
#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "engine/ui/widgets.h"

namespace ob {

namespace {

Routine WaitThenLoad(LoadingScreen_Script* self) {
    co_await RealSeconds(LoadingScreen_Script::kWaitSeconds);
    self->load = self->world()->LoadSceneAsync(self->SceneName);
}

}  // namespace

float LoadingFill(float progress) {
    // A progress of 0.45 gives 0.5, and anything from 0.9 up gives a full bar.
    return Clamp01(progress / 0.9f);
}

void LoadingScreen_Script::Start() {
    if (SceneName.empty()) {
        Log::Error("Scene Name is NUll DoSomthing !");
        return;
    }
    StartRoutine(WaitThenLoad(this));
}

void LoadingScreen_Script::Update() {
    // load stays null during the wait, so the bar isn't touched until loading begins.
    if (!load || load->isDone) return;
    if (Image* bar = LoadingBar.Get()) bar->SetFillAmount(LoadingFill(load->progress));
}

LoadingScreen_Script* ShowLoadingScreen(World& world, const std::string& scene) {
    // A second request while one is up (a double click) changes nothing: one
    // scene loads, once.
    if (auto* up = world.FindObjectOfType<LoadingScreen_Script>(); up && !up->SceneName.empty()) return up;
    GameObject* screen = world.Instantiate(*Assets::Load<Prefab>("templates/ui/LoadingScreen"));
    auto* script = screen->GetComponent<LoadingScreen_Script>();
    if (!script) {
        world.Destroy(screen);
        throw ContentError("templates/ui/LoadingScreen: has no LoadingScreen_Script");
    }
    // Must be set before Start runs, which would otherwise log the error and load nothing.
    script->SceneName = scene;
    return script;
}

}  // namespace ob
