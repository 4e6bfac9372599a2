#pragma once
// Forward declarations shared across the engine, so headers can name the core's
// types without pulling in the object model.

#include <memory>

namespace ob {
class GameObject;
class Component;
class Transform;
class World;
// A template an object is instantiated from (a scene object description loaded
// once from content and shared read-only).
class Prefab;
using PrefabRef = std::shared_ptr<const Prefab>;
}  // namespace ob
