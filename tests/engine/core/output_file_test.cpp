// Files written at the player's request: complete or not there, never through a
// planted link, never over anything but a regular file.
#include "engine/core/output_file.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

namespace ob {
namespace {
namespace fs = std::filesystem;

class OutputFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("ob_output_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
    // What the folder holds besides `keep`.
    int Others(const std::set<std::string>& keep) const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir))
            n += !keep.count(e.path().filename().string());
        return n;
    }
    static bool WriteAll(const fs::path& target, const std::string& text, std::string* error = nullptr) {
        ReplacingFile out;
        bool ok = out.Open(target.string()) && std::fputs(text.c_str(), out.stream()) >= 0 && out.Commit();
        if (error) *error = out.error();
        return ok;
    }
    fs::path dir;
};

// [Core][OutputFile] A new file or a regular file is written whole; nothing else is left beside it.
TEST_F(OutputFileTest, RegularFileOrNothingIsReplacedWhole) {
    ASSERT_TRUE(WriteAll(dir / "out.wav", "first"));
    EXPECT_EQ(Read(dir / "out.wav"), "first");
    ASSERT_TRUE(WriteAll(dir / "out.wav", "second"));
    EXPECT_EQ(Read(dir / "out.wav"), "second");
    EXPECT_EQ(Others({"out.wav"}), 0);

    // An abandoned file leaves the old one as it was and no temporary.
    {
        ReplacingFile out;
        ASSERT_TRUE(out.Open((dir / "out.wav").string()));
        std::fputs("half", out.stream());
    }
    EXPECT_EQ(Read(dir / "out.wav"), "second");
    EXPECT_EQ(Others({"out.wav"}), 0);
}

// [Core][OutputFile] A symbolic link, a directory or a device at the target is
// refused and left alone, and so is what a link points to.
TEST_F(OutputFileTest, AnythingButARegularFileIsRefused) {
    Write(dir / "victim", "keep me");
    fs::create_symlink(dir / "victim", dir / "link.wav");
    fs::create_directory(dir / "folder.wav");
    struct Case {
        fs::path target;
        const char* reason;
    };
    for (const Case& c :
         {Case{dir / "link.wav", "is a symbolic link"}, Case{dir / "folder.wav", "is a directory"},
          Case{"/dev/null", "is not a regular file"}}) {
        SCOPED_TRACE(c.target.string());
        std::string error;
        EXPECT_FALSE(WriteAll(c.target, "new", &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_EQ(Read(dir / "victim"), "keep me");
    EXPECT_TRUE(fs::is_symlink(dir / "link.wav"));
    EXPECT_TRUE(fs::is_directory(dir / "folder.wav"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(Others({"victim", "link.wav", "folder.wav"}), 0);
}

// [Core][OutputFile] A link planted under the old temporary name is never followed.
TEST_F(OutputFileTest, PlantedTemporaryLinkIsNotFollowed) {
    Write(dir / "victim", "keep me");
    fs::create_symlink(dir / "victim", dir / "out.wav.part");
    ASSERT_TRUE(WriteAll(dir / "out.wav", "sound"));
    EXPECT_EQ(Read(dir / "victim"), "keep me");
    EXPECT_EQ(Read(dir / "out.wav"), "sound");
}

// [Core][OutputFile] A write that fails (a full disk) is reported by Commit.
TEST_F(OutputFileTest, FailedWriteIsReportedAndLeavesNothing) {
    ReplacingFile out;
    ASSERT_TRUE(out.Open((dir / "out.wav").string()));
    // Make the stream fail the way a full disk does.
    std::FILE* f = out.stream();
    ::close(::fileno(f));
    std::fputs("bytes", f);
    EXPECT_FALSE(out.Commit());
    EXPECT_NE(out.error().find("cannot write"), std::string::npos) << out.error();
    EXPECT_FALSE(fs::exists(dir / "out.wav"));
    EXPECT_EQ(Others({}), 0);
}

}  // namespace
}  // namespace ob
