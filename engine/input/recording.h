#pragma once
// Recording the combined input of every frame, and playing it back.
//
// A recording is a text file of lines ending in '\n' (a '\r' before it is
// ignored):
//
//   {"format":"orangebrawl-input","version":1,"seed":7,"content":"1.0","prefs":{"Dj":1}}
//   0 0
//   1 0 Right
//   =
//   0.2 -0.5 V Z
//   end 4
//
// - Line 1, the header: one JSON object with exactly these members: "format"
//   (the text "orangebrawl-input"), "version" (1), "seed" (the run's random seed,
//   an unsigned integer), "content" (the content version the run played, a
//   string) and "prefs" (the preferences the run started from: string keys,
//   32-bit integer values).
// - Then one line per frame, in frame order: the "Keyboard Left-Right" and
//   "Keyboard Up-Down" values (-1..1, written so they read back exactly), then the
//   names of the held keys (see KeyName), separated by single spaces; then, in a
//   frame where interface buttons were clicked, a space, "@" and a JSON array of
//   the clicked widgets' names (`0 0 Z @["ResumeBtn"]`). A line "=" repeats the
//   frame before it, clicks included.
// - Last, "end N" with N the number of frame lines; only empty lines may follow.
//   A file without it was cut short and is refused.
//
// Limits: a file of at most kMaxRecordingBytes, a header line of at most
// kMaxRecordingHeaderBytes, frame lines of at most kMaxRecordingLineBytes and at
// most kMaxRecordingFrames frames (eight hours at 60 frames a second); the file
// is read as a stream, a line at a time, so a larger one is refused without
// being held in memory.
//
// Loading is strict: anything else is rejected with a RecordingError naming the
// file, the line and the reason. A recording made with another content version
// is refused the same way (kind ContentVersion): the same inputs would not play
// the same game.
//
// Usage, recording:
//   InputRecorder recorder(path, {seed, prefs, kContentVersion});
//   input.SetFrameObserver([&](const InputFrame& f) { recorder.Write(f); });
//   ... run ...; input.SetFrameObserver(nullptr); recorder.Finish();
// and replaying (the replayer as the only source):
//   InputReplayer replay(LoadRecording(path, kContentVersion));
//   input.AddSource(&replay);   // seed and prefs from replay.header()

#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace ob {

inline constexpr size_t kMaxRecordingBytes = 64 * 1024 * 1024;
inline constexpr size_t kMaxRecordingHeaderBytes = 1024 * 1024;
inline constexpr size_t kMaxRecordingLineBytes = 256;
inline constexpr size_t kMaxRecordingFrames = 8 * 60 * 60 * 60;

struct RecordingHeader {
    uint64_t seed = 0;
    std::map<std::string, int32_t> prefs;
    std::string contentVersion;
    // The run's choices (scene, level, difficulty, hero) by name, so a replay
    // starts the same game; optional in the file.
    std::map<std::string, std::string> run;
    bool operator==(const RecordingHeader&) const = default;
};

struct Recording {
    RecordingHeader header;
    std::vector<InputFrame> frames;
};

// Why a recording cannot be read or written. what() reads "FILE:LINE: REASON",
// or "FILE: REASON" when no line is concerned (line 0).
class RecordingError : public std::runtime_error {
  public:
    enum class Kind {
        Io,              // the file cannot be opened, read or written
        Malformed,       // the text is not a recording
        ContentVersion,  // made with another content version
    };
    RecordingError(Kind kind, std::string file, int line, std::string reason);
    Kind kind() const { return kind_; }
    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const std::string& reason() const { return reason_; }

  private:
    Kind kind_;
    std::string file_;
    int line_;
    std::string reason_;
};

// Reads a recording from a stream (`fileName` is used in errors). With
// `contentVersion` set, a header with another version is refused before the
// frames are read. Throws RecordingError.
Recording ParseRecording(std::istream& in, const std::string& fileName,
                         std::optional<std::string_view> contentVersion = std::nullopt);
// Reads the file at `path`, refusing another content version. Throws RecordingError.
Recording LoadRecording(const std::string& path, std::string_view contentVersion);

// Writes a recording: the header at once, then one line per Write.
class InputRecorder {
  public:
    // Creates (or replaces) the file; throws RecordingError (Io) if it cannot.
    InputRecorder(const std::string& path, const RecordingHeader& header);
    // Writes to a stream the caller keeps alive until Finish.
    InputRecorder(std::ostream& out, const RecordingHeader& header, std::string name = "recording");
    ~InputRecorder();  // finishes if not yet finished
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void Write(const InputFrame& frame);
    // Writes the end line and flushes. Later writes are ignored. Returns false
    // (and logs an error once) if anything could not be written.
    bool Finish();
    int64_t frames() const { return frames_; }

  private:
    void WriteHeader(const RecordingHeader& header);
    void CheckStream();

    std::ofstream file_;
    std::ostream* out_;
    std::string name_;
    int64_t frames_ = 0;
    bool finished_ = false;
    bool failed_ = false;
    std::optional<InputFrame> last_;
};

// Plays a recording back as an input source: each poll returns the next
// recorded frame; past the end it holds nothing and finished() is true.
class InputReplayer : public InputSource {
  public:
    explicit InputReplayer(Recording recording) : recording_(std::move(recording)) {}
    InputFrame Poll() override;
    bool finished() const { return next_ >= recording_.frames.size(); }
    size_t position() const { return next_; }
    const RecordingHeader& header() const { return recording_.header; }
    const std::vector<InputFrame>& frames() const { return recording_.frames; }

  private:
    Recording recording_;
    size_t next_ = 0;
};

}  // namespace ob
