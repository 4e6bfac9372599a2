#pragma once
// RIFF/WAVE output: 16-bit PCM files of clips (the sound bank tool, the SDL
// music stream) and a streaming writer for long recordings (the headless
// listening mixdown).

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/output_file.h"

namespace ob {

// The whole file of a clip as 16-bit PCM at the clip's own rate and channels
// (float samples are clamped to -1..1 and rounded).
std::vector<uint8_t> EncodeWav(const AudioClip& clip);
// Writes EncodeWav(clip) to a file; false (and nothing half-written left under
// that name) when it cannot be written.
bool WriteWavFile(const AudioClip& clip, const std::string& path);

// Writes 16-bit PCM frames as they come and completes the header on Close (or
// destruction). Frames are written under a temporary name that becomes `path`
// only when the file is complete (ReplacingFile: only a regular file or nothing
// is replaced).
class WavFileWriter {
  public:
    WavFileWriter() = default;
    ~WavFileWriter();
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    bool Open(const std::string& path, int sampleRate, int channels);
    bool IsOpen() const { return out_.IsOpen(); }
    // Interleaved float samples, clamped to -1..1.
    bool Write(std::span<const float> samples);
    // Completes the file; false when any write failed (the file is then removed).
    bool Close();
    int64_t FramesWritten() const { return frames_; }
    // Why Open or Close failed.
    const std::string& error() const { return error_; }

  private:
    ReplacingFile out_;
    std::string error_;
    int channels_ = 0;
    int rate_ = 0;
    int64_t frames_ = 0;
    bool failed_ = false;
};

}  // namespace ob
