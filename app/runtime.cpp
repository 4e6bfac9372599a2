#include "app/runtime.h"

#include "engine/core/content.h"
#include "engine/render/scene_render.h"
#include "game/register.h"

namespace ob {

void RegisterEverything() {
    RegisterPhysicsComponents();
    RegisterAnimationComponents();
    RegisterUiComponents();
    RegisterRenderComponents();
    RegisterGameComponents();
}

namespace {
// The world must know its project before the systems that read it (physics
// layers) are made, so the project is loaded in the member initialisers' order.
World& Prepared(World& w) {
    RegisterEverything();
    w.SetProject(ProjectSettings::Load((Content::Root() / "project.json").string()));
    return w;
}
}  // namespace

Runtime::Runtime(std::unique_ptr<AudioBackend> audio, const std::filesystem::path& prefsFolder)
    : prefs(prefsFolder),
      input(Prepared(world)),
      physics(world),
      animation(world),
      ui(world),
      audioBackend(std::move(audio)),
      mixer(*audioBackend),
      sound(world, mixer, bank),
      fighters(world) {
    Prefs::SetCurrent(&prefs);
    world.AddSystem(&prefsFlusher);
}

Runtime::~Runtime() {
    // Objects go first, while every system they talk to is still there.
    world.DestroyAll();
    prefs.Flush();
    if (Prefs::Current() == &prefs) Prefs::SetCurrent(nullptr);
}

}  // namespace ob
