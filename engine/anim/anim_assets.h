#pragma once
// Animation assets by content path ("anim/clips/jab" reads
// content/anim/clips/jab.json), loaded through the one asset cache
// (Assets::Load), each once: later requests for the same path return the same
// shared, read-only asset, until Assets::Clear() forgets every asset. A clip
// loads the pose library it names; a controller loads the clips of its "clips"
// binding and makes its state hooks with the factories registered in
// AnimationAssets::Hooks(). Loading is strict and throws ContentError naming the
// file, the JSON path and the reason. Asset paths are relative and may not
// contain "..".

#include <memory>
#include <string>

#include "engine/anim/clip.h"
#include "engine/anim/controller.h"
#include "engine/anim/pose.h"
#include "engine/anim/state_hook.h"
#include "engine/core/assets.h"

namespace ob {

class AnimationAssets {
  public:
    // Where the game registers its state hooks, before any controller loads.
    static HookRegistry& Hooks();
};

template <>
struct AssetLoader<PoseLibrary> {
    static std::shared_ptr<const PoseLibrary> Load(const std::string& path);
};
template <>
struct AssetLoader<AnimClip> {
    static std::shared_ptr<const AnimClip> Load(const std::string& path);
};
template <>
struct AssetLoader<AnimController> {
    static std::shared_ptr<const AnimController> Load(const std::string& path);
};

}  // namespace ob
