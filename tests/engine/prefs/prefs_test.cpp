// The preferences store: values, flushing, recovery from damage and from a writer
// killed at any moment.
#include "engine/prefs/prefs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace ob {
namespace {
namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static int counter = 0;
        root = fs::path(::testing::TempDir()) /
               ("ob_prefs_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(root);
        fs::create_directories(root);
        folder = root / "orangebrawl";
        Log::SetQuiet(true);
        Log::SetSink(
            [this](LogLevel level, std::string_view m) { logged.emplace_back(level, std::string(m)); });
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        Log::SetQuiet(false);
        fs::remove_all(root);
    }
    int Logged(LogLevel level) const {
        int n = 0;
        for (const auto& entry : logged)
            n += entry.first == level;
        return n;
    }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void WriteFile(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    fs::path File() const { return folder / "prefs.txt"; }
    fs::path Backup() const { return folder / "prefs.txt.bak"; }
    // Two completed flushes: the backup holds {OC 10, CH3 1}, the file {OC 20, CH3 1, DIFF 2}.
    void TwoGenerations() {
        Prefs prefs(folder);
        prefs.SetInt("OC", 10);
        prefs.SetInt("CH3", 1);
        ASSERT_TRUE(prefs.Flush());
        prefs.SetInt("OC", 20);
        prefs.SetInt("DIFF", 2);
        ASSERT_TRUE(prefs.Flush());
    }
    const PrefsMap kFirst{{"OC", 10}, {"CH3", 1}};
    const PrefsMap kSecond{{"OC", 20}, {"CH3", 1}, {"DIFF", 2}};

    fs::path root, folder;
    std::vector<std::pair<LogLevel, std::string>> logged;
};

// [Prefs] A fresh store answers defaults; what is set and flushed is there next run.
TEST_F(PrefsTest, FirstUseReadsDefaultsThenRemembersWhatWasSet) {
    {
        Prefs prefs(folder);
        EXPECT_EQ(prefs.LoadedFrom(), Prefs::Origin::Empty);
        EXPECT_EQ(prefs.GetInt("OC"), 0);
        EXPECT_EQ(prefs.GetInt("OC", 7), 7);
        EXPECT_FALSE(prefs.HasKey("OC"));
        EXPECT_FALSE(prefs.Dirty());
        EXPECT_TRUE(prefs.Flush());  // nothing to write: no file yet
        EXPECT_FALSE(fs::exists(File()));

        prefs.SetInt("OC", 250);
        prefs.SetInt("Mu", 0);
        EXPECT_EQ(prefs.GetInt("OC", 7), 250);
        EXPECT_EQ(prefs.GetInt("Mu", 1), 0);  // a stored 0 is not the default
        EXPECT_TRUE(prefs.HasKey("Mu"));
        EXPECT_TRUE(prefs.Dirty());
        EXPECT_TRUE(prefs.Flush());
        EXPECT_FALSE(prefs.Dirty());
    }
    Prefs again(folder);
    EXPECT_EQ(again.LoadedFrom(), Prefs::Origin::File);
    EXPECT_EQ(again.Values(), (PrefsMap{{"OC", 250}, {"Mu", 0}}));
    EXPECT_FALSE(again.Dirty());
    EXPECT_EQ(logged.size(), 0u);
}

// [Prefs] Keys of any bytes and the extreme values survive a flush and a reload.
TEST_F(PrefsTest, OddKeysRoundTripThroughTheFile) {
    const std::vector<std::pair<std::string, int>> entries = {
        {"", 1},          {"with space", 2},         {"line\nbreak", 3},    {"back\\slash", 4},
        {"日本", 5},      {std::string(1, '\0'), 6}, {"end 1 00000000", 7}, {"min", INT_MIN},
        {"max", INT_MAX},
    };
    {
        Prefs prefs(folder);
        for (const auto& [key, value] : entries)
            prefs.SetInt(key, value);
        ASSERT_TRUE(prefs.Flush());
    }
    Prefs again(folder);
    for (const auto& [key, value] : entries) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(again.HasKey(key));
        EXPECT_EQ(again.GetInt(key, 99), value);
    }
}

// [Prefs] Every write is traced; only a change makes the store dirty.
TEST_F(PrefsTest, EverySetIsTracedButOnlyAChangeMakesItDirty) {
    std::vector<std::string> lines;
    Trace::OpenSink([&](std::string_view line) { lines.emplace_back(line); });
    Prefs prefs(folder);
    prefs.SetInt("So", 1);
    ASSERT_TRUE(prefs.Flush());
    prefs.SetInt("So", 1);
    EXPECT_FALSE(prefs.Dirty());
    prefs.SetInt("So", 0);
    EXPECT_TRUE(prefs.Dirty());
    Trace::Close();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(R"("ev":"pref","key":"So","value":1})"), std::string::npos) << lines[0];
    EXPECT_NE(lines[2].find(R"("key":"So","value":0})"), std::string::npos) << lines[2];
}

// [Prefs] Each flush turns the file it replaces into the backup.
TEST_F(PrefsTest, FlushKeepsThePreviousGenerationAsBackup) {
    TwoGenerations();
    PrefsMap onDisk;
    std::string error;
    ASSERT_TRUE(DecodePrefs(ReadFile(File()), onDisk, error)) << error;
    EXPECT_EQ(onDisk, kSecond);
    ASSERT_TRUE(DecodePrefs(ReadFile(Backup()), onDisk, error)) << error;
    EXPECT_EQ(onDisk, kFirst);
    EXPECT_FALSE(fs::exists(folder / "prefs.txt.tmp"));
}

// [Prefs] A damaged file is kept aside untouched, reported, and the previous
// generation is played instead.
TEST_F(PrefsTest, DamagedFileFallsBackToThePreviousGeneration) {
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> damage;
    };
    const Case cases[] = {
        {"cut in half", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
        {"end line lost", [](const std::string& s) { return s.substr(0, s.rfind("end ")); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"a digit changed",
         [](const std::string& s) {
             std::string d = s;
             d[d.find("20")] = '9';
             return d;
         }},
        {"garbage",
         [](const std::string&) {
             return std::string(
                 "\x7f"
                 "ELF\x02\x01\x01\0\0\0junk",
                 15);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        logged.clear();
        TwoGenerations();
        const std::string damaged = c.damage(ReadFile(File()));
        WriteFile(File(), damaged);

        Prefs prefs(folder);
        EXPECT_EQ(prefs.LoadedFrom(), Prefs::Origin::Backup);
        EXPECT_EQ(prefs.Values(), kFirst);
        EXPECT_GE(Logged(LogLevel::Error), 1);
        ASSERT_FALSE(logged.empty());
        EXPECT_NE(logged[0].second.find("is damaged"), std::string::npos) << logged[0].second;
        EXPECT_FALSE(fs::exists(File()));
        EXPECT_EQ(ReadFile(folder / "prefs.txt.damaged"), damaged);

        // Play goes on from there and the next flush leaves the backup alone.
        prefs.SetInt("OC", 11);
        ASSERT_TRUE(prefs.Flush());
        EXPECT_EQ(Prefs(folder).GetInt("OC"), 11);
        PrefsMap onDisk;
        std::string error;
        ASSERT_TRUE(DecodePrefs(ReadFile(Backup()), onDisk, error)) << error;
        EXPECT_EQ(onDisk, kFirst);
    }
}

// [Prefs] With the file and its backup both damaged, play starts empty, both are
// kept, and saving works again; later damage is kept under new names.
TEST_F(PrefsTest, DamagedFileAndBackupStartEmptyAndSaveAgain) {
    TwoGenerations();
    WriteFile(File(), "orangebrawl-prefs 1\nOC 2");
    WriteFile(Backup(), "nonsense");
    {
        Prefs prefs(folder);
        EXPECT_EQ(prefs.LoadedFrom(), Prefs::Origin::Empty);
        EXPECT_TRUE(prefs.Values().empty());
        EXPECT_EQ(Logged(LogLevel::Error), 4);  // two reports, two "kept as"
        EXPECT_EQ(ReadFile(folder / "prefs.txt.damaged"), "orangebrawl-prefs 1\nOC 2");
        EXPECT_EQ(ReadFile(folder / "prefs.txt.bak.damaged"), "nonsense");
        prefs.SetInt("OC", 3);
        ASSERT_TRUE(prefs.Flush());
    }
    WriteFile(File(), "again");
    WriteFile(Backup(), "and again");
    Prefs prefs(folder);
    EXPECT_TRUE(prefs.Values().empty());
    EXPECT_EQ(ReadFile(folder / "prefs.txt.damaged.1"), "again");
    EXPECT_EQ(ReadFile(folder / "prefs.txt.damaged"), "orangebrawl-prefs 1\nOC 2");
}

// [Prefs] A flush cut short between its two renames leaves only the backup: it loads.
TEST_F(PrefsTest, MissingFileBesideABackupLoadsTheBackup) {
    TwoGenerations();
    fs::remove(File());
    Prefs prefs(folder);
    EXPECT_EQ(prefs.LoadedFrom(), Prefs::Origin::Backup);
    EXPECT_EQ(prefs.Values(), kFirst);
    EXPECT_EQ(Logged(LogLevel::Error), 0);
    EXPECT_EQ(Logged(LogLevel::Warning), 1);
}

// [Prefs] A folder that cannot be made fails the flush once in the log, keeps the
// values dirty, and the next flush after the cause is gone saves them.
TEST_F(PrefsTest, UnwritableFolderFailsLoudlyOnceAndStaysDirty) {
    WriteFile(root / "orangebrawl", "a file where the folder should be");
    Prefs prefs(folder);
    EXPECT_EQ(Logged(LogLevel::Error), 2);  // neither the file nor its backup can be read
    logged.clear();
    prefs.SetInt("OC", 5);
    EXPECT_FALSE(prefs.Flush());
    EXPECT_FALSE(prefs.Flush());
    EXPECT_TRUE(prefs.Dirty());
    EXPECT_EQ(Logged(LogLevel::Error), 1);

    fs::remove(root / "orangebrawl");
    EXPECT_TRUE(prefs.Flush());
    EXPECT_FALSE(prefs.Dirty());
    EXPECT_EQ(Prefs(folder).GetInt("OC"), 5);
}

// [Prefs] The game's store is cleared when it goes away, so no caller keeps a
// dangling one.
TEST_F(PrefsTest, CurrentStoreIsClearedWhenItIsDestroyed) {
    {
        Prefs prefs(folder);
        Prefs::SetCurrent(&prefs);
        EXPECT_EQ(Prefs::Current(), &prefs);
    }
    EXPECT_EQ(Prefs::Current(), nullptr);
}

// [Prefs] The data folder follows XDG_DATA_HOME when it is absolute, else HOME.
TEST(PrefsFolder, DefaultFolderFollowsXdgThenHome) {
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = saved("XDG_DATA_HOME");
    const auto home = saved("HOME");
    struct Case {
        const char* xdg;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/orangebrawl"},
        {"relative/xdg", "/home/player/.local/share/orangebrawl"},
        {"", "/home/player/.local/share/orangebrawl"},
        {nullptr, "/home/player/.local/share/orangebrawl"},
    };
    ::setenv("HOME", "/home/player", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        if (c.xdg)
            ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(Prefs::DefaultFolder(), fs::path(c.expected));
    }
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            ::setenv(name, v->c_str(), 1);
        else
            ::unsetenv(name);
    };
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

// One of a rotating set of keys ("k0".."k39"), so the file changes size as it goes.
std::string RotatingKey(int n) {
    std::string key = std::to_string(n % 40);
    key.insert(key.begin(), 'k');
    return key;
}

// What a writer process shares with the test: the number of its last completed flush.
struct WriterShared {
    std::atomic<int> completed;
    std::atomic<int> ready;
};

// The writer: generation g sets "gen", two more keys and one of a rotating set to g,
// then flushes. It runs until it is killed.
[[noreturn]] void RunWriter(const fs::path& folder, WriterShared* shared) {
    Prefs prefs(folder);
    int gen = prefs.GetInt("gen");
    shared->ready.store(1);
    for (;;) {
        ++gen;
        prefs.SetInt("gen", gen);
        prefs.SetInt("same as gen", gen);
        prefs.SetInt("also\ngen", gen);
        prefs.SetInt(RotatingKey(gen), gen);
        if (!prefs.Flush()) ::_exit(3);
        shared->completed.store(gen);
    }
}

// Waits until `done` holds while the writer runs; false, with its status, if the writer
// ended by itself first (a failed flush), so a broken writer fails the test instead of
// leaving it waiting.
bool WaitWhileWriterRuns(pid_t writer, const std::function<bool()>& done, int& status) {
    while (!done()) {
        if (::waitpid(writer, &status, WNOHANG) == writer) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    return true;
}

// [Prefs] A writer killed at random moments always leaves a complete state that is
// the last completed flush or the one in progress, never older, never mixed.
TEST_F(PrefsTest, KilledWriterAlwaysLeavesTheLastCompletedFlush) {
    // Kill within a few flush times so the kills land all over the flush.
    std::chrono::microseconds flushTime;
    {
        Prefs probe(root / "probe");
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 20; ++i) {
            for (int k = 0; k < 8; ++k)
                probe.SetInt(RotatingKey(k), i);
            probe.Flush();
        }
        flushTime =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) /
            20;
    }
    const int maxDelay = std::clamp(static_cast<int>(flushTime.count()) * 4, 400, 40000);

    void* mem =
        ::mmap(nullptr, sizeof(WriterShared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mem, MAP_FAILED);
    auto* shared = new (mem) WriterShared{};

    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delay(0, maxDelay);
    // Two kills in three come only after the writer has completed one or two flushes of
    // its own, counted and not timed, so however slowly a loaded machine runs it they
    // land in a flush that follows a completed one; the others land wherever the delay
    // falls, in the first flush after a load or before it.
    std::uniform_int_distribution<int> flushesFirst(0, 2);
    int completed = 0;
    int advanced = 0, fromBackup = 0;
    // 200 rounds here; OB_PREFS_KILL_ROUNDS asks for more (BENCHMARKS.md has the 1,000-round run).
    const char* asked = std::getenv("OB_PREFS_KILL_ROUNDS");
    const int kRounds = asked ? std::max(1, std::atoi(asked)) : 200;
    for (int round = 0; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        logged.clear();
        int gen = 0;
        {
            // Read, then let go of the folder's lock before the writer takes it.
            Prefs state(folder);
            gen = state.GetInt("gen");
            ASSERT_EQ(Logged(LogLevel::Error), 0) << logged[0].second;
            ASSERT_GE(gen, completed);
            ASSERT_LE(gen, completed + 1);
            if (gen > 0) {
                // One whole generation: every key of it, nothing newer.
                ASSERT_EQ(state.GetInt("same as gen"), gen);
                ASSERT_EQ(state.GetInt("also\ngen"), gen);
                ASSERT_EQ(state.GetInt(RotatingKey(gen)), gen);
                for (const auto& [key, value] : state.Values())
                    ASSERT_LE(value, gen) << key;
            }
            fromBackup += state.LoadedFrom() == Prefs::Origin::Backup;
        }
        if (round == kRounds) break;

        shared->ready.store(0);
        shared->completed.store(gen);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) RunWriter(folder, shared);
        int status = 0;
        ASSERT_TRUE(WaitWhileWriterRuns(
            child, [&] { return shared->ready.load() != 0; }, status))
            << "writer ended by itself, status " << status;
        const int flushed = gen + flushesFirst(rng);
        ASSERT_TRUE(WaitWhileWriterRuns(
            child, [&] { return shared->completed.load() >= flushed; }, status))
            << "writer ended by itself, status " << status;
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself, status " << status;
        advanced += shared->completed.load() > gen;
        completed = shared->completed.load();
    }
    ::munmap(mem, sizeof(WriterShared));
    RecordProperty("rounds_with_progress", advanced);
    RecordProperty("loads_from_backup", fromBackup);
    std::printf("killed writer: %d rounds, %d with progress, %d loads from the backup\n", kRounds, advanced,
                fromBackup);
}

// [Prefs] A file that is there but cannot be read (a directory, a pipe, a link
// where the file should be) is kept aside untouched; the backup is played and
// the next flush never writes over what could not be read.
TEST_F(PrefsTest, UnreadableFileIsKeptAsideNeverWrittenOver) {
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"directory",
         [&] {
             fs::create_directory(File());
             WriteFile(File() / "inside", "keep");
         }},
        {"pipe", [&] { ASSERT_EQ(::mkfifo(File().c_str(), 0644), 0); }},
        {"link",
         [&] {
             WriteFile(root / "elsewhere", "keep");
             fs::create_symlink(root / "elsewhere", File());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::remove_all(root / "elsewhere");
        TwoGenerations();
        fs::remove(File());
        c.make();
        const fs::file_type before = fs::symlink_status(File()).type();
        logged.clear();
        {
            Prefs prefs(folder);
            EXPECT_EQ(prefs.LoadedFrom(), Prefs::Origin::Backup);
            EXPECT_EQ(prefs.Values(), kFirst);
            EXPECT_GE(Logged(LogLevel::Error), 1);
            prefs.SetInt("OC", 30);
            EXPECT_TRUE(prefs.Flush());
        }
        EXPECT_EQ(fs::symlink_status(folder / "prefs.txt.unreadable").type(), before);
        if (before == fs::file_type::directory) {
            EXPECT_EQ(ReadFile(folder / "prefs.txt.unreadable" / "inside"), "keep");
        }
        if (before == fs::file_type::symlink) {
            EXPECT_EQ(ReadFile(root / "elsewhere"), "keep");
        }
        EXPECT_EQ(Prefs(folder).GetInt("OC"), 30);
    }
}

// [Prefs] A directory at the temporary's or the backup's name, or a planted link
// at the temporary's, never blocks a save (a won level used to be lost) nor
// loses what stood there.
TEST_F(PrefsTest, WhatStandsInTheWayOfAFlushIsMovedAsideOrRemoved) {
    TwoGenerations();
    fs::remove(Backup());
    fs::create_directories(Backup() / "sub");
    WriteFile(Backup() / "sub" / "note", "mine");
    fs::create_directories(folder / "prefs.txt.tmp");
    {
        Prefs prefs(folder);
        prefs.SetInt("LevelsDone", 1);
        ASSERT_TRUE(prefs.Flush());
    }
    EXPECT_EQ(Prefs(folder).GetInt("LevelsDone"), 1);
    EXPECT_EQ(ReadFile(folder / "prefs.txt.bak.blocked" / "sub" / "note"), "mine");
    EXPECT_TRUE(fs::is_directory(folder / "prefs.txt.tmp.blocked"));

    WriteFile(root / "victim", "keep");
    fs::create_symlink(root / "victim", folder / "prefs.txt.tmp");
    {
        Prefs prefs(folder);
        prefs.SetInt("LevelsDone", 2);
        ASSERT_TRUE(prefs.Flush());
    }
    EXPECT_EQ(ReadFile(root / "victim"), "keep");
    EXPECT_EQ(Prefs(folder).GetInt("LevelsDone"), 2);
}

// [Prefs] Two processes counting wins on one folder never lose one: each load
// waits for the other's save (40 rounds of two parallel wins used to save 40).
TEST_F(PrefsTest, TwoProcessesOnOneFolderLoseNoUpdate) {
    const int kRounds = 40;
    std::vector<pid_t> children;
    for (int p = 0; p < 2; ++p) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::SetQuiet(true);
            for (int i = 0; i < kRounds; ++i) {
                Prefs prefs(folder);
                prefs.SetInt("LevelsDone", prefs.GetInt("LevelsDone") + 1);
                if (!prefs.Flush()) ::_exit(3);
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_EQ(Prefs(folder).GetInt("LevelsDone"), 2 * kRounds);
}

// [Prefs] A store whose folder another process holds says so; by the window's
// rule it plays without saving, by the default rule it waits for the folder.
TEST_F(PrefsTest, FolderInUseWaitsOrPlaysWithoutSaving) {
    int toChild[2], fromChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(fromChild), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Prefs holder(folder);
        holder.SetInt("OC", 7);
        holder.Flush();
        char c = 1;
        (void)!::write(fromChild[1], &c, 1);
        (void)!::read(toChild[0], &c, 1);  // hold the folder until told
        holder.SetInt("OC", 8);
        holder.Flush();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(fromChild[0], &c, 1), 1);
    {
        Prefs::SetWhenInUse(Prefs::WhenInUse::PlayWithoutSaving);
        Prefs second(folder);
        Prefs::SetWhenInUse(Prefs::WhenInUse::Wait);
        EXPECT_FALSE(second.CanSave());
        EXPECT_EQ(second.GetInt("OC"), 7);
        second.SetInt("OC", 100);
        EXPECT_FALSE(second.Flush());
        const std::string expected = "in use by another game (process " + std::to_string(child) + ")";
        ASSERT_FALSE(logged.empty());
        EXPECT_NE(logged.back().second.find(expected), std::string::npos) << logged.back().second;
    }
    (void)!::write(toChild[1], &c, 1);
    Prefs waited(folder);  // waits for the holder to save and end
    EXPECT_EQ(waited.GetInt("OC"), 8);
    EXPECT_TRUE(waited.CanSave());
    int status = 0;
    ::waitpid(child, &status, 0);
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
        ::close(fd);
}

}  // namespace
}  // namespace ob
