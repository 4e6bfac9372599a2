#pragma once
// A sound bank's clips kept in one file, so a later run reads them back instead
// of synthesising them again (making the whole bank at full rate takes a few
// hundred milliseconds; reading it back a few).
//
// The file names a tag (the caller's content version) and the sample rate it was
// made at. LoadBankFile adds the file's clips to the bank only when the whole
// file reads back, names the same tag and rate and holds only clips the bank's
// recipes make; otherwise the bank is left as it was and the reason returned (the
// caller makes the bank and saves it again). SaveBankFile writes every clip the
// bank has cached to a temporary file beside `file` and renames it over the old
// one, so a reader never sees half a file.
//
// The file is outside input: every count and length is checked against what is
// left of the file before anything is allocated.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/sound_bank.h"

namespace ob {

// nullopt when the clips were added; else why the file was not used.
std::optional<std::string> LoadBankFile(SoundBank& bank, const std::filesystem::path& file,
                                        std::string_view tag);
// True when the file was written.
bool SaveBankFile(const SoundBank& bank, const std::filesystem::path& file, std::string_view tag);

}  // namespace ob
