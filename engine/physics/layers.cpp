/*
 * Builds, edits and looks up the layer collision matrix. Both builders start from the
 * all-colliding default and change it only through SetCollides, which writes both halves, so
 * symmetry needs no separate check. Build stops at the first bad name and returns no matrix.
 */
#include "engine/physics/layers.h"

namespace ob {

LayerMatrix::LayerMatrix() {
    masks.fill(kAllLayers);
}

bool LayerMatrix::Collides(int a, int b) const {
    if (!IsValidLayer(a) || !IsValidLayer(b)) return false;
    return (masks[a] & LayerBit(b)) != 0;
}

void LayerMatrix::SetCollides(int a, int b, bool collides) {
    if (!IsValidLayer(a) || !IsValidLayer(b)) return;
    if (collides) {
        masks[a] |= LayerBit(b);
        masks[b] |= LayerBit(a);
    } else {
        // For layers 3 and 5 this clears bit 5 of row 3 and bit 3 of row 5.
        masks[a] &= ~LayerBit(b);
        masks[b] &= ~LayerBit(a);
    }
}

std::optional<int> LayerMatrix::LayerIndex(std::string_view name) const {
    // Unused layers have empty names, so without this an empty name would match the first of them.
    if (name.empty()) return std::nullopt;
    for (int i = 0; i < kLayerCount; ++i) {
        if (names[i] == name) return i;
    }
    return std::nullopt;
}

LayerMatrix LayerMatrix::FromTable(const std::array<std::string, kLayerCount>& layerNames,
                                   const std::array<std::bitset<kLayerCount>, kLayerCount>& collides) {
    LayerMatrix m;
    m.names = layerNames;
    for (int a = 0; a < kLayerCount; ++a) {
        // Starting at a visits each pair once and includes a layer against itself.
        for (int b = a; b < kLayerCount; ++b)
            m.SetCollides(a, b, collides[a][b] && collides[b][a]);
    }
    return m;
}

std::optional<LayerMatrix> LayerMatrix::Build(
    const std::array<std::string, kLayerCount>& layerNames,
    const std::vector<std::pair<std::string, std::string>>& ignoredPairs, std::string* error) {
    auto fail = [&](std::string reason) -> std::optional<LayerMatrix> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    LayerMatrix m;
    m.names = layerNames;
    for (int i = 0; i < kLayerCount; ++i) {
        // Unused layers all share the empty name, which does not count as a duplicate.
        if (layerNames[i].empty()) continue;
        for (int j = i + 1; j < kLayerCount; ++j) {
            if (layerNames[j] == layerNames[i])
                return fail("layers " + std::to_string(i) + " and " + std::to_string(j) +
                            " share the name \"" + layerNames[i] + "\"");
        }
    }
    for (const auto& [first, second] : ignoredPairs) {
        std::optional<int> a = m.LayerIndex(first);
        if (!a) return fail("unknown layer \"" + first + "\"");
        std::optional<int> b = m.LayerIndex(second);
        if (!b) return fail("unknown layer \"" + second + "\"");
        // A pair that names one layer twice stops that layer colliding with itself.
        m.SetCollides(*a, *b, false);
    }
    return m;
}

}  // namespace ob
