#include "game/level/math_utilities.h"

#include <cmath>

#include "engine/core/math.h"

namespace ob {

float MathUtilities::Coserp(float start, float end, float value) {
    float t = Clamp01(1.0f - std::cos(value * kPi * 0.5f));
    return LerpF(start, end, t);
}

}  // namespace ob
