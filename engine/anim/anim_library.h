#pragma once
// Loads pose libraries, clips and controllers from a content folder by asset
// path ("anim/clips/jab" reads <root>/anim/clips/jab.json), each once: later
// requests for the same path return the same shared, read-only asset. A clip
// loads the pose library it names; a controller loads the clips of its "clips"
// binding. Loading is strict and throws ContentError naming the file, the
// JSON path and the reason. Asset paths are relative and may not contain "..".

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/clip.h"
#include "engine/anim/controller.h"
#include "engine/anim/pose.h"

namespace ob {

class AnimLibrary {
  public:
    explicit AnimLibrary(std::filesystem::path root) : root_(std::move(root)) {}

    std::shared_ptr<const PoseLibrary> Poses(const std::string& path);
    std::shared_ptr<const AnimClip> Clip(const std::string& path);
    // Hooks are made with `hooks`; a controller is cached by path alone, so load
    // each controller with one registry.
    std::shared_ptr<const AnimController> Controller(const std::string& path, const HookRegistry& hooks);

    const std::filesystem::path& Root() const { return root_; }

  private:
    Json Read(const std::string& path) const;

    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const PoseLibrary>, std::less<>> poses_;
    std::map<std::string, std::shared_ptr<const AnimClip>, std::less<>> clips_;
    std::map<std::string, std::shared_ptr<const AnimController>, std::less<>> controllers_;
};

}  // namespace ob
