/*
 * Turns the input of each frame into a line of text and back. On the way in, ParseRecording runs
 * one Parser over the stream, header first and then frames; lines come through Next, which keeps
 * the line number and the size limits, and bad text leaves through Fail as a RecordingError. On
 * the way out, InputRecorder writes the header when constructed, a line per Write and the frame
 * count in Finish; a stream that fails during the run is logged, not thrown. InputReplayer then
 * hands out loaded frames one per poll.
 */
#include "engine/input/recording.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <istream>
#include <limits>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace ob {
namespace {

constexpr std::string_view kFormat = "orangebrawl-input";
constexpr int kVersion = 1;

std::string Describe(const std::string& file, int line, const std::string& reason) {
    return line > 0 ? file + ":" + std::to_string(line) + ": " + reason : file + ": " + reason;
}

std::string Quoted(std::string_view s) {
    // Enough of JSON's escaping to show any text safely in one line.
    return nlohmann::json(std::string(s)).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

// Holds the position in one stream, so Header must run once and before Frames.
class Parser {
  public:
    Parser(std::istream& in, const std::string& file) : in_(in), file_(file) {}

    // Reports line_ as it stands. Being noreturn, it lets Frames and the member lookup end in a
    // call to it without returning a value.
    [[noreturn]] void Fail(const std::string& reason,
                           RecordingError::Kind kind = RecordingError::Kind::Malformed) const {
        throw RecordingError(kind, file_, line_, reason);
    }

    // The next line, read a byte at a time up to its limit, so a file of one
    // endless line or of endless lines never fills the memory.
    bool Next(std::string& line) {
        line.clear();
        // line_ is 0 only until the header has been read, so the first line gets the large limit
        // and later ones the small one.
        const size_t limit = line_ == 0 ? kMaxRecordingHeaderBytes : kMaxRecordingLineBytes;
        // Reading the buffer directly leaves the stream's state flags alone; a stream without a
        // buffer reads as empty.
        std::streambuf* in = in_.rdbuf();
        bool any = false;
        for (;;) {
            int c = in ? in->sbumpc() : std::char_traits<char>::eof();
            if (c == std::char_traits<char>::eof()) break;
            any = true;
            if (++bytes_ > kMaxRecordingBytes) {
                // line_ counts finished lines, so it is raised here to name the line still being
                // read.
                line_ += 1;
                Fail("larger than " + std::to_string(kMaxRecordingBytes / (1024 * 1024)) + " MiB");
            }
            if (c == '\n') break;
            // A '\r' is counted before it is stripped: a frame line of 256 characters passes with
            // '\n' alone but is refused with "\r\n".
            if (line.size() >= limit) {
                line_ += 1;
                Fail("line longer than " + std::to_string(limit) + " bytes");
            }
            line.push_back(static_cast<char>(c));
        }
        // A last line without '\n' is still delivered; only a call that read no byte at all means
        // the end.
        if (!any) return false;
        ++line_;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }

    // Checks the members one by one and stops at the first that fails. The content version is
    // compared before the preferences, so a recording from other content is reported as such even
    // if its preferences would be refused too.
    RecordingHeader Header(std::optional<std::string_view> contentVersion) {
        std::string line;
        if (!Next(line)) {
            line_ = 1;
            Fail("empty file, expected the recording header");
        }
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(line);
        } catch (const nlohmann::json::parse_error& e) {
            // A syntax error carries a byte position. The handler below takes the library's other
            // exceptions, such as a number like 1e999 that no double can hold, and must come
            // second because it names the base class.
            Fail("the header is not valid JSON (at byte " + std::to_string(e.byte) + ")");
        } catch (const nlohmann::json::exception&) {
            Fail("the header is not valid JSON (a number out of range)");
        }
        if (!j.is_object()) Fail("the header is not a JSON object");
        for (const auto& [key, value] : j.items())
            if (key != "format" && key != "version" && key != "seed" && key != "content" && key != "prefs" &&
                key != "run")
                Fail("unknown header member " + Quoted(key));
        // Returns a reference into j, valid while j lives; the header takes copies of what it
        // needs.
        auto member = [&](const char* name) -> const nlohmann::json& {
            auto it = j.find(name);
            if (it == j.end()) Fail(std::string("the header has no \"") + name + "\"");
            return *it;
        };
        const auto& format = member("format");
        if (!format.is_string() || format.get<std::string>() != kFormat) Fail("not an input recording");
        const auto& version = member("version");
        if (!version.is_number_integer() || version.get<int64_t>() != kVersion)
            Fail("format version " + version.dump() + " is not supported (this game reads " +
                 std::to_string(kVersion) + ")");
        RecordingHeader h;
        const auto& seed = member("seed");
        // The JSON library stores 7 as unsigned, -7 as signed and 7.0 as a float, so only the
        // first form passes.
        if (!seed.is_number_unsigned()) Fail("\"seed\" is not an unsigned integer");
        h.seed = seed.get<uint64_t>();
        const auto& content = member("content");
        if (!content.is_string()) Fail("\"content\" is not a string");
        h.contentVersion = content.get<std::string>();
        if (contentVersion && h.contentVersion != *contentVersion)
            Fail("recorded with content version " + Quoted(h.contentVersion) +
                     ", but this game's content is " + Quoted(*contentVersion) +
                     "; the recording would not replay the same game",
                 RecordingError::Kind::ContentVersion);
        const auto& prefs = member("prefs");
        if (!prefs.is_object()) Fail("\"prefs\" is not an object");
        for (const auto& [key, value] : prefs.items()) {
            if (!value.is_number_integer()) Fail("preference " + Quoted(key) + " is not an integer");
            // Unsigned values are tested before the conversion to int64_t, which could wrap:
            // 18446744073709551615 would turn into -1 and pass the range check.
            bool tooBig = value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(INT32_MAX);
            int64_t v = tooBig ? 0 : value.get<int64_t>();
            if (tooBig || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                Fail("preference " + Quoted(key) + " is out of the 32-bit range");
            h.prefs[key] = static_cast<int32_t>(v);
        }
        // "run" may be absent, which leaves the map empty; WriteHeader omits it in the same case.
        if (auto it = j.find("run"); it != j.end()) {
            if (!it->is_object()) Fail("\"run\" is not an object");
            for (const auto& [key, value] : it->items()) {
                if (!value.is_string()) Fail("run choice " + Quoted(key) + " is not a string");
                h.run[key] = value.get<std::string>();
            }
        }
        return h;
    }

    // Returns only by way of the end line; running out of lines is an error.
    std::vector<InputFrame> Frames() {
        std::vector<InputFrame> frames;
        std::string line;
        while (Next(line)) {
            // Tested before the frame limit, so a recording of exactly kMaxRecordingFrames frames
            // can still end.
            if (line.starts_with("end")) {
                End(line, frames.size());
                return frames;
            }
            // The byte limit alone is not enough: "=" and its newline take two bytes but add a
            // whole frame, so 64 MiB could ask for over 33 million of them.
            if (frames.size() >= kMaxRecordingFrames)
                Fail("more than " + std::to_string(kMaxRecordingFrames) + " frames (" +
                     std::to_string(kMaxRecordingFrames / (60 * 60 * 60)) + " hours at 60 frames a second)");
            if (line == "=") {
                if (frames.empty()) Fail("\"=\" repeats the frame before it, but there is none");
                frames.push_back(frames.back());
                continue;
            }
            frames.push_back(Frame(line));
        }
        // Next does not count a line it could not read, so this names the place where the end line
        // was expected.
        ++line_;
        Fail("the recording ends without its end line (cut short?)");
    }

  private:
    float Value(std::string_view token, const char* axis) const {
        float v = 0;
        auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
        // The number must fill the whole token, so "1x" is refused. from_chars also accepts "nan"
        // and "inf", hence the isfinite test.
        if (ec != std::errc() || ptr != token.data() + token.size() || !std::isfinite(v))
            Fail(std::string("the ") + axis + " value " + Quoted(token) + " is not a number");
        if (v < -1 || v > 1)
            Fail(std::string("the ") + axis + " value " + Quoted(token) + " is outside -1..1");
        return v;
    }

    // "0.2 -0.5 V Z" splits into four tokens: the first two become the axis values, the rest set V
    // and Z. Keys may come in any order.
    InputFrame Frame(std::string_view line) const {
        if (line.empty()) Fail("empty line, expected a frame");
        std::vector<std::string> clicks;
        // Clicks are cut off before the split at spaces, because a widget name inside the JSON may
        // contain spaces itself.
        if (size_t at = line.find(" @"); at != std::string_view::npos) {
            clicks = Clicks(line.substr(at + 2));
            line = line.substr(0, at);
        }
        std::vector<std::string_view> tokens;
        size_t start = 0;
        while (true) {
            size_t space = line.find(' ', start);
            std::string_view token =
                line.substr(start, space == std::string_view::npos ? space : space - start);
            // Two spaces in a row, or one at either end of the line, produce an empty token.
            if (token.empty()) Fail("values must be separated by single spaces");
            tokens.push_back(token);
            if (space == std::string_view::npos) break;
            start = space + 1;
        }
        if (tokens.size() < 2) Fail("a frame needs the Left-Right and Up-Down values");
        InputFrame f;
        f.leftRight = Value(tokens[0], "Left-Right");
        f.upDown = Value(tokens[1], "Up-Down");
        for (size_t i = 2; i < tokens.size(); ++i) {
            std::optional<KeyCode> key = KeyFromName(tokens[i]);
            if (!key) Fail("unknown key " + Quoted(tokens[i]));
            if (f.keys.Has(*key)) Fail("key " + std::string(tokens[i]) + " is listed twice");
            f.keys.Set(*key);
        }
        f.clicks = std::move(clicks);
        return f;
    }

    // The clicked widgets of a frame: a JSON array of one or more names.
    std::vector<std::string> Clicks(std::string_view text) const {
        // With exceptions turned off, bad JSON comes back as a discarded value, so it can be
        // refused with the line number.
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_array() || j.empty())
            Fail("the clicks after \"@\" must be a JSON array of widget names");
        std::vector<std::string> names;
        for (const auto& e : j) {
            if (!e.is_string()) Fail("the clicks after \"@\" must be a JSON array of widget names");
            names.push_back(e.get<std::string>());
        }
        return names;
    }

    // For "end 4", rest is " 4" and n becomes 4, which must equal the frames read, "=" lines
    // included. A sign or a trailing space is refused.
    void End(std::string_view line, size_t count) {
        std::string_view rest = line.substr(3);
        uint64_t n = 0;
        if (rest.size() < 2 || rest[0] != ' ')
            Fail("malformed end line, expected \"end\" and the frame count");
        rest.remove_prefix(1);
        auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
        if (ec != std::errc() || ptr != rest.data() + rest.size())
            Fail("malformed end line, expected \"end\" and the frame count");
        if (n != count)
            Fail("the end line counts " + std::to_string(n) + " frames, but the file holds " +
                 std::to_string(count));
        std::string after;
        // Trailing empty lines still go through Next and count towards the file's size limit.
        while (Next(after))
            if (!after.empty()) Fail("text after the end line");
    }

    std::istream& in_;
    // A reference, so the name passed in must outlive the parser.
    const std::string& file_;
    int line_ = 0;
    size_t bytes_ = 0;
};

// Without a precision, to_chars writes the shortest text that from_chars reads back to the same
// float: 0.2f becomes "0.2". The buffer has ample room for that.
void AppendValue(std::string& out, float v) {
    char buf[32];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, ec == std::errc() ? ptr : buf);
}

}  // namespace

// The base class is initialised before the members, so Describe sees file and reason before they
// are moved from.
RecordingError::RecordingError(Kind kind, std::string file, int line, std::string reason)
    : std::runtime_error(Describe(file, line, reason)),
      kind_(kind),
      file_(std::move(file)),
      line_(line),
      reason_(std::move(reason)) {}

Recording ParseRecording(std::istream& in, const std::string& fileName,
                         std::optional<std::string_view> contentVersion) {
    Parser p(in, fileName);
    Recording r;
    r.header = p.Header(contentVersion);
    r.frames = p.Frames();
    return r;
}

Recording LoadRecording(const std::string& path, std::string_view contentVersion) {
    std::error_code ec;
    // Opening a directory as a stream can succeed on some platforms, and it would then look like
    // an empty file.
    if (std::filesystem::is_directory(path, ec))
        throw RecordingError(RecordingError::Kind::Io, path, 0, "cannot open: is a directory");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw RecordingError(RecordingError::Kind::Io, path, 0,
                             std::string("cannot open: ") + std::strerror(errno));
    // Refuses a large file before reading it. Where the size cannot be told, as with a pipe, the
    // error is ignored and the limit in Next applies.
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxRecordingBytes)
        throw RecordingError(RecordingError::Kind::Malformed, path, 0,
                             "larger than " + std::to_string(kMaxRecordingBytes / (1024 * 1024)) + " MiB");
    return ParseRecording(in, path, contentVersion);
}

// ---------------------------------------------------------------- recorder

InputRecorder::InputRecorder(const std::string& path, const RecordingHeader& header)
    : file_(path, std::ios::binary | std::ios::trunc), out_(&file_), name_(path) {
    if (!file_)
        throw RecordingError(RecordingError::Kind::Io, path, 0,
                             std::string("cannot create: ") + std::strerror(errno));
    WriteHeader(header);
}

// file_ stays closed here. The destructor calls Finish, so the stream must outlive the recorder
// unless Finish has already run.
InputRecorder::InputRecorder(std::ostream& out, const RecordingHeader& header, std::string name)
    : out_(&out), name_(std::move(name)) {
    WriteHeader(header);
}

InputRecorder::~InputRecorder() {
    Finish();
}

void InputRecorder::WriteHeader(const RecordingHeader& header) {
    // The ordered type keeps the members in the order they are set here.
    nlohmann::ordered_json j;
    j["format"] = kFormat;
    j["version"] = kVersion;
    j["seed"] = header.seed;
    j["content"] = header.contentVersion;
    j["prefs"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : header.prefs)
        j["prefs"][key] = value;
    if (!header.run.empty()) {
        j["run"] = nlohmann::ordered_json::object();
        for (const auto& [key, value] : header.run)
            j["run"][key] = value;
    }
    // Invalid UTF-8 in a key must not throw halfway through a run.
    *out_ << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    CheckStream();
}

// Holding Right for two frames after an idle one writes "0 0", "1 0 Right" and "=".
void InputRecorder::Write(const InputFrame& frame) {
    if (finished_) return;
    ++frames_;
    // The comparison includes clicks. On a repeat last_ already equals the frame and needs no
    // update.
    if (last_ && *last_ == frame) {
        *out_ << "=\n";
    } else {
        std::string line;
        AppendValue(line, frame.leftRight);
        line += ' ';
        AppendValue(line, frame.upDown);
        for (KeyCode k : AllKeyCodes())
            if (frame.keys.Has(k)) {
                line += ' ';
                line += KeyName(k);
            }
        if (!frame.clicks.empty())
            line +=
                " @" +
                nlohmann::json(frame.clicks).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        line += '\n';
        *out_ << line;
        last_ = frame;
    }
    CheckStream();
}

bool InputRecorder::Finish() {
    if (finished_) return !failed_;
    // Set before writing, so that a second call, or the destructor after an explicit Finish, adds
    // no second end line.
    finished_ = true;
    *out_ << "end " << frames_ << '\n';
    out_->flush();
    // Closing can be where a write error first shows, so the check comes after it. A caller's
    // stream is flushed but left open.
    if (out_ == &file_) file_.close();
    CheckStream();
    return !failed_;
}

void InputRecorder::CheckStream() {
    // failed_ latches, so a full disk logs one error and not one per frame.
    if (failed_ || !out_->fail()) return;
    failed_ = true;
    Log::Error("Input recording " + name_ + " could not be written");
}

// ---------------------------------------------------------------- replayer

InputFrame InputReplayer::Poll() {
    // next_ stops at the frame count, so further polls keep returning an empty frame.
    if (next_ >= recording_.frames.size()) return {};
    return recording_.frames[next_++];
}

}  // namespace ob
