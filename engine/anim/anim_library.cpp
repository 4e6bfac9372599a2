/*
 * Loads animation assets from its own root folder and keeps them in one map per type. Each getter
 * looks in its map first, then reads, parses and stores, and dependencies go through the same
 * getters, so two controllers naming one clip share it.
 */
#include "engine/anim/anim_library.h"

#include <fstream>
#include <sstream>

#include "engine/core/json_reader.h"

namespace ob {

Json AnimLibrary::Read(const std::string& path) const {
    std::string file = path + ".json";
    std::filesystem::path rel(path);
    if (path.empty() || rel.is_absolute() || path.find("..") != std::string::npos)
        throw ContentError(file + ": asset paths are relative and stay inside the content folder");
    // Joined to the root only after the path check, since joining an absolute path would replace
    // the root.
    std::ifstream in(root_ / file, std::ios::binary);
    if (!in) throw ContentError(file + ": file not found in " + root_.string());
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJson(text.str(), file);
}

std::shared_ptr<const PoseLibrary> AnimLibrary::Poses(const std::string& path) {
    if (auto it = poses_.find(path); it != poses_.end()) return it->second;
    auto lib = std::make_shared<const PoseLibrary>(PoseLibrary::FromJson(Read(path), path + ".json"));
    // Stored only after parsing succeeded, so a failed load leaves no entry and the next request
    // reads the file again.
    poses_[path] = lib;
    return lib;
}

std::shared_ptr<const AnimClip> AnimLibrary::Clip(const std::string& path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    // The pose library reference stays valid during the parse because poses_ holds a shared
    // pointer to it.
    auto clip = std::make_shared<const AnimClip>(
        AnimClip::FromJson(Read(path), path + ".json",
                           [this](const std::string& p) -> const PoseLibrary& { return *Poses(p); }));
    clips_[path] = clip;
    return clip;
}

std::shared_ptr<const AnimController> AnimLibrary::Controller(const std::string& path,
                                                              const HookRegistry& hooks) {
    if (auto it = controllers_.find(path); it != controllers_.end()) return it->second;
    auto controller = std::make_shared<const AnimController>(AnimController::FromJson(
        Read(path), path + ".json", hooks, [this](const std::string& p) { return Clip(p); }));
    controllers_[path] = controller;
    return controller;
}

}  // namespace ob
