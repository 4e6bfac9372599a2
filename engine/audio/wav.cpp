/*
 * Turns audio samples into 16-bit PCM WAV bytes, either a whole clip in memory or a file grown
 * block by block. Both ways share one 44-byte header builder and one float conversion, and numbers
 * go out low byte first whatever the machine. The streaming writer runs Open, then Write as often
 * as needed, then Close; its header goes out first with a zero data size and is rewritten once the
 * frame count is known. A failed write is remembered, and Close then abandons the file.
 */
#include "engine/audio/wav.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace ob {
namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

std::vector<uint8_t> Header(int sampleRate, int channels, uint64_t dataBytes) {
    std::vector<uint8_t> h;
    h.reserve(44);
    // Caps the size so that 36 + data still fits in 32 bits: 5,000,000,000 bytes are recorded as
    // 4294967259, and the RIFF size becomes 4294967295.
    uint32_t data = static_cast<uint32_t>(std::min<uint64_t>(dataBytes, 0xffffffffu - 36));
    PutTag(h, "RIFF");
    Put32(h, 36 + data);
    PutTag(h, "WAVE");
    PutTag(h, "fmt ");
    Put32(h, 16);
    Put16(h, 1);  // PCM
    Put16(h, static_cast<uint16_t>(channels));
    Put32(h, static_cast<uint32_t>(sampleRate));
    Put32(h, static_cast<uint32_t>(sampleRate * channels * 2));
    Put16(h, static_cast<uint16_t>(channels * 2));
    Put16(h, 16);
    PutTag(h, "data");
    Put32(h, data);
    return h;
}

int16_t ToPcm(float v) {
    // Clamping comes first, since a louder sample would not fit in int16_t. Full scale maps to
    // 32767 and -32767, and 0.5 gives 16383.5, rounded to 16384.
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
    uint64_t samples = static_cast<uint64_t>(clip.FrameCount()) * static_cast<uint64_t>(clip.Channels());
    std::vector<uint8_t> out = Header(clip.SampleRate(), clip.Channels(), samples * 2);
    out.reserve(out.size() + samples * 2);
    if (clip.Format() == SampleFormat::Int16) {
        for (int16_t s : clip.Int16Samples())
            Put16(out, static_cast<uint16_t>(s));
    } else {
        for (float s : clip.FloatSamples())
            Put16(out, static_cast<uint16_t>(ToPcm(s)));
    }
    return out;
}

bool WriteWavFile(const AudioClip& clip, const std::string& path) {
    std::vector<uint8_t> bytes = EncodeWav(clip);
    ReplacingFile out;
    if (!out.Open(path)) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), out.stream()) != bytes.size()) return false;
    return out.Commit();
}

WavFileWriter::~WavFileWriter() {
    Close();
}

bool WavFileWriter::Open(const std::string& path, int sampleRate, int channels) {
    // Finishes a recording still open before the members are reused; the error text is cleared
    // after it, so only this Open's failure shows.
    Close();
    error_.clear();
    if (sampleRate <= 0 || (channels != 1 && channels != 2)) {
        error_ = path + ": unsupported sample rate or channel count";
        return false;
    }
    if (!out_.Open(path)) {
        error_ = out_.error();
        return false;
    }
    channels_ = channels;
    rate_ = sampleRate;
    frames_ = 0;
    // A placeholder header; Close writes the real sizes.
    std::vector<uint8_t> h = Header(sampleRate, channels, 0);
    failed_ = std::fwrite(h.data(), 1, h.size(), out_.stream()) != h.size();
    return !failed_;
}

bool WavFileWriter::Write(std::span<const float> samples) {
    if (!out_.IsOpen() || failed_) return false;
    std::vector<uint8_t> bytes;
    bytes.reserve(samples.size() * 2);
    for (float s : samples)
        Put16(bytes, static_cast<uint16_t>(ToPcm(s)));
    if (std::fwrite(bytes.data(), 1, bytes.size(), out_.stream()) != bytes.size()) failed_ = true;
    // Counts frames, not samples: 960 stereo samples add 480. Pass whole frames, as a leftover
    // sample is written but not counted.
    frames_ += static_cast<int64_t>(samples.size() / static_cast<size_t>(channels_));
    return !failed_;
}

bool WavFileWriter::Close() {
    if (!out_.IsOpen()) return false;
    uint64_t dataBytes = static_cast<uint64_t>(frames_) * static_cast<uint64_t>(channels_) * 2;
    bool ok = !failed_;
    if (ok) {
        std::vector<uint8_t> h = Header(rate_, channels_, dataBytes);
        std::FILE* f = out_.stream();
        // The new header has the placeholder's length, so it overwrites just those bytes and
        // leaves the samples after it untouched.
        ok = std::fseek(f, 0, SEEK_SET) == 0 && std::fwrite(h.data(), 1, h.size(), f) == h.size();
    }
    if (!ok) {
        error_ = out_.target() + ": cannot write: " + std::strerror(errno ? errno : EIO);
        out_.Abandon();
        return false;
    }
    if (!out_.Commit()) {
        error_ = out_.error();
        return false;
    }
    return true;
}

}  // namespace ob
