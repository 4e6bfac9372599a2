#pragma once
// Physics layers: every body sits on one of 32 layers, and a symmetric 32x32
// matrix says which layers touch. The world turns a body's layer into a Bullet
// collision group (one bit) and its matrix row into the group's mask, so pairs of
// layers the matrix excludes never reach the narrow phase and never make contacts.
// Queries (rays, overlap boxes) ignore the matrix and take a layer mask instead.

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ob {

constexpr int kLayerCount = 32;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// The mask holding one layer; 0 for a number outside 0..31.
constexpr uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? (1u << static_cast<unsigned>(layer)) : 0u;
}
constexpr bool IsValidLayer(int layer) {
    return layer >= 0 && layer < kLayerCount;
}

struct LayerMatrix {
    // Layer names by number; an empty name is an unused layer.
    std::array<std::string, kLayerCount> names;
    // Bit j of masks[i] is set when layers i and j collide. Kept symmetric.
    std::array<uint32_t, kLayerCount> masks;

    // Every layer collides with every layer; no names.
    LayerMatrix();

    bool Collides(int a, int b) const;
    // Sets both (a, b) and (b, a). Numbers outside 0..31 are ignored.
    void SetCollides(int a, int b, bool collides);
    // The matrix row of a layer as a mask (0 for a number outside 0..31).
    uint32_t Mask(int layer) const { return IsValidLayer(layer) ? masks[layer] : 0u; }
    // Layer number by name, or nullopt for an unknown or empty name.
    std::optional<int> LayerIndex(std::string_view name) const;

    // From names and a table of colliding pairs (the form project settings keep).
    // A pair collides only when both of its entries say so.
    static LayerMatrix FromTable(const std::array<std::string, kLayerCount>& layerNames,
                                 const std::array<std::bitset<kLayerCount>, kLayerCount>& collides);

    // From names and the pairs that must not collide; everything else collides.
    // Strict: a pair naming an unknown layer, or two layers sharing a name, fails
    // with the reason in *error (when given) and nullopt.
    static std::optional<LayerMatrix> Build(
        const std::array<std::string, kLayerCount>& layerNames,
        const std::vector<std::pair<std::string, std::string>>& ignoredPairs, std::string* error = nullptr);
};

}  // namespace ob
