/*
 * Reads JSON values into numbers, vectors, colours and rotations, and queues object references for
 * later. A mismatch is reported through the context, which knows the place in the file. The vector
 * and colour readers share one array check; references are only recorded here, since the object
 * they name may not be built yet.
 */
#include "engine/core/field_codec.h"

namespace ob {

void FieldCodec<int>::Read(const Json& j, int& out, LoadContext& ctx) {
    out = ctx.Int(j);
}

void FieldCodec<float>::Read(const Json& j, float& out, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail(std::string("expected a number, got ") + JsonTypeName(j));
    out = j.get<float>();
}

void FieldCodec<double>::Read(const Json& j, double& out, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail(std::string("expected a number, got ") + JsonTypeName(j));
    out = j.get<double>();
}

namespace {
void ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx,
                const char* what) {
    // The count is checked before the loop because out has room for only maxCount floats.
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        ctx.Fail(std::string("expected ") + what + ", got " + JsonTypeName(j));
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) ctx.Fail(std::string("expected ") + what + " of numbers");
        out[i] = j[i].get<float>();
    }
}
}  // namespace

void FieldCodec<Vec2>::Read(const Json& j, Vec2& out, LoadContext& ctx) {
    float v[2];
    ReadFloats(j, v, 2, 2, ctx, "[x, y]");
    out = {v[0], v[1]};
}
void FieldCodec<Vec3>::Read(const Json& j, Vec3& out, LoadContext& ctx) {
    float v[3];
    ReadFloats(j, v, 3, 3, ctx, "[x, y, z]");
    out = {v[0], v[1], v[2]};
}
void FieldCodec<Color>::Read(const Json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {  // "#rrggbb" or "#rrggbbaa"
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            unsigned long v = std::stoul(s.substr(1), nullptr, 16);
            // Without alpha digits the colour is opaque: "#ff8000" becomes 0xff8000ff, which
            // unpacks to about (1, 0.502, 0, 1).
            if (s.size() == 7) v = (v << 8) | 0xff;
            out = {((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f,
                   (v & 0xff) / 255.0f};
            return;
        }
        ctx.Fail("expected a colour \"#rrggbb\" or [r, g, b, a]");
    }
    // Alpha keeps this 1 when the array has three numbers.
    float v[4] = {1, 1, 1, 1};
    ReadFloats(j, v, 3, 4, ctx, "[r, g, b] or [r, g, b, a]");
    out = {v[0], v[1], v[2], v[3]};
}
void FieldCodec<Quat>::Read(const Json& j, Quat& out, LoadContext& ctx) {
    Vec3 e;
    FieldCodec<Vec3>::Read(j, e, ctx);
    out = Quat::Euler(e);
}

std::string ReadRefPath(const Json& j, LoadContext& ctx) {
    // A second key beside "ref" is refused too, so a stray extra can't go unnoticed.
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string() || j.size() != 1)
        ctx.Fail("expected a reference {\"ref\": \"Path/To/Object\"}");
    return j["ref"].get<std::string>();
}

void AddPendingRef(LoadContext& ctx, std::string path, std::string wanted,
                   std::function<bool(GameObject*)> assign,
                   std::function<bool(const std::vector<std::unique_ptr<Component>>&)> accepts) {
    if (!ctx.refs) ctx.Fail("references are not allowed here");
    // Where() is taken now, while the context still stands at this field. The reference codecs'
    // assign callbacks hold a C++ reference to the field, so it must stay at the same address
    // until they have run.
    ctx.refs->push_back(
        PendingRef{std::move(path), ctx.Where(), std::move(assign), std::move(accepts), std::move(wanted)});
}

}  // namespace ob
