/*
 * Reads shake curves from content and plays them as a routine that moves the camera's local
 * offset.
 */
#include "game/level/cam_shake.h"

#include "engine/core/field_codec.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace ob {

void FieldCodec<FloatCurve>::Read(const Json& j, FloatCurve& out, LoadContext& ctx) {
    std::vector<Vec2> keys;
    FieldCodec<std::vector<Vec2>>::Read(j, keys, ctx);
    // Starting at 1 lets an empty or one-key curve pass; equal times are refused too.
    for (size_t i = 1; i < keys.size(); ++i)
        if (!(keys[i].x > keys[i - 1].x)) {
            LoadContext::Scope s(ctx, std::to_string(i));
            ctx.Fail("curve keys must be strictly increasing in time");
        }
    out.keys = std::move(keys);
}

void CamShake::Shake(float intensity) {
    StartRoutine(DoShake(intensity));
}

float CamShake::getRandomValue() {
    return Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
}

Routine CamShake::DoShake(float scale) {
    // Drawn even when randomize is off, so each shake takes the same number of random draws.
    const float rx = getRandomValue();
    const float ry = getRandomValue();
    const float rz = getRandomValue();
    const float s = scale * multiplier;
    float t = 0;
    while (t < time) {
        Vec3 offset{camShakeX.Evaluate(t) * s, camShakeY.Evaluate(t) * s, camShakeZ.Evaluate(t) * s};
        if (randomize) offset = {offset.x * rx, offset.y * ry, offset.z * rz};
        transform()->SetLocalPosition(offset);
        t += Time::deltaTime() / time;
        co_await NextFrame();
    }
    // Without this the camera would stay at the last offset played.
    transform()->SetLocalPosition({});
}

}  // namespace ob
