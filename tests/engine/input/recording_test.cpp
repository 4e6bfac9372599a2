// Recording the combined input of every frame and playing it back.

#include "engine/input/recording.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "input_fixture.h"

namespace ob::test {
namespace {

const RecordingHeader kHeader{
    18446744073709551615ull,
    {{"Dj", 1}, {"Mu", 0}, {"3.ChHUC", -2147483647 - 1}, {"key with \"quotes\" and 空格", 7}},
    "content 1.4",
    {{"scene", "Street01"}, {"level", "4"}}};

// A run's worth of varied input: values that must survive the text exactly,
// key combinations, and stretches of repeated frames.
std::vector<InputFrame> SomeFrames() {
    std::vector<InputFrame> frames;
    const float values[] = {0, 0.2f, -0.2f, 1.0f / 3.0f, -1, 1, 0.19999999f, 1e-7f};
    std::mt19937 rng(11);
    for (int i = 0; i < 120; ++i) {
        InputFrame f;
        if (i % 10 < 6) {  // six frames in ten change, four repeat
            f.leftRight = values[rng() % std::size(values)];
            f.upDown = values[rng() % std::size(values)];
            for (KeyCode k :
                 {KeyCode::Left, KeyCode::Right, KeyCode::Z, KeyCode::V, KeyCode::Space, KeyCode::Escape})
                if (rng() % 3 == 0) f.keys.Set(k);
            // Now and then a click or two on the interface, names with spaces and quotes too.
            if (i % 7 == 0) f.clicks = {"ResumeBtn"};
            if (i % 11 == 0) f.clicks = {"Next Level", "say \"hi\" @[x]"};
        } else {
            f = frames.back();
        }
        frames.push_back(f);
    }
    return frames;
}

std::string Text(const RecordingHeader& header, const std::vector<InputFrame>& frames) {
    std::ostringstream out;
    InputRecorder r(out, header);
    for (const InputFrame& f : frames)
        r.Write(f);
    EXPECT_TRUE(r.Finish());
    return out.str();
}

Recording Parse(const std::string& text, std::optional<std::string_view> version = std::nullopt) {
    std::istringstream in(text);
    return ParseRecording(in, "run.obinput", version);
}

using InputReplay = InputWorld;

// [Input][Replay] A run recorded from the combined input of every frame replays
// into a fresh world frame for frame: same axes, same held keys, so the same
// presses and releases; the header comes back as written.
TEST_F(InputReplay, RecordingReplaysToTheSamePerFrameInput) {
    std::ostringstream out;
    std::vector<InputFrame> seen;
    {
        InputRecorder recorder(out, kHeader);
        input.SetFrameObserver([&](const InputFrame& f) {
            recorder.Write(f);
            seen.push_back(f);
        });
        ScriptedInput second;  // two sources: the recording holds their combination
        input.AddSource(&second);
        for (const InputFrame& f : SomeFrames()) {
            script.Queue(f);
            InputFrame other;
            other.upDown = f.upDown * 0.5f;
            other.keys.Set(KeyCode::P, f.keys.Has(KeyCode::Z));
            second.Queue(other);
        }
        Step(static_cast<int>(SomeFrames().size()));
        input.SetFrameObserver(nullptr);
        input.RemoveSource(&second);
        EXPECT_EQ(recorder.frames(), static_cast<int64_t>(seen.size()));
    }  // the recorder finishes the file here

    Recording rec = Parse(out.str(), "content 1.4");
    EXPECT_EQ(rec.header, kHeader);
    ASSERT_EQ(rec.frames.size(), seen.size());

    World again;
    InputSystem replayInput(again);
    InputReplayer replayer(std::move(rec));
    replayInput.AddSource(&replayer);
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        again.RunFrame(kFrame);
        EXPECT_EQ(replayInput.current(), seen[i]);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Z),
                  seen[i].keys.Has(KeyCode::Z) && (i == 0 || !seen[i - 1].keys.Has(KeyCode::Z)));
    }
    EXPECT_TRUE(replayer.finished());
    again.RunFrame(kFrame);  // past the end nothing is held
    EXPECT_EQ(replayInput.current(), InputFrame{});
    replayInput.RemoveSource(&replayer);
}

// [Input][Replay] The file is compact: a repeated frame is one "=" line, values
// are written in their shortest exact form, and it ends with the frame count.
TEST(InputRecordingFormat, RepeatsAreOneCharacterAndTheEndCountsFrames) {
    InputFrame walk;
    walk.leftRight = 0.2f;
    walk.keys.Set(KeyCode::Right);
    walk.keys.Set(KeyCode::Z);
    std::string text = Text({7, {}, "v", {}}, {InputFrame{}, walk, walk, walk});
    EXPECT_EQ(text,
              "{\"format\":\"orangebrawl-input\",\"version\":1,\"seed\":7,\"content\":\"v\",\"prefs\":{}}\n"
              "0 0\n"
              "0.2 0 Z Right\n"
              "=\n"
              "=\n"
              "end 4\n");
}

// [Input][Replay] A recording made with another content version is refused with
// an error that names the file and both versions; read without a version check
// (tools) it loads.
TEST(InputRecordingFormat, AnotherContentVersionIsRefused) {
    std::string text = Text(kHeader, SomeFrames());
    try {
        Parse(text, "content 1.5");
        FAIL() << "loaded";
    } catch (const RecordingError& e) {
        EXPECT_EQ(e.kind(), RecordingError::Kind::ContentVersion);
        EXPECT_EQ(e.line(), 1);
        EXPECT_EQ(std::string(e.what()),
                  "run.obinput:1: recorded with content version \"content 1.4\", but this game's content is "
                  "\"content 1.5\"; the recording would not replay the same game");
    }
    EXPECT_EQ(Parse(text).frames.size(), SomeFrames().size());
}

// [Input][Replay] Malformed recordings are rejected with the line and the reason.
TEST(InputRecordingFormat, MalformedFilesNameTheLineAndReason) {
    const std::string head =
        "{\"format\":\"orangebrawl-input\",\"version\":1,\"seed\":7,\"content\":\"v\",\"prefs\":{}}\n";
    auto header = [](const std::string& members) {
        return "{\"format\":\"orangebrawl-input\",\"version\":1,\"seed\":7,\"content\":\"v\"" + members +
               "}\n";
    };
    struct Case {
        std::string text;
        int line;
        std::string reason;  // a part of it
    };
    const Case cases[] = {
        {"", 1, "empty file"},
        {"garbage\n0 0\nend 1\n", 1, "not valid JSON"},
        {"[1,2]\n", 1, "not a JSON object"},
        {"{\"format\":\"orangebrawl-input\",\"version\":1e999}\n", 1,
         "not valid JSON (a number out of range)"},
        {"{\"format\":\"save\",\"version\":1,\"seed\":7,\"content\":\"v\",\"prefs\":{}}\n", 1,
         "not an input recording"},
        {"{\"format\":\"orangebrawl-input\",\"version\":2,\"seed\":7,\"content\":\"v\",\"prefs\":{}}\n", 1,
         "format version 2 is not supported"},
        {"{\"format\":\"orangebrawl-input\",\"version\":1,\"seed\":-7,\"content\":\"v\",\"prefs\":{}}\n", 1,
         "\"seed\" is not an unsigned integer"},
        {header(""), 1, "has no \"prefs\""},
        {header(",\"prefs\":{},\"frames\":3"), 1, "unknown header member \"frames\""},
        {header(",\"prefs\":{\"Dj\":1.5}"), 1, "preference \"Dj\" is not an integer"},
        {header(",\"prefs\":{\"Dj\":3000000000}"), 1, "out of the 32-bit range"},
        {head + "0.5\nend 1\n", 2, "needs the Left-Right and Up-Down values"},
        {head + "0 0\n0.5 x\nend 2\n", 3, "Up-Down value \"x\" is not a number"},
        {head + "nan 0\nend 1\n", 2, "Left-Right value \"nan\" is not a number"},
        {head + "1.5 0\nend 1\n", 2, "outside -1..1"},
        {head + "0 0 Q1\nend 1\n", 2, "unknown key \"Q1\""},
        {head + "0 0 Z Z\nend 1\n", 2, "key Z is listed twice"},
        {head + "0  0\nend 1\n", 2, "single spaces"},
        {head + "=\nend 1\n", 2, "there is none"},
        {head + "0 0 Z @[]\nend 1\n", 2, "a JSON array of widget names"},
        {head + "0 0 @[\"A\", 3]\nend 1\n", 2, "a JSON array of widget names"},
        {head + "0 0 @{\"a\":1}\nend 1\n", 2, "a JSON array of widget names"},
        {head + "0 0\n\nend 2\n", 3, "empty line"},
        {head + "0 0\n0 0\nend 3\n", 4, "counts 3 frames, but the file holds 2"},
        {head + "0 0\nend one\n", 3, "malformed end line"},
        {head + "0 0\nend 1\n0 0\n", 4, "text after the end line"},
        {head + "0 0\n0 0\n", 4, "ends without its end line"},
        {head, 2, "ends without its end line"},
        {"{" + std::string(kMaxRecordingHeaderBytes, ' ') + "}\n", 1, "line longer than 1048576 bytes"},
        {head + "0 0" + std::string(300, ' ') + "\nend 1\n", 2, "line longer than 256 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Parse(c.text);
            ADD_FAILURE() << "loaded";
        } catch (const RecordingError& e) {
            EXPECT_EQ(e.kind(), RecordingError::Kind::Malformed);
            EXPECT_EQ(e.line(), c.line);
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
            EXPECT_EQ(std::string(e.what()), "run.obinput:" + std::to_string(c.line) + ": " + e.reason());
        }
    }
    // Windows line ends and trailing empty lines are fine.
    EXPECT_EQ(Parse(head + "0 0 Z\r\nend 1\r\n\n\n").frames.size(), 1u);
}

// [Input][Replay] A recording cut short anywhere, or garbage bytes, is an error
// naming a line, never a crash or a shorter replay.
TEST(InputRecordingFormat, TruncatedOrGarbageFilesAreRejected) {
    const std::string text = Text(kHeader, SomeFrames());
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    for (size_t cut = 0; cut + 1 < text.size(); ++cut) {
        SCOPED_TRACE(cut);
        try {
            Parse(text.substr(0, cut));
            ADD_FAILURE() << "loaded";
        } catch (const RecordingError& e) {
            EXPECT_GE(e.line(), 1);
            EXPECT_LE(e.line(), lines + 1);
        }
    }
    std::mt19937 rng(5);
    for (int i = 0; i < 200; ++i) {
        std::string junk(rng() % 400, '\0');
        for (char& ch : junk)
            ch = static_cast<char>(rng() % 4 == 0 ? '\n' : rng() % 256);
        // Half the samples keep a valid header so the frame parser gets garbage too.
        if (i % 2) junk = text.substr(0, text.find('\n') + 1) + junk;
        SCOPED_TRACE(i);
        EXPECT_THROW(Parse(junk), RecordingError);
    }
}

// [Input][Replay] Files: a recording written to disk loads back; a missing file
// and an unwritable path are I/O errors naming the path.
TEST(InputRecordingFiles, WriteLoadAndIoErrors) {
    auto dir = std::filesystem::temp_directory_path() / ("ob_input_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "run.obinput").string();
    {
        InputRecorder r(path, kHeader);
        for (const InputFrame& f : SomeFrames())
            r.Write(f);
    }
    Recording rec = LoadRecording(path, "content 1.4");
    EXPECT_EQ(rec.frames, SomeFrames());

    const std::string missing = (dir / "none.obinput").string();
    try {
        LoadRecording(missing, "content 1.4");
        FAIL() << "loaded";
    } catch (const RecordingError& e) {
        EXPECT_EQ(e.kind(), RecordingError::Kind::Io);
        EXPECT_EQ(e.file(), missing);
        EXPECT_EQ(e.line(), 0);
    }
    try {
        InputRecorder r((dir / "no" / "such" / "dir.obinput").string(), kHeader);
        FAIL() << "created";
    } catch (const RecordingError& e) {
        EXPECT_EQ(e.kind(), RecordingError::Kind::Io);
    }
    std::filesystem::remove_all(dir);
}

// [Input][Replay] A recording beyond the limits is refused as it is read, never
// held in memory whole (a 200 MB file used to take 6.3 GB).
TEST(InputRecordingFormat, RecordingsBeyondTheLimitsAreRefused) {
    const std::string head =
        "{\"format\":\"orangebrawl-input\",\"version\":1,\"seed\":7,\"content\":\"v\",\"prefs\":{}}\n";
    std::string many = head + "0 0\n";
    for (size_t i = 1; i <= kMaxRecordingFrames; ++i)
        many += "=\n";
    many += "end " + std::to_string(kMaxRecordingFrames + 1) + "\n";
    try {
        Parse(many);
        ADD_FAILURE() << "loaded";
    } catch (const RecordingError& e) {
        EXPECT_NE(e.reason().find("more than 1728000 frames (8 hours"), std::string::npos) << e.reason();
    }

    auto dir = std::filesystem::temp_directory_path() / ("ob_input_big_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto big = dir / "big.obinput";
    std::ofstream(big) << head;
    std::filesystem::resize_file(big, kMaxRecordingBytes + 1);  // sparse: no disk used
    try {
        LoadRecording(big.string(), "v");
        ADD_FAILURE() << "loaded";
    } catch (const RecordingError& e) {
        EXPECT_EQ(e.reason(), "larger than 64 MiB");
    }
    // A stream with no size to look at is read a bounded line at a time.
    std::ifstream stream(big, std::ios::binary);
    std::filesystem::resize_file(big, kMaxRecordingBytes + 1);
    try {
        ParseRecording(stream, "pipe");
        ADD_FAILURE() << "loaded";
    } catch (const RecordingError& e) {
        EXPECT_NE(e.reason().find("line longer than"), std::string::npos) << e.reason();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ob::test
