/*
 * Info, Warning and Error all go through Write, which sends a message to stderr unless quiet, then
 * to the trace when that is enabled, then to the sink if one is set. A sink adds to stderr and
 * does not replace it.
 */
#include "engine/core/log.h"

#include <cstdio>

#include "engine/core/trace.h"

namespace ob {
namespace {
Log::Sink& SinkRef() {
    static Log::Sink sink;
    return sink;
}
bool& QuietRef() {
    static bool quiet = false;
    return quiet;
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    if (!QuietRef()) {
        // The precision bounds the print, since a string_view need not end in a null.
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()),
                     message.data());
    }
    if (Trace::Enabled()) Trace::Event("log").Str("level", ToString(level)).Str("msg", message);
    // An empty Sink tests false, so nullptr turns it off.
    if (SinkRef()) SinkRef()(level, message);
}

void Log::SetSink(Sink sink) {
    SinkRef() = std::move(sink);
}
void Log::SetQuiet(bool quiet) {
    QuietRef() = quiet;
}

}  // namespace ob
