#pragma once
// Project settings (content/project.json): layer names, tags, which layers
// collide, and the scenes in build order.

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ob {

struct ProjectSettings {
    std::array<std::string, 32> layers;  // empty names are unused layers
    std::vector<std::string> tags;
    std::array<std::bitset<32>, 32> collides;  // symmetric
    std::vector<std::string> scenes;           // build order
    std::string version;                       // content version (recordings check it)

    ProjectSettings();
    // Layer index by name, or nullopt.
    std::optional<int> LayerIndex(std::string_view name) const;
    // Bit mask of the named layers; unknown names throw ContentError.
    uint32_t LayerMask(std::initializer_list<std::string_view> names) const;
    std::optional<int> SceneIndex(std::string_view name) const;
    bool HasTag(std::string_view tag) const;
    bool Collides(int a, int b) const { return collides[a][b]; }

    // Reads a project file; errors name the file, the JSON path and the reason.
    static ProjectSettings Load(const std::string& path);
};

}  // namespace ob
