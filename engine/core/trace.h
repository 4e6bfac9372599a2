#pragma once
// The trace: JSON lines, one per observable event, {"f":frame,"t":time,"ev":kind,...}.
// Off by default; every emitter checks Trace::Enabled() first so a run without a
// trace pays one branch per event. Kinds in use: scene, spawn, destroy, state,
// health, death, sfx, music, text, pref, timescale, log, ad, http, hash, open.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ob {

class Trace {
  public:
    // An event under construction; it is written when it goes out of scope.
    class Builder {
      public:
        explicit Builder(std::string_view kind);
        ~Builder();
        Builder(const Builder&) = delete;
        Builder& operator=(const Builder&) = delete;
        Builder& Str(std::string_view key, std::string_view value);
        Builder& Int(std::string_view key, int64_t value);
        Builder& Num(std::string_view key, double value);
        Builder& Bool(std::string_view key, bool value);

      private:
        std::string line_;
    };

    // Opens a trace file (truncating it). Returns false when it cannot be opened.
    static bool Open(const std::string& path);
    // Sends lines to a callback instead of a file (tests).
    static void OpenSink(std::function<void(std::string_view line)> sink);
    // Ends the trace. False when a trace file could not be written completely
    // (a full disk, a device that refuses writes).
    static bool Close();
    static bool Enabled() { return enabled_; }

    // The frame counter and game clock stamped on every event; the world sets
    // them at the start of each frame.
    static void SetClock(int64_t frame, double time);
    static int64_t Frame() { return frame_; }

    static Builder Event(std::string_view kind) { return Builder(kind); }

  private:
    static void WriteLine(const std::string& line);
    static inline bool enabled_ = false;
    static inline int64_t frame_ = 0;
    static inline double time_ = 0;
};

// Appends `text` to `out` as a JSON string literal.
void AppendJsonString(std::string& out, std::string_view text);
// Shortest text that reads back as the same double, with no exponent for game values.
std::string FormatNumber(double value);

}  // namespace ob
