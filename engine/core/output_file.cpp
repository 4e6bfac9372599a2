/*
 * Open, writes to stream() and Commit come in that order, and ReplaceProblem gates the target at
 * both ends because it can change in between. file_ and temp_ record what still needs cleaning up:
 * an open stream and a name on disk. Failures go through Fail, which has Abandon release both, so
 * only the message in error_ is left.
 */
#include "engine/core/output_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ob {

std::string ReplaceProblem(const std::string& target) {
    struct stat st {};
    // lstat describes a link itself; stat would describe what it points to, and the link test
    // below could never match.
    if (::lstat(target.c_str(), &st) != 0) {
        if (errno == ENOENT) return {};
        return std::strerror(errno);
    }
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return "is a directory";
    if (S_ISLNK(st.st_mode)) return "is a symbolic link (only a regular file is replaced)";
    return "is not a regular file (only a regular file is replaced)";
}

bool ReplacingFile::Fail(const std::string& what) {
    error_ = target_ + ": " + what;
    Abandon();
    return false;
}

bool ReplacingFile::Open(const std::string& target) {
    Abandon();
    target_ = target;
    error_.clear();
    if (target.empty()) return Fail("no file name");
    if (std::string problem = ReplaceProblem(target); !problem.empty()) return Fail(problem);
    std::string pattern = target + ".XXXXXX.part";
    // mkostemps opens with O_CREAT | O_EXCL, which never follows a symbolic link.
    int fd = ::mkostemps(pattern.data(), 5, O_CLOEXEC);
    if (fd < 0) return Fail(std::string("cannot create a file beside it: ") + std::strerror(errno));
    temp_ = pattern;
    ::fchmod(fd, 0644);
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        const int err = errno;
        ::close(fd);
        return Fail(std::strerror(err));
    }
    return true;
}

bool ReplacingFile::Commit() {
    // After a failed Open the stream is null but error_ is set, so the first reason is kept.
    if (!file_) return error_.empty() ? Fail("not open") : false;
    bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
    // An earlier failed write can leave the error flag set while this flush succeeds without
    // touching errno, so EIO stands in for 0.
    int err = ok ? 0 : (errno ? errno : EIO);
    if (ok && ::fsync(::fileno(file_)) != 0 && errno != EINVAL) {
        ok = false;
        err = errno;
    }
    if (std::fclose(file_) != 0 && ok) {
        ok = false;
        err = errno;
    }
    file_ = nullptr;
    if (!ok) return Fail(std::string("cannot write: ") + std::strerror(err));
    if (std::string problem = ReplaceProblem(target_); !problem.empty()) return Fail(problem);
    if (std::rename(temp_.c_str(), target_.c_str()) != 0) return Fail(std::strerror(errno));
    // An empty temp_ tells Abandon that there is no longer a temporary to unlink.
    temp_.clear();
    return true;
}

void ReplacingFile::Abandon() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

}  // namespace ob
