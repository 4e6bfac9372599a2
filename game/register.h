#pragma once
// Makes the game's components known to the content loader (by the type names the
// templates and scenes use) and the fighter's state hooks known to the animation
// controllers. Call once at start-up, after the engine's own registrations and
// before any content loads; calling again re-registers the same types.

namespace ob {

void RegisterGameComponents();

}  // namespace ob
