#pragma once
// Easing helpers shared by the camera and the blink effects, and the turn that
// lays a shadow on sloped ground.

#include "engine/core/math.h"

namespace ob {

struct MathUtilities {
    MathUtilities() = delete;

    // Eases in from `start` to `end`: linear interpolation by 1 - cos(value × π/2),
    // the factor clamped to 0..1. Coserp(a, b, 0) = a, Coserp(a, b, 1) = b, and the
    // curve starts flat and steepens toward 1.
    static float Coserp(float start, float end, float value);
    // The rotation that turns the up axis onto `normal`.
    static Quat UpTo(Vec3 normal);
};

}  // namespace ob
