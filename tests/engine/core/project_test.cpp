// The project settings: the build order must hold a scene to start in.
#include "engine/core/project.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/content_error.h"

namespace ob {
namespace {

// [Content][Project] A build order with no scene is refused at load (an empty list
// used to reach the scene lookup and crash there).
TEST(CoreProject, BuildOrderWithoutASceneIsRefused) {
    const auto file =
        std::filesystem::path(::testing::TempDir()) / ("ob_project_" + std::to_string(::getpid()) + ".json");
    for (const char* text : {R"({"scenes": [], "version": "1"})", R"({"version": "1"})"}) {
        SCOPED_TRACE(text);
        std::ofstream(file) << text;
        try {
            ProjectSettings::Load(file.string());
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("the build order needs at least one scene"),
                      std::string::npos)
                << e.what();
        }
    }
    std::ofstream(file) << R"({"scenes": ["Init"], "version": "1"})";
    EXPECT_EQ(ProjectSettings::Load(file.string()).scenes.size(), 1u);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace ob
