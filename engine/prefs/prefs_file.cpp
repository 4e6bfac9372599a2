/*
 * Converts a map of integer preferences to checked text and back. EncodePrefs writes the header
 * and the entries, then an end line computed over both. DecodePrefs works from the outside in:
 * header, end line, checksum, and only then the entries, so the entry loop runs on text whose
 * checksum already matched. A failure at any step leaves the output map empty.
 */
#include "engine/prefs/prefs_file.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace ob {
namespace {

// The newline belongs to the header, so the prefix test in DecodePrefs also rejects a first line
// that merely starts alike, such as `orangebrawl-prefs 10`.
constexpr std::string_view kHeader = "orangebrawl-prefs 1\n";
constexpr std::string_view kEndWord = "end ";

// Entry i is what byte i leaves after eight shifts, low bit first. Entry 0x80, for example, is
// shifted down to 1 in seven steps, and the eighth gives 0xEDB88320.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

void AppendEscapedKey(std::string& out, std::string_view key) {
    for (unsigned char c : key) {
        if (c == '\\') {
            out += "\\\\";
        } else if (IsControl(c)) {
            // Room for the backslash, the `x`, two digits and the terminating zero. Control bytes
            // are at most 0x7f, so two digits are enough.
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool UnescapeKey(std::string_view text, std::string& key) {
    key.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (IsControl(static_cast<unsigned char>(c))) return false;  // always escaped when written
        if (c != '\\') {
            key.push_back(c);
            continue;
        }
        // A backslash that ends the text, or that starts an unknown or cut escape, matches neither
        // form and fails the whole key.
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            key.push_back('\\');
            i += 1;
        } else if (i + 3 < text.size() && text[i + 1] == 'x' && HexDigit(text[i + 2]) >= 0 &&
                   HexDigit(text[i + 3]) >= 0) {
            key.push_back(static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3])));
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

// The checksum is written as exactly eight lower-case hex digits, and read only so.
bool IsLowerHex8(std::string_view text) {
    if (text.size() != 8) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Parses the whole of `text` as a decimal number of type T (no sign but '-', no spaces).
template <typename T>
bool ParseWhole(std::string_view text, T& value, int base = 10) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // from_chars stops at the first character that does not fit, so without the pointer test `12x`
    // would read as 12. A number too large for T fails through `ec`.
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

uint32_t Crc32(std::string_view data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data)
        crc = kCrcTable[(crc ^ c) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string EncodePrefs(const PrefsMap& values) {
    std::string out(kHeader);
    for (const auto& [key, value] : values) {
        AppendEscapedKey(out, key);
        out.push_back(' ');
        out += std::to_string(value);
        out.push_back('\n');
    }
    char end[40];
    // The checksum is taken before the end line is appended, so it covers exactly the text that
    // DecodePrefs cuts out as `body`.
    std::snprintf(end, sizeof end, "end %zu %08x\n", values.size(), Crc32(out));
    out += end;
    return out;
}

bool DecodePrefs(std::string_view text, PrefsMap& out, std::string& error) {
    out.clear();
    auto fail = [&](std::string reason) {
        out.clear();
        error = std::move(reason);
        return false;
    };
    if (text.substr(0, kHeader.size()) != kHeader) return fail("not a preferences file (bad first line)");
    if (text.empty() || text.back() != '\n') return fail("cut short (no end line)");

    // The end line is the last line of the file.
    size_t endStart = text.rfind('\n', text.size() - 2);
    // A file of just the header has no earlier newline, so the start becomes 0 and the next test
    // rejects it.
    endStart = endStart == std::string_view::npos ? 0 : endStart + 1;
    if (endStart < kHeader.size()) return fail("cut short (no end line)");
    std::string_view endLine = text.substr(endStart, text.size() - 1 - endStart);
    if (endLine.substr(0, kEndWord.size()) != kEndWord) return fail("cut short (no end line)");
    std::string_view endFields = endLine.substr(kEndWord.size());
    size_t space = endFields.find(' ');
    size_t count = 0;
    uint32_t crc = 0;
    if (space == std::string_view::npos || !IsLowerHex8(endFields.substr(space + 1)) ||
        !ParseWhole(endFields.substr(0, space), count) || !ParseWhole(endFields.substr(space + 1), crc, 16))
        return fail("damaged end line");
    std::string_view body = text.substr(0, endStart);
    if (Crc32(body) != crc) return fail("checksum mismatch");

    std::string key;
    size_t pos = kHeader.size();
    for (int lineNo = 2; pos < body.size(); ++lineNo) {
        size_t eol = body.find('\n', pos);  // the body ends with '\n', so one is always found
        std::string_view line = body.substr(pos, eol - pos);
        pos = eol + 1;
        // Splitting at the last space lets `my key 5` give the key `my key` and the value 5.
        size_t sep = line.rfind(' ');
        int32_t value = 0;
        if (sep == std::string_view::npos || !ParseWhole(line.substr(sep + 1), value) ||
            !UnescapeKey(line.substr(0, sep), key))
            return fail("unreadable entry on line " + std::to_string(lineNo));
        // Two different spellings can unescape to one key (`A` and `\x41`), so duplicates are
        // checked on the unescaped form.
        if (!out.emplace(key, value).second)
            return fail("key written twice on line " + std::to_string(lineNo));
    }
    if (out.size() != count) return fail("entry count mismatch");
    return true;
}

}  // namespace ob
