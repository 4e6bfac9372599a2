#pragma once
// Camera shake along three designer curves. It moves the camera's local offset
// from its parent (the follow rig), so it adds to whatever the follow does.
//
//   shake->StartRoutine(shake->DoShake(0.3f));   // what the fighters do
//   shake->Shake(0.1f);                           // the same, for other callers
//
// Curves are written [[t, value], ...] (linear between keys, held beyond them).

#include "engine/anim/clip.h"
#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

template <>
struct FieldCodec<FloatCurve> {
    static void Read(const Json& j, FloatCurve& out, LoadContext& ctx);
};

class CamShake : public Component {
  public:
    // The designer fields the content loader reads (cam_shake_fields.cpp).
    static void Describe(ComponentDesc<CamShake>& d);

    // Designer fields.
    FloatCurve camShakeY, camShakeX, camShakeZ;  // offset per axis by the shake parameter
    float multiplier = 1;                        // scales every shake
    bool randomize = false;                      // flip each axis's sign at random, once per shake
    float time = 0.5f;                           // end value of the shake parameter

    // Starts one shake.
    void Shake(float intensity);
    // The shake routine. Each frame (first inside the start call, then in the
    // routine phase of the following frames) it sets the local offset to the
    // curves at parameter t times scale × multiplier (times a random sign per axis
    // when randomize is set), then advances t by the frame's scaled time ÷ time;
    // once t reaches `time` the offset returns to zero. With the default 0.5 a
    // shake lasts 0.25 s of scaled time. Shakes may overlap; the last to run in a
    // frame sets the offset. It freezes while the time scale is 0.
    Routine DoShake(float scale);
    // -1 or +1, even chance.
    static float getRandomValue();
};

}  // namespace ob
