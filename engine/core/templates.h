#pragma once
// Templates and scenes: object descriptions read and checked once (Prefab), built
// on Instantiate; named resources; and the scene files the world loads.
//
// Loading is strict: an unknown component, field, tag or layer, a wrong type or
// a dangling reference throws ContentError("<file>: <json path>: <reason>").
//
// Limits (so a damaged or hostile file fails with a message instead of
// overflowing the stack or the memory): objects nest at most kMaxDepth deep in
// one file, a file describes at most kMaxObjects objects, templates nest inside
// templates at most kMaxTemplateNesting deep, and a template that contains
// itself, directly or through others, is refused as "template cycle: A → B → A".

#include <memory>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/fwd.h"
#include "engine/core/json_fwd.h"
#include "engine/core/math.h"
#include "engine/core/project.h"

namespace ob {

using Json = nlohmann::json;
struct ComponentType;

// A template: object descriptions read and checked once, built on Instantiate.
class Prefab {
  public:
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxObjects = 5000;
    static constexpr int kMaxTemplateNesting = 16;

    struct ComponentEntry {
        const ComponentType* type;
        const Json* fields;  // points into the owning Prefab's document
        std::string jsonPath;
    };
    struct Node {
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        Vec3 position{};
        Quat rotation{};
        Vec3 scale{1, 1, 1};
        std::vector<ComponentEntry> components;
        std::vector<Node> children;
        std::shared_ptr<const Prefab> nested;  // {"prefab": path}: built from another template
        bool overridesName = false, overridesActive = false, overridesTransform = false;
        std::string jsonPath;
    };

    // Reads and checks a document: either one object (a template) or
    // {"objects": [...]} (a scene). Throws ContentError.
    static std::shared_ptr<Prefab> Parse(Json document, const std::string& file,
                                         const ProjectSettings& project);

    const std::vector<Node>& roots() const { return roots_; }
    const std::string& file() const { return file_; }
    bool isScene() const { return isScene_; }

  private:
    std::shared_ptr<const Json> document_;  // what the component entries point into
    std::vector<Node> roots_;
    std::string file_;
    bool isScene_ = false;
};

// Templates load through the project settings of the current world.
template <>
struct AssetLoader<Prefab> {
    static std::shared_ptr<Prefab> Load(const std::string& path);
};

// Named resources: Resources::Load("items/3Crowbar") is the template at
// content/resources/items/3Crowbar.json, or null (and a warning) when there is none.
class Resources {
  public:
    static PrefabRef Load(const std::string& name);
};

// Used by the world: build a template's tree (all of it, references resolved,
// then woken), a whole scene, or read a scene ahead of time.
GameObject* BuildPrefab(World& world, const Prefab& prefab, Transform* parent, const Vec3* position,
                        const Quat* rotation);
void BuildSceneObjects(World& world, const std::string& sceneName);
void PreloadScene(const std::string& sceneName);

}  // namespace ob
