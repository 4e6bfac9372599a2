/*
 * Fills a sound bank from its file in the user's cache folder, makes whatever clips the file
 * lacked, and saves the bank again only when the file was unreadable or incomplete.
 */
#include "app/sound_cache.h"

#include <cstdlib>

#include "engine/audio/bank_file.h"
#include "engine/core/log.h"

namespace ob {

std::filesystem::path CacheFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "orangebrawl";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::filesystem::path(home) / ".cache" / "orangebrawl";
    return {};
}

std::filesystem::path SoundBankFile(const std::filesystem::path& folder, int sampleRate) {
    return folder / ("sounds-" + std::to_string(sampleRate) + ".bank");
}

bool FillSoundBank(SoundBank& bank, const std::filesystem::path& folder, const std::string& contentVersion) {
    if (folder.empty()) {
        bank.MakeAll();
        return false;
    }
    const std::filesystem::path file = SoundBankFile(folder, bank.SampleRate());
    const bool read = !LoadBankFile(bank, file, contentVersion);
    // What the file did not hold (all of it, or clips of recipes added since).
    const size_t before = bank.CachedCount();
    bank.MakeAll();
    // An unchanged count means MakeAll had nothing to add, so the file is complete and needs no
    // saving; one with 40 of 42 clips falls through, is rewritten and still counts as read.
    if (read && bank.CachedCount() == before) return true;
    if (!SaveBankFile(bank, file, contentVersion))
        Log::Warning("Cannot keep the sound bank in " + file.string() + "; the next start makes it again");
    return read;
}

}  // namespace ob
