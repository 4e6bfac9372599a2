// The content loader on any bytes, read as a scene or template file of the
// game's content folder: every component type and designer field of the game is
// known, nested templates load from content/. It never crashes, and refuses
// what it cannot load with a ContentError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/content_root.h"
#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/templates.h"
#include "game/register.h"

namespace {

const ob::ProjectSettings& Project() {
    static const ob::ProjectSettings project = [] {
        ob::Content::SetRoot(OB_CONTENT_DIR);
        ob::Log::SetQuiet(true);
        ob::RegisterEverything();
        return ob::ProjectSettings::Load((ob::Content::Root() / "project.json").string());
    }();
    return project;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ob::ProjectSettings& project = Project();
    try {
        ob::Json document =
            ob::ParseJson(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
        ob::Prefab::Parse(std::move(document), "fuzz.json", project);
    } catch (const ob::ContentError&) {
    }
    return 0;
}
