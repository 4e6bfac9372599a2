#pragma once
// Files the game writes at the player's request (a sound recording, a
// screenshot): the bytes go to a temporary file beside the target, which is
// renamed over the target only once it is complete, so nobody ever reads half a
// file under the target's name.
//
// Safety. The temporary is created exclusively under a fresh name
// ("<target>.<six random characters>.part", O_EXCL | O_NOFOLLOW), so a planted
// file or symbolic link is never followed or overwritten. Only a regular file,
// or nothing, is replaced: a target that is a device, a directory, a pipe or a
// symbolic link is refused before anything is written and again before the
// rename.
//
//   ReplacingFile out;
//   if (!out.Open(path)) fail(out.error());
//   fwrite(..., out.stream());
//   if (!out.Commit()) fail(out.error());   // the destructor abandons an uncommitted file
//
// OutputError is what a run throws when an output it was asked for cannot be
// written; main turns it into a message and exit status 1.

#include <cstdio>
#include <stdexcept>
#include <string>

namespace ob {

class OutputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Empty when `target` may be replaced (it is a regular file or does not exist),
// else why not ("is a directory", "is not a regular file").
std::string ReplaceProblem(const std::string& target);

class ReplacingFile {
  public:
    ReplacingFile() = default;
    ~ReplacingFile() { Abandon(); }
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Checks the target and creates the temporary. False with error() set.
    bool Open(const std::string& target);
    bool IsOpen() const { return file_ != nullptr; }
    std::FILE* stream() { return file_; }
    // Flushes, syncs and closes the temporary, then renames it over the target.
    // False with error() set (the temporary is removed) when anything failed,
    // including an earlier write error on stream().
    bool Commit();
    // Closes and removes the temporary, if any.
    void Abandon();
    const std::string& error() const { return error_; }
    const std::string& target() const { return target_; }

  private:
    bool Fail(const std::string& what);

    std::FILE* file_ = nullptr;
    std::string target_, temp_, error_;
};

}  // namespace ob
