#pragma once
// The game's persistent preferences: 32-bit signed integers under arbitrary string
// keys, kept in one file, `prefs.txt`, in the player's data folder.
//
// Durability. Changes live in memory until Flush(). The world flushes at the end of
// any frame that changed a value and at exit; nothing flushes on its own, not even
// the destructor. A flush writes `prefs.txt.tmp`, syncs it, renames the current
// file to `prefs.txt.bak` (the previous generation), renames the new one over
// `prefs.txt` and syncs the folder, so a crash at any moment leaves either the
// new state or the last completed flush on disk.
//
// Recovery. On load, a `prefs.txt` that fails its checks (cut short, damaged) is
// renamed to `prefs.txt.damaged` (`.damaged.1`, ... when that exists), reported
// with Log::Error, and the previous generation in `prefs.txt.bak` is loaded
// instead; a damaged backup is kept aside the same way and play starts empty.
// A missing `prefs.txt` beside a backup (a flush cut short between its renames)
// loads the backup with a warning.
//
// One store per folder and process; all calls on the main thread.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_file.h"

namespace ob {

class Prefs {
  public:
    // Where the loaded values came from.
    enum class Origin { Empty, File, Backup };

    static constexpr std::string_view kFileName = "prefs.txt";

    // Loads <folder>/prefs.txt (or its backup). The folder is created by the first
    // flush that has something to write.
    explicit Prefs(std::filesystem::path folder);
    ~Prefs();  // clears Current() if it points here; does not flush
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    // Stores `value` under `key` and emits the trace event "pref" {"key","value"}.
    // Writing the value a key already holds leaves the store clean.
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    bool Dirty() const { return dirty_; }

    // Makes the current values durable when anything changed since the last
    // successful flush (a clean store returns true at once). On an I/O failure it
    // returns false, logs the reason (once until a flush succeeds again) and stays
    // dirty, so the next flush tries again; the files on disk still hold the last
    // completed flush.
    bool Flush();

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path FilePath() const;
    Origin LoadedFrom() const { return origin_; }
    const PrefsMap& Values() const { return values_; }

    // The game's store, set by the game at start-up (tests set it in fixtures).
    // Null until set; callers check.
    static Prefs* Current() { return current_; }
    static void SetCurrent(Prefs* prefs) { current_ = prefs; }

    // $XDG_DATA_HOME/orangebrawl when XDG_DATA_HOME is an absolute path, else
    // $HOME/.local/share/orangebrawl (HOME from the password database when unset).
    static std::filesystem::path DefaultFolder();

  private:
    void Load();
    bool LoadFile(const std::filesystem::path& path, bool& present);
    void KeepAside(const std::filesystem::path& path);
    bool Fail(const std::string& message);

    std::filesystem::path folder_;
    PrefsMap values_;
    Origin origin_ = Origin::Empty;
    bool dirty_ = false;
    // True when prefs.txt on disk is known to be a complete flush (loaded or written
    // by us), so a flush may turn it into the backup.
    bool fileGood_ = false;
    std::string lastError_;
    static inline Prefs* current_ = nullptr;
};

}  // namespace ob
