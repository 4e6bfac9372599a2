/*
 * Saves into a temporary folder of the process's own, then looks at the disk to see what an
 * accepted or a refused name left there.
 */
#include "engine/net/save_file.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <unistd.h>

namespace ob {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
    // A file that cannot be opened reads as "", just like an empty one.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SaveFileTest : public ::testing::Test {
  protected:
    SaveFileTest() : folder(fs::temp_directory_path() / ("ob-save-" + std::to_string(::getpid()))) {
        // The folder is absent when a test starts, so the first save has to create it.
        fs::remove_all(folder);
    }
    ~SaveFileTest() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(SaveFileTest, AFileReplacesTheOneOfItsNameAndLeavesNoTemporaryBehind) {
    ASSERT_TRUE(SaveFileInFolder(folder, "Icon0.png", "first"));
    ASSERT_TRUE(SaveFileInFolder(folder, "Icon0.png", "second"));
    EXPECT_EQ(Read(folder / "Icon0.png"), "second");
    EXPECT_FALSE(fs::exists(folder / "Icon0.png.part"));
}

TEST_F(SaveFileTest, ANameThatCouldLeaveTheFolderIsRefusedAndNothingIsWritten) {
    // Joining "/etc/x" to a path with / drops the folder altogether.
    for (const char* name : {"", "../Icon0.png", "a/b.png", ".hidden", "..", "Icon0.png\n", "/etc/x"}) {
        SCOPED_TRACE(name);
        std::string why;
        EXPECT_FALSE(SaveFileInFolder(folder, name, "x", &why));
        EXPECT_FALSE(why.empty());
    }
    // Absence is tested first because is_empty throws on a missing path.
    EXPECT_TRUE(!fs::exists(folder) || fs::is_empty(folder));
    EXPECT_FALSE(fs::exists(folder.parent_path() / "Icon0.png"));
}

}  // namespace
}  // namespace ob
