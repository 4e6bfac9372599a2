#pragma once
// The game's log: one line per message to stderr, and a `log` event in the trace.
// Messages that players or tools look for use fixed texts; keep them exact.

#include <functional>
#include <string>
#include <string_view>

namespace ob {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Tests capture what was logged; nullptr restores stderr. The sink runs on the
    // caller's thread, inside the Write call.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void SetSink(Sink sink);
    // Silences stderr output (the trace and any sink still receive messages).
    static void SetQuiet(bool quiet);
};

const char* ToString(LogLevel level);

}  // namespace ob
