/*
 * Writes a bank's cached clips to one binary file and reads them back. The layout is magic, tag,
 * rate and clip count, then per clip its role, channels, format, name, sample count and raw
 * samples; the load and save functions must agree on it field by field. Loading parses the whole
 * file into a local list, tries that list on a scratch bank, and only then touches the caller's
 * bank.
 */
#include "engine/audio/bank_file.h"

#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace ob {

namespace {

constexpr char kMagic[8] = {'O', 'B', 'B', 'A', 'N', 'K', '0', '1'};
// The longest text Reader accepts, for the tag and clip names alike.
constexpr uint32_t kMaxName = 256;

// Little-endian fields on the machines we build for; the file is a cache on
// the machine that wrote it, never shipped.
class Reader {
  public:
    // Keeps a reference, so the byte vector must outlive the reader.
    explicit Reader(const std::vector<char>& bytes) : bytes_(bytes) {}
    bool Raw(void* out, size_t n) {
        // Comparing with what is left avoids a sum that could wrap, and keeps at_ within the
        // buffer so Left() cannot underflow.
        if (n > Left()) return false;
        std::memcpy(out, bytes_.data() + at_, n);
        at_ += n;
        return true;
    }
    template <class T>
    bool Value(T& out) {
        return Raw(&out, sizeof out);
    }
    bool Text(std::string& out) {
        uint32_t n = 0;
        // A refused text may already have consumed its length field, so callers give up on the
        // file rather than read on.
        if (!Value(n) || n > kMaxName || n > Left()) return false;
        out.assign(bytes_.data() + at_, n);
        at_ += n;
        return true;
    }
    size_t Left() const { return bytes_.size() - at_; }

  private:
    const std::vector<char>& bytes_;
    size_t at_ = 0;
};

class Writer {
  public:
    void Raw(const void* p, size_t n) {
        bytes_.insert(bytes_.end(), static_cast<const char*>(p), static_cast<const char*>(p) + n);
    }
    // The field's width in the file is sizeof(T), which is why callers cast to fixed-width types
    // first.
    template <class T>
    void Value(T v) {
        Raw(&v, sizeof v);
    }
    void Text(std::string_view s) {
        Value(static_cast<uint32_t>(s.size()));
        Raw(s.data(), s.size());
    }
    const std::vector<char>& bytes() const { return bytes_; }

  private:
    std::vector<char> bytes_;
};

}  // namespace

std::optional<std::string> LoadBankFile(SoundBank& bank, const std::filesystem::path& file,
                                        std::string_view tag) {
    // Opened at the end so that tellg() gives the file's size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return "no file";
    const std::streamoff size = in.tellg();
    if (size < 0) return "unreadable";
    std::vector<char> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return "unreadable";
    Reader r(bytes);
    char magic[sizeof kMagic];
    std::string fileTag;
    int32_t rate = 0;
    uint32_t count = 0;
    if (!r.Raw(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0)
        return "not a sound bank file";
    if (!r.Text(fileTag) || !r.Value(rate) || !r.Value(count)) return "cut short";
    if (fileTag != tag) return "made for content \"" + fileTag + "\"";
    if (rate != bank.SampleRate()) return "made at " + std::to_string(rate) + " Hz";
    std::vector<std::pair<AudioRole, ClipPtr>> clips;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t role = 0, channels = 0, format = 0;
        std::string name;
        uint64_t samples = 0;
        if (!r.Value(role) || !r.Value(channels) || !r.Value(format) || !r.Text(name) || !r.Value(samples))
            return "cut short";
        // These codes mirror SaveBankFile: role 1 is music, format 0 is 16-bit and 1 is float.
        if (role > 1 || format > 1 || (channels != 1 && channels != 2)) return "a clip of an unknown kind";
        const size_t width = format == 0 ? sizeof(int16_t) : sizeof(float);
        // Dividing the remainder avoids overflow: 2^63 samples of 2 bytes would multiply to 0 and
        // pass. With 10 bytes left and a width of 4, at most 2 samples are accepted.
        if (samples > r.Left() / width) return "cut short";
        try {
            if (format == 0) {
                std::vector<int16_t> data(samples);
                // Cannot come up short, since the count was checked against the remaining bytes
                // above.
                r.Raw(data.data(), samples * width);
                clips.push_back({static_cast<AudioRole>(role),
                                 AudioClip::FromInt16(std::move(name), rate, channels, std::move(data))});
            } else {
                std::vector<float> data(samples);
                r.Raw(data.data(), samples * width);
                clips.push_back({static_cast<AudioRole>(role),
                                 AudioClip::FromFloat(std::move(name), rate, channels, std::move(data))});
            }
        } catch (const std::invalid_argument&) {
            // Rate and channels are already known to be valid, so only the whole-frame check can
            // throw, as for 3 samples in 2 channels.
            return "a clip that is not whole frames";
        }
    }
    if (r.Left() != 0) return "more after the last clip";
    // Only a file of clips the recipes make is used, and then all of it.
    SoundBank check(bank.Recipes(), bank.SampleRate());
    // The scratch bank has the same recipes, so it accepts what the real one will. A refusal
    // halfway through leaves the caller's bank untouched.
    for (auto& [role, clip] : clips)
        if (!check.Adopt(role, clip)) return "a clip the game does not make: \"" + clip->Name() + "\"";
    for (auto& [role, clip] : clips)
        bank.Adopt(role, std::move(clip));
    return std::nullopt;
}

bool SaveBankFile(const SoundBank& bank, const std::filesystem::path& file, std::string_view tag) {
    Writer w;
    w.Raw(kMagic, sizeof kMagic);
    w.Text(tag);
    w.Value(static_cast<int32_t>(bank.SampleRate()));
    // CachedClips sorts by role and name, so the clips are written in a fixed order.
    const auto clips = bank.CachedClips();
    w.Value(static_cast<uint32_t>(clips.size()));
    for (const auto& [role, clip] : clips) {
        const bool int16 = clip->Format() == SampleFormat::Int16;
        w.Value(static_cast<uint8_t>(role == AudioRole::Music ? 1 : 0));
        w.Value(static_cast<uint8_t>(clip->Channels()));
        w.Value(static_cast<uint8_t>(int16 ? 0 : 1));
        w.Text(clip->Name());
        if (int16) {
            w.Value(static_cast<uint64_t>(clip->Int16Samples().size()));
            w.Raw(clip->Int16Samples().data(), clip->Int16Samples().size_bytes());
        } else {
            w.Value(static_cast<uint64_t>(clip->FloatSamples().size()));
            w.Raw(clip->FloatSamples().data(), clip->FloatSamples().size_bytes());
        }
    }
    std::error_code ec;
    // An error here is not tested; if the directory is missing, opening the temporary file fails
    // below.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temporary = file;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(w.bytes().data(), static_cast<std::streamsize>(w.bytes().size()));
        // Writes are buffered, so a full disk may show only at the flush. The stream is closed
        // before the removal because some platforms refuse to delete an open file.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    // The stream's block has ended, so the file is closed by now. If the rename fails, only the
    // temporary file is removed.
    std::filesystem::rename(temporary, file, ec);
    if (!ec) return true;
    std::filesystem::remove(temporary, ec);
    return false;
}

}  // namespace ob
