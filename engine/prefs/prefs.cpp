#include "engine/prefs/prefs.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace ob {
namespace fs = std::filesystem;

static_assert(sizeof(int) == sizeof(int32_t), "preference values are 32-bit");

namespace {

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path out = path;
    out += std::string(suffix);
    return out;
}

// No preferences file is larger; a bigger one is damaged.
constexpr off_t kMaxFileBytes = 16 * 1024 * 1024;

// Reads a whole regular file, never following a symbolic link and never
// blocking on a pipe or a device. Returns 0 on success, else the errno of the
// failure (ENOENT when there is no file, EFBIG for one too large to be ours).
int ReadWholeFile(const fs::path& path, std::string& text) {
    text.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    int err = 0;
    if (::fstat(fd, &st) != 0)
        err = errno;
    else if (S_ISDIR(st.st_mode))
        err = EISDIR;
    else if (!S_ISREG(st.st_mode))
        err = EINVAL;  // a device or a pipe
    else if (st.st_size > kMaxFileBytes)
        err = EFBIG;
    if (err != 0) {
        ::close(fd);
        return err;
    }
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int readErr = errno;
            ::close(fd);
            return readErr;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return 0;
}

// Writes `text` to a new file at `path` (created exclusively: whatever is at the
// name makes it fail) and syncs it. Returns 0 or the errno.
int WriteSynced(const fs::path& path, std::string_view text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            return err;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return err;
    }
    if (::close(fd) != 0) return errno;
    return 0;
}

int SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

}  // namespace

Prefs::Prefs(fs::path folder) : folder_(std::move(folder)) {
    Lock();
    Load();
}

Prefs::~Prefs() {
    if (current_ == this) current_ = nullptr;
    if (lockFd_ >= 0) ::close(lockFd_);  // releases the lock
}

void Prefs::Lock() {
    std::error_code ec;
    if (fs::create_directories(folder_, ec)) {
        // A new folder is durable only once its own parent entry is synced.
        fs::path parent = folder_.parent_path();
        SyncFolder(parent.empty() ? fs::path(".") : parent);
    }
    const fs::path lockPath = folder_ / kLockName;
    lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (lockFd_ < 0) {
        Log::Warning("Cannot lock the data folder " + folder_.string() + " (" + ErrnoText(errno) +
                     "); another game on it could save over this one");
        return;
    }
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(lockFd_, F_SETLK, &lock) == 0) return;
    struct flock holder = lock;
    const bool known = ::fcntl(lockFd_, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK;
    const std::string who =
        known ? "another game (process " + std::to_string(holder.l_pid) + ")" : "another game";
    if (whenInUse_ == WhenInUse::PlayWithoutSaving) {
        saveRefusal_ = "Not saving to " + folder_.string() + ": the data folder is in use by " + who;
        Log::Error("The data folder " + folder_.string() + " is in use by " + who +
                   "; this game plays without saving");
        return;
    }
    Log::Warning("The data folder " + folder_.string() + " is in use by " + who + "; waiting until it ends");
    while (::fcntl(lockFd_, F_SETLKW, &lock) != 0) {
        if (errno == EINTR) continue;
        saveRefusal_ =
            "Not saving to " + folder_.string() + ": cannot lock the data folder (" + ErrnoText(errno) + ")";
        Log::Error(saveRefusal_);
        return;
    }
}

fs::path Prefs::FilePath() const {
    return folder_ / kFileName;
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool Prefs::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Prefs::SetInt(std::string_view key, int value) {
    if (Trace::Enabled()) Trace::Event("pref").Str("key", key).Int("value", value);
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
        dirty_ = true;
    } else if (it->second != value) {
        it->second = value;
        dirty_ = true;
    }
}

void Prefs::Load() {
    const fs::path main = FilePath();
    const fs::path backup = WithSuffix(main, ".bak");
    bool mainPresent = false;
    if (LoadFile(main, mainPresent)) {
        origin_ = Origin::File;
        fileGood_ = true;
        return;
    }
    bool backupPresent = false;
    if (LoadFile(backup, backupPresent)) {
        origin_ = Origin::Backup;
        if (!mainPresent)
            Log::Warning("Preferences file " + main.string() + " is missing; using the previous copy " +
                         backup.string());
        return;
    }
    origin_ = Origin::Empty;
}

bool Prefs::LoadFile(const fs::path& path, bool& present) {
    std::string text;
    int err = ReadWholeFile(path, text);
    // ENOTDIR: the folder itself is not there (a file stands in its place).
    present = err != ENOENT && err != ENOTDIR;
    if (!present) {
        if (err == ENOTDIR)
            Log::Error("Could not read preferences file " + path.string() + ": " + ErrnoText(err));
        return false;
    }
    if (err != 0 && err != EFBIG) {
        // There but unreadable: it may hold the newest progress, so it is never
        // written over; moved aside, or the store refuses to save.
        Log::Error("Could not read preferences file " + path.string() + ": " + ErrnoText(err));
        if (!MoveAside(path, ".unreadable", "unreadable"))
            saveRefusal_ = "Not saving over the unreadable preferences file " + path.string();
        return false;
    }
    std::string reason = err == EFBIG ? "larger than any preferences file" : "";
    if (reason.empty() && DecodePrefs(text, values_, reason)) return true;
    Log::Error("Preferences file " + path.string() + " is damaged (" + reason + ")");
    if (!MoveAside(path, ".damaged", "damaged"))
        saveRefusal_ = "Not saving over the damaged preferences file " + path.string();
    return false;
}

bool Prefs::MoveAside(const fs::path& path, std::string_view suffix, std::string_view what) {
    for (int i = 0; i < 1000; ++i) {
        std::string name(suffix);
        if (i > 0) {
            name += '.';
            name += std::to_string(i);
        }
        const fs::path aside = WithSuffix(path, name);
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (::rename(path.c_str(), aside.c_str()) != 0) break;
        Log::Error("Kept the " + std::string(what) + " preferences file as " + aside.string());
        return true;
    }
    Log::Error("Could not keep the " + std::string(what) + " preferences file " + path.string() + " aside (" +
               ErrnoText(errno) + ")");
    return false;
}

bool Prefs::ClearTemporary(const fs::path& temp) {
    struct stat st {};
    if (::lstat(temp.c_str(), &st) != 0) return errno == ENOENT;
    // A file or link left by a flush that was cut short holds nothing that is
    // not in prefs.txt or its backup (unlinking a link leaves its target alone).
    if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return ::unlink(temp.c_str()) == 0;
    return MoveAside(temp, ".blocked", "blocking");
}

bool Prefs::RenameMovingObstacle(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    // A directory at the target: move it out of the way (it may hold someone's
    // files) and try once more.
    if (errno != EISDIR && errno != ENOTEMPTY && errno != EEXIST) return false;
    const int err = errno;
    if (!MoveAside(to, ".blocked", "blocking")) {
        errno = err;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool Prefs::Fail(const std::string& message) {
    if (message != lastError_) Log::Error(message);
    lastError_ = message;
    return false;
}

bool Prefs::Flush() {
    if (!dirty_) return true;
    if (!saveRefusal_.empty()) return Fail(saveRefusal_);
    const fs::path main = FilePath();
    const fs::path backup = WithSuffix(main, ".bak");
    const fs::path temp = WithSuffix(main, ".tmp");

    std::error_code ec;
    if (fs::create_directories(folder_, ec)) {
        // A new folder is durable only once its own parent entry is synced.
        fs::path parent = folder_.parent_path();
        if (parent.empty()) parent = ".";
        if (int err = SyncFolder(parent))
            return Fail("Could not save preferences in " + folder_.string() + ": " + ErrnoText(err));
    } else if (ec) {
        return Fail("Could not save preferences in " + folder_.string() + ": " + ec.message());
    }

    if (!ClearTemporary(temp))
        return Fail("Could not save preferences: " + temp.string() + " is in the way (" + ErrnoText(errno) +
                    ")");
    if (int err = WriteSynced(temp, EncodePrefs(values_))) {
        ::unlink(temp.c_str());
        return Fail("Could not save preferences to " + temp.string() + ": " + ErrnoText(err));
    }
    // The file on disk becomes the previous generation. Only a file known to be a
    // complete flush may replace the backup; otherwise the backup stays as it is.
    if (fileGood_) {
        if (!RenameMovingObstacle(main, backup) && errno != ENOENT) {
            const int err = errno;
            return Fail("Could not keep the previous preferences as " + backup.string() + ": " +
                        ErrnoText(err));
        }
        fileGood_ = false;
    }
    if (!RenameMovingObstacle(temp, main)) {
        const int err = errno;
        return Fail("Could not save preferences to " + main.string() + ": " + ErrnoText(err));
    }
    fileGood_ = true;
    if (int err = SyncFolder(folder_))
        return Fail("Could not save preferences in " + folder_.string() + ": " + ErrnoText(err));

    dirty_ = false;
    if (!lastError_.empty()) Log::Info("Preferences saved to " + main.string() + " again");
    lastError_.clear();
    return true;
}

fs::path Prefs::DefaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return fs::path(xdg) / "orangebrawl";
    const char* home = std::getenv("HOME");
    std::string homeDir = home ? home : "";
    if (homeDir.empty()) {
        std::vector<char> buf(16384);
        passwd entry{};
        passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &entry, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
            homeDir = found->pw_dir;
    }
    if (homeDir.empty()) {
        Log::Warning("No home folder known; keeping preferences in ./orangebrawl");
        return fs::path("orangebrawl");
    }
    return fs::path(homeDir) / ".local" / "share" / "orangebrawl";
}

}  // namespace ob
