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

// Reads a whole file. Returns 0 on success, else the errno of the failure
// (ENOENT when there is no file).
int ReadWholeFile(const fs::path& path, std::string& text) {
    text.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            return err;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return 0;
}

// Writes `text` to a new file at `path` and syncs it. Returns 0 or the errno.
int WriteSynced(const fs::path& path, std::string_view text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
    Load();
}

Prefs::~Prefs() {
    if (current_ == this) current_ = nullptr;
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
    present = err != ENOENT;
    if (err == ENOENT) return false;
    if (err != 0) {
        Log::Error("Could not read preferences file " + path.string() + ": " + ErrnoText(err));
        return false;
    }
    std::string reason;
    if (DecodePrefs(text, values_, reason)) return true;
    Log::Error("Preferences file " + path.string() + " is damaged (" + reason + ")");
    KeepAside(path);
    return false;
}

void Prefs::KeepAside(const fs::path& path) {
    for (int i = 0; i < 1000; ++i) {
        fs::path aside = WithSuffix(path, i == 0 ? ".damaged" : ".damaged." + std::to_string(i));
        std::error_code ec;
        if (fs::exists(aside, ec) || ec) continue;
        fs::rename(path, aside, ec);
        if (ec) break;
        Log::Error("Kept the damaged preferences file as " + aside.string());
        return;
    }
    Log::Error("Could not keep the damaged preferences file " + path.string() +
               " aside; the next save replaces it");
}

bool Prefs::Fail(const std::string& message) {
    if (message != lastError_) Log::Error(message);
    lastError_ = message;
    return false;
}

bool Prefs::Flush() {
    if (!dirty_) return true;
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

    if (int err = WriteSynced(temp, EncodePrefs(values_))) {
        ::unlink(temp.c_str());
        return Fail("Could not save preferences to " + temp.string() + ": " + ErrnoText(err));
    }
    // The file on disk becomes the previous generation. Only a file known to be a
    // complete flush may replace the backup; otherwise the backup stays as it is.
    if (fileGood_) {
        if (::rename(main.c_str(), backup.c_str()) != 0 && errno != ENOENT) {
            const int err = errno;
            return Fail("Could not keep the previous preferences as " + backup.string() + ": " +
                        ErrnoText(err));
        }
        fileGood_ = false;
    }
    if (::rename(temp.c_str(), main.c_str()) != 0) {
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
