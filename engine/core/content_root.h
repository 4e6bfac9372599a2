#pragma once
// Where content/ lives (OB_CONTENT_DIR by default, or set by --content), and
// reading its text and JSON files.

#include <filesystem>
#include <string>

#include "engine/core/content_error.h"
#include "engine/core/json_fwd.h"

namespace ob {

class Content {
  public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // Why `relative` may not be read from content/ (empty when it may): it must
    // be a relative path that stays inside the content folder, also through
    // symbolic links. Every read below checks it.
    static std::string Problem(const std::string& relative);
    // Reads content/<relative> as text; throws ContentError when it is missing
    // or its path leaves the content folder.
    static std::string ReadText(const std::string& relative);
    // Reads and parses content/<assetPath>.json.
    static Json ReadJson(const std::string& assetPath);
    static bool Exists(const std::string& assetPath);
};

}  // namespace ob
