#pragma once
// Stores a downloaded file in a folder without ever leaving a half-written one
// under its real name: the bytes go to NAME.part, are synced, and only then
// renamed over NAME (and the folder synced), so a crash or a full disk leaves
// the earlier file or none.
//
//   SaveFileInFolder(prefs.Folder(), "Icon0.png", bytes, &why);
//
// `name` must be a plain file name (letters, digits, '_', '-' and '.', not
// starting with '.'): nothing is ever written outside `folder`. The folder is
// created when missing. Returns false, with the reason in `why`, when the name
// is refused or a step fails; the .part file is then removed.

#include <filesystem>
#include <string>
#include <string_view>

namespace ob {

bool IsPlainFileName(std::string_view name);

bool SaveFileInFolder(const std::filesystem::path& folder, std::string_view name, std::string_view bytes,
                      std::string* why = nullptr);

}  // namespace ob
