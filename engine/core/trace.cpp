/*
 * Builds one JSON line per event and sends it to a file or a callback. A Trace::Builder starts the
 * line with the clock last given to SetClock, its chained calls append fields, and its destructor
 * closes the object and passes it to WriteLine. The output is shared by the whole process, and
 * opening a new one closes the old one first.
 */
#include "engine/core/trace.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

namespace ob {
namespace {
struct TraceOutput {
    std::FILE* file = nullptr;
    bool failed = false;
    std::function<void(std::string_view)> sink;
};
TraceOutput& Out() {
    static TraceOutput out;
    return out;
}
}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out.push_back('"');
    // The unsigned type matters: bytes of 0x80 and above, as in UTF-8 text, would be negative in a
    // signed char and fall under the 0x20 test.
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    out.push_back('"');
}

std::string FormatNumber(double value) {
    // JSON has no infinity or NaN.
    if (!std::isfinite(value)) return "null";
    char buf[64];
    // to_chars writes no terminating zero, so the string ends at result.ptr.
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

Trace::Builder::Builder(std::string_view kind) {
    line_.reserve(96);
    line_ += "{\"f\":";
    line_ += std::to_string(frame_);
    line_ += ",\"t\":";
    // Rounds to microseconds: 1.23456789 is written as 1.234568.
    line_ += FormatNumber(std::round(time_ * 1e6) / 1e6);
    line_ += ",\"ev\":";
    AppendJsonString(line_, kind);
}

Trace::Builder::~Builder() {
    line_ += "}";
    // With the trace off, the line is still built and then dropped, which is why emitters test
    // Enabled() first.
    if (enabled_) WriteLine(line_);
}

Trace::Builder& Trace::Builder::Str(std::string_view key, std::string_view value) {
    line_ += ',';
    AppendJsonString(line_, key);
    line_ += ':';
    AppendJsonString(line_, value);
    return *this;
}
Trace::Builder& Trace::Builder::Int(std::string_view key, int64_t value) {
    line_ += ',';
    AppendJsonString(line_, key);
    line_ += ':';
    line_ += std::to_string(value);
    return *this;
}
Trace::Builder& Trace::Builder::Num(std::string_view key, double value) {
    line_ += ',';
    AppendJsonString(line_, key);
    line_ += ':';
    line_ += FormatNumber(value);
    return *this;
}
Trace::Builder& Trace::Builder::Bool(std::string_view key, bool value) {
    line_ += ',';
    AppendJsonString(line_, key);
    line_ += value ? ":true" : ":false";
    return *this;
}

bool Trace::Open(const std::string& path) {
    Close();
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    Out().file = f;
    Out().failed = false;
    enabled_ = true;
    return true;
}

void Trace::OpenSink(std::function<void(std::string_view)> sink) {
    Close();
    Out().sink = std::move(sink);
    enabled_ = true;
}

bool Trace::Close() {
    bool ok = !Out().failed;
    if (Out().file) {
        // ok stands last in both conditions so that the flush and the close still run after an
        // earlier failure.
        ok = std::fflush(Out().file) == 0 && !std::ferror(Out().file) && ok;
        ok = std::fclose(Out().file) == 0 && ok;
    }
    Out().file = nullptr;
    Out().failed = false;
    Out().sink = nullptr;
    enabled_ = false;
    return ok;
}

void Trace::SetClock(int64_t frame, double time) {
    frame_ = frame;
    time_ = time;
}

void Trace::WriteLine(const std::string& line) {
    if (Out().file) {
        // A short write is remembered rather than reported here; Close returns it. The file gets a
        // newline, the callback does not.
        if (std::fwrite(line.data(), 1, line.size(), Out().file) != line.size() ||
            std::fputc('\n', Out().file) == EOF)
            Out().failed = true;
    }
    if (Out().sink) Out().sink(line);
}

}  // namespace ob
