/*
 * Turns the project's JSON into a ProjectSettings and answers lookups by name on it. Load starts
 * from the constructor's defaults, reads the layers ahead of the other keys, and lets each key
 * overwrite its own field. Names are resolved to layer indices through LayerIndex, both while
 * loading collision pairs and later in LayerMask. Lookups are linear scans that return the first
 * match.
 */
#include "engine/core/project.h"

#include <fstream>
#include <sstream>

#include "engine/core/field_codec.h"

namespace ob {

// Without a file's say, layer 0 is named and every layer collides with every other and itself;
// loading only ever clears pairs.
ProjectSettings::ProjectSettings() {
    layers[0] = "Default";
    for (auto& row : collides)
        row.set();
    scenes = {};
}

std::optional<int> ProjectSettings::LayerIndex(std::string_view name) const {
    // Unused layers have empty names, so without the emptiness test a lookup of "" would return
    // the first unused slot.
    for (int i = 0; i < 32; ++i)
        if (!layers[i].empty() && layers[i] == name) return i;
    return std::nullopt;
}

uint32_t ProjectSettings::LayerMask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        auto i = LayerIndex(n);
        if (!i) throw ContentError("unknown layer \"" + std::string(n) + "\"");
        // Layers 0 and 3 give 1 | 8 = 9. The unsigned 1 keeps the shift defined for layer 31, and
        // an empty list gives 0, which matches no layer.
        mask |= 1u << *i;
    }
    return mask;
}

std::optional<int> ProjectSettings::SceneIndex(std::string_view name) const {
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

bool ProjectSettings::HasTag(std::string_view tag) const {
    for (auto& t : tags)
        if (t == tag) return true;
    return false;
}

ProjectSettings ProjectSettings::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ContentError(path + ": file not found");
    std::stringstream ss;
    ss << in.rdbuf();
    Json j = ParseJson(ss.str(), path);
    LoadContext ctx(path);
    if (!j.is_object()) ctx.Fail("expected an object");
    ProjectSettings p;
    // Layers first: the collision pairs name them.
    std::vector<std::string> keys;
    if (j.contains("layers")) keys.push_back("layers");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "layers") keys.push_back(it.key());
    for (const std::string& key : keys) {
        // The scope adds the key to the context while this pass of the loop runs, so that errors
        // can name the place.
        LoadContext::Scope s(ctx, key);
        const Json& v = j[key];
        if (key == "layers") {
            // {"8": "Player", ...} or ["Default", ...] by index
            if (v.is_array()) {
                // p.layers has 32 slots, so the loop below relies on Fail not returning.
                if (v.size() > 32) ctx.Fail("at most 32 layers");
                for (size_t i = 0; i < v.size(); ++i) {
                    LoadContext::Scope si(ctx, std::to_string(i));
                    ReadField(v[i], p.layers[i], ctx);
                }
            } else {
                ctx.Fail("expected an array of layer names by index");
            }
        } else if (key == "tags") {
            ReadField(v, p.tags, ctx);
        } else if (key == "ignoreCollisions") {
            // Pairs of layer names that never touch.
            if (!v.is_array()) ctx.Fail("expected an array of [layer, layer] pairs");
            for (size_t i = 0; i < v.size(); ++i) {
                LoadContext::Scope si(ctx, std::to_string(i));
                std::vector<std::string> pair;
                ReadField(v[i], pair, ctx);
                if (pair.size() != 2) ctx.Fail("expected a pair of layer names");
                // With layers ["Default", "Player"], the pair ["Player", "Default"] gives a = 1
                // and b = 0. Both [1][0] and [0][1] are cleared, which keeps the table symmetric,
                // so Collides may be asked in either order.
                auto a = p.LayerIndex(pair[0]), b = p.LayerIndex(pair[1]);
                if (!a) ctx.Fail("unknown layer \"" + pair[0] + "\"");
                if (!b) ctx.Fail("unknown layer \"" + pair[1] + "\"");
                p.collides[*a][*b] = false;
                p.collides[*b][*a] = false;
            }
        } else if (key == "scenes") {
            ReadField(v, p.scenes, ctx);
            if (p.scenes.empty()) ctx.Fail("the build order needs at least one scene");
        } else if (key == "version") {
            ReadField(v, p.version, ctx);
        } else {
            ctx.Fail("unknown key \"" + key + "\"");
        }
    }
    // Catches a file with no "scenes" key at all; an empty list has already failed inside the
    // loop.
    if (p.scenes.empty()) ctx.Fail("no \"scenes\": the build order needs at least one scene");
    return p;
}

}  // namespace ob
