#pragma once
// The text form of the preferences file. One entry a line, sorted by key, then an
// end line that carries the entry count and a CRC-32 of everything before it:
//
//   orangebrawl-prefs 1
//   CH3 1
//   CityLVLn 12
//   OC 250
//   end 3 5d41a0c2
//
// The value is the last space-separated word of a line, so a key may hold spaces.
// Inside a key, `\` is written `\\`, and a control byte (below 0x20, or 0x7f) is
// written `\xHH`; every other byte, UTF-8 included, is written as it is. A file
// that was cut short or damaged fails the end-line check and is rejected whole.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace ob {

using PrefsMap = std::map<std::string, int32_t, std::less<>>;

std::string EncodePrefs(const PrefsMap& values);

// Fills `out` (cleared first) from `text`. On a damaged text it returns false,
// leaves `out` empty and says what is wrong in `error`.
bool DecodePrefs(std::string_view text, PrefsMap& out, std::string& error);

// CRC-32 (IEEE 802.3, as in zlib) of `data`.
uint32_t Crc32(std::string_view data);

}  // namespace ob
