// The input recording parser on any bytes: it never crashes and refuses what it
// cannot read with a RecordingError; what it accepts writes back and reads back
// as the same recording.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/input/recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ob::Recording recording;
    try {
        recording = ob::ParseRecording(in, "fuzz");
    } catch (const ob::RecordingError&) {
        return 0;
    }
    std::ostringstream out;
    {
        ob::InputRecorder recorder(out, recording.header, "fuzz");
        for (const ob::InputFrame& frame : recording.frames)
            recorder.Write(frame);
    }
    std::istringstream again(out.str());
    ob::Recording reread = ob::ParseRecording(again, "fuzz again");
    if (!(reread.frames == recording.frames) || !(reread.header.seed == recording.header.seed)) std::abort();
    return 0;
}
