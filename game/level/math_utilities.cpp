/*
 * Computes an ease-in curve and a rotation from the up axis to a surface normal.
 */
#include "game/level/math_utilities.h"

#include <cmath>

#include "engine/core/math.h"

namespace ob {

float MathUtilities::Coserp(float start, float end, float value) {
    // Halfway, 1 - cos(π/4) is about 0.29, so Coserp(0, 10, 0.5) gives about 2.9.
    float t = Clamp01(1.0f - std::cos(value * kPi * 0.5f));
    return LerpF(start, end, t);
}

Quat MathUtilities::UpTo(Vec3 normal) {
    const Vec3 up = Vec3::Up();
    const Vec3 n = normal.Normalized();
    const float d = Dot(up, n);
    // Near straight up or down the cross product shrinks to nothing and gives no axis, so these
    // cases return no turn, or a half turn about x.
    if (d > 0.99999f) return Quat::Identity();
    if (d < -0.99999f) return Quat::AxisAngle({1, 0, 0}, kPi);
    return Quat::AxisAngle(Cross(up, n), std::acos(Clamp(d, -1, 1)));
}

}  // namespace ob
