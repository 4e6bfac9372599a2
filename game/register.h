#pragma once
// Makes the game's components known to the content loader (by the type names the
// templates and scenes use) and the fighter's state hooks known to the animation
// controllers. Call once at start-up, before any content loads; calling again
// re-registers the same types.

namespace ob {

// The game's own components and hooks; the engine's must be registered too
// (RegisterEverything does both).
void RegisterGameComponents();

// Every component and state hook the content may name: the engine's (physics,
// animation, UI, render) and then the game's. Once is enough; again is harmless.
void RegisterEverything();

}  // namespace ob
