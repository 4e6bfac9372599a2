/*
 * Writes bytes to a temporary sibling and renames it into place once they are synced. The name is
 * checked before the first file system call. From there err holds the first failure: sync and
 * rename run only while it is 0, close runs regardless, and one block removes the temporary file
 * and reports.
 */
#include "engine/net/save_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace ob {

bool IsPlainFileName(std::string_view name) {
    // The empty test comes first because front() needs a character. Refusing a leading dot also
    // rules out "." and "..".
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

bool SaveFileInFolder(const std::filesystem::path& folder, std::string_view name, std::string_view bytes,
                      std::string* why) {
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (!IsPlainFileName(name)) return fail("not a plain file name");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path target = folder / std::string(name);
    const std::filesystem::path part = folder / (std::string(name) + ".part");

    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return fail(part.string() + ": " + std::strerror(errno));
    size_t written = 0;
    int err = 0;
    // write may take fewer bytes than asked: of 10 bytes, a return of 4 makes the next call send 6
    // from offset 4.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        written += static_cast<size_t>(n);
    }
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(part.c_str(), target.c_str()) != 0) err = errno;
    if (err != 0) {
        std::filesystem::remove(part, ec);
        return fail(target.string() + ": " + std::strerror(err));
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace ob
