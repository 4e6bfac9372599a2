#pragma once
// The sound bank of a run that is heard, filled before play: read back from the
// user's cache folder when a start before this one left it there for the same
// content version and sample rate, else made now (on worker threads) and kept
// there for the next start. Reading it back takes a few milliseconds where
// making it takes a few hundred, and either way no clip is made mid-play.

#include <filesystem>
#include <string>

#include "engine/audio/sound_bank.h"

namespace ob {

// $XDG_CACHE_HOME/orangebrawl, or ~/.cache/orangebrawl; empty when neither is
// known (nothing is cached then).
std::filesystem::path CacheFolder();
// The bank's file in a cache folder: sounds-<rate>.bank.
std::filesystem::path SoundBankFile(const std::filesystem::path& folder, int sampleRate);

// Fills `bank` from SoundBankFile(folder, rate) or makes and saves it. A file
// that cannot be used (another content version, broken) is made again and
// replaced, one that lacks clips gets them made and is saved again; a folder
// that cannot be written only costs the next start the making. Returns true
// when the file was read.
bool FillSoundBank(SoundBank& bank, const std::filesystem::path& folder, const std::string& contentVersion);

}  // namespace ob
