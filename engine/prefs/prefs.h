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
// A file that is there but cannot be read (no permission, a directory, a link, a
// device) is kept aside the same way as `.unreadable`, so no flush ever replaces
// it. When a damaged or unreadable file cannot be moved aside, the store refuses
// to save (every flush fails and says why) rather than write over it.
// A missing `prefs.txt` beside a backup (a flush cut short between its renames)
// loads the backup with a warning. Whatever stands in the way of a flush at
// `prefs.txt.tmp`, `prefs.txt.bak` or `prefs.txt` (a directory, say) is moved
// aside as `.blocked` and the flush goes on; a leftover temporary file or link is
// removed (the temporary is always created afresh, never followed).
//
// The folder lock. Two games on one data folder would each save over the
// other's progress, so the store locks the folder (a POSIX record lock on
// `prefs.lock`, created with the folder when the store is made; the system
// releases it when the process ends, however it ends). A second store on a
// locked folder, in another process, follows the rule set by SetWhenInUse:
// Wait (the default, for headless runs: it says once that the folder is in use
// by process N and waits until that process ends, so its load sees every save
// of the other) or PlayWithoutSaving (for the window: it says the same, loads
// what is there and every flush fails with the reason, so nothing of the other's
// is overwritten). A folder whose lock file cannot be made (read-only) is used
// without a lock, with a warning.
//
// One store per folder and process (the lock is per process); all calls on the
// main thread.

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
    static constexpr std::string_view kLockName = "prefs.lock";

    // What a store does when another process holds its folder's lock.
    enum class WhenInUse { Wait, PlayWithoutSaving };
    static void SetWhenInUse(WhenInUse rule) { whenInUse_ = rule; }
    static WhenInUse GetWhenInUse() { return whenInUse_; }

    // Creates the folder, takes its lock (see above) and loads <folder>/prefs.txt
    // (or its backup).
    explicit Prefs(std::filesystem::path folder);
    ~Prefs();  // clears Current() if it points here and releases the lock; does not flush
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
    // False when every flush fails by rule: the folder is in use by another game,
    // or a damaged or unreadable file could not be moved out of the way.
    bool CanSave() const { return saveRefusal_.empty(); }

    // The game's store, set by the game at start-up (tests set it in fixtures).
    // Null until set; callers check.
    static Prefs* Current() { return current_; }
    static void SetCurrent(Prefs* prefs) { current_ = prefs; }

    // $XDG_DATA_HOME/orangebrawl when XDG_DATA_HOME is an absolute path, else
    // $HOME/.local/share/orangebrawl (HOME from the password database when unset).
    static std::filesystem::path DefaultFolder();

  private:
    void Lock();
    void Load();
    bool LoadFile(const std::filesystem::path& path, bool& present);
    // Renames `path` to `path<suffix>` (or `<suffix>.1`, ...). False when it cannot.
    bool MoveAside(const std::filesystem::path& path, std::string_view suffix, std::string_view what);
    // Clears the temporary's name for an exclusive create. False when it cannot.
    bool ClearTemporary(const std::filesystem::path& temp);
    bool RenameMovingObstacle(const std::filesystem::path& from, const std::filesystem::path& to);
    bool Fail(const std::string& message);

    std::filesystem::path folder_;
    PrefsMap values_;
    Origin origin_ = Origin::Empty;
    bool dirty_ = false;
    // True when prefs.txt on disk is known to be a complete flush (loaded or written
    // by us), so a flush may turn it into the backup.
    bool fileGood_ = false;
    std::string lastError_;
    std::string saveRefusal_;  // why every flush fails, or empty
    int lockFd_ = -1;
    static inline Prefs* current_ = nullptr;
    static inline WhenInUse whenInUse_ = WhenInUse::Wait;
};

}  // namespace ob
