/*
 * Samples colour gradients, reads them from content, and folds a growing number into a
 * back-and-forth one. The reader demands strictly increasing key times, and Evaluate relies on
 * that order for its search and its division.
 */
#include "game/ui/gradient.h"

#include <cmath>
#include <string>

#include "engine/core/field_codec.h"

namespace ob {

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return {1, 1, 1, 1};
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        if (t > b.time) continue;
        const Key& a = keys[i - 1];
        // Here t lies after a and no later than b, so the divisor is above zero: keys at 0.2 and
        // 0.6 with t = 0.3 give u = 0.25.
        const float u = (t - a.time) / (b.time - a.time);
        return {a.color.r + (b.color.r - a.color.r) * u, a.color.g + (b.color.g - a.color.g) * u,
                a.color.b + (b.color.b - a.color.b) * u, a.color.a + (b.color.a - a.color.a) * u};
    }
    return keys.back().color;
}

void FieldCodec<Gradient>::Read(const Json& j, Gradient& out, LoadContext& ctx) {
    if (!j.is_array())
        ctx.Fail(std::string("expected a list of [time, colour] keys, got ") + JsonTypeName(j));
    std::vector<Gradient::Key> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        LoadContext::Scope s(ctx, std::to_string(i));
        const Json& k = j[i];
        if (!k.is_array() || k.size() != 2) ctx.Fail("expected [time, colour]");
        Gradient::Key key;
        ReadField(k[0], key.time, ctx);
        ReadField(k[1], key.color, ctx);
        if (!keys.empty() && !(key.time > keys.back().time))
            ctx.Fail("gradient keys must be strictly increasing in time");
        keys.push_back(key);
    }
    // An empty list is accepted and leaves no keys, which Evaluate answers with white.
    out.keys = std::move(keys);
}

float PingPong(float x, float length) {
    if (!(length > 0)) return 0;
    // With length 2, x = 3 leaves m = 3 and folds back to 1, while x = 5 leaves m = 1.
    const float m = std::fmod(std::fabs(x), 2 * length);
    return m <= length ? m : 2 * length - m;
}

}  // namespace ob
