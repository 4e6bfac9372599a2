/*
 * Turns content paths into shared animation assets by reading JSON and handing it to each type's
 * FromJson. Controllers ask Assets for their clips and clips ask it for their pose library, so
 * loading one controller pulls in what it names through the same cache.
 */
#include "engine/anim/anim_assets.h"

#include <exception>
#include <filesystem>

#include "engine/core/content_root.h"
#include "engine/core/json_reader.h"

namespace ob {

namespace {
Json ReadAnimJson(const std::string& path) {
    std::string file = path + ".json";
    // The ".." test looks at the whole text, so a name such as "a..b" is refused too.
    if (path.empty() || std::filesystem::path(path).is_absolute() || path.find("..") != std::string::npos)
        throw ContentError(file + ": asset paths are relative and stay inside the content folder");
    return ParseJson(Content::ReadText(file), file);
}
}  // namespace

HookRegistry& AnimationAssets::Hooks() {
    // Built on the first call, so registering hooks works however early it happens.
    static HookRegistry hooks;
    return hooks;
}

std::shared_ptr<const PoseLibrary> AssetLoader<PoseLibrary>::Load(const std::string& path) {
    return std::make_shared<const PoseLibrary>(PoseLibrary::FromJson(ReadAnimJson(path), path + ".json"));
}

std::shared_ptr<const AnimClip> AssetLoader<AnimClip>::Load(const std::string& path) {
    try {
        // The pose library stays in the cache, so the reference outlives the load.
        return std::make_shared<const AnimClip>(AnimClip::FromJson(
            ReadAnimJson(path), path + ".json",
            [](const std::string& p) -> const PoseLibrary& { return *Assets::Load<PoseLibrary>(p); }));
    } catch (const std::exception& e) {
        // Whatever was thrown, callers get a plain ContentError with the same message; a more
        // derived type is not kept.
        throw ContentError(e.what());
    }
}

std::shared_ptr<const AnimController> AssetLoader<AnimController>::Load(const std::string& path) {
    try {
        return std::make_shared<const AnimController>(
            AnimController::FromJson(ReadAnimJson(path), path + ".json", AnimationAssets::Hooks(),
                                     [](const std::string& p) { return Assets::Load<AnimClip>(p); }));
    } catch (const std::exception& e) {
        throw ContentError(e.what());
    }
}

}  // namespace ob
