#pragma once
// The blink-out: blinks a list of objects faster and faster, then switches its
// own object off. A dead fighter blinks its model away (started 1.5 s after the
// death); breakable props and thrown weapons use it the same way.
//
//   flicker->StartRoutine(flicker->Blink(1.5f));
//
// All timing is scaled game time, so a pause holds the blink where it is.

#include <vector>

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class Flicker : public Component {
  public:
    // The designer fields the content loader reads (flicker_fields.cpp).
    static void Describe(ComponentDesc<Flicker>& d);

    // Designer fields.
    float flickerSpeedStart = 15;      // blink speed at the start (radians of the clock per second)
    float flickerSpeedEnd = 35;        // blink speed at the end
    float Duration = 1.5f;             // seconds of blinking
    std::vector<Ref<GameObject>> GFX;  // the objects that blink

    // The blink routine, started on this component: waits `delay` seconds, then
    // every frame (routine phase) for Duration seconds shows the GFX objects
    // while sin(s × clock) < 0, s eased from the start speed to the end speed
    // (1 − cos(p × π/2), p the progress), and at the end switches this object off.
    Routine Blink(float delay);

    // Shows or hides what an object draws (its renderers and those below it).
    static void SetVisible(GameObject* object, bool visible);
    // The blink speed at progress p (0..1).
    float SpeedAt(float p) const { return BlinkSpeed(flickerSpeedStart, flickerSpeedEnd, p); }
    // The blink speed eased from `start` to `end` at progress p: 1 − cos(p × π/2).
    static float BlinkSpeed(float start, float end, float p);
};

}  // namespace ob
