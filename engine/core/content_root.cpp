/*
 * Finds and reads files below one content folder, whose path is a single static that SetRoot
 * replaces. Reads and existence checks pass through Problem first, so a path is judged before the
 * file itself is opened or looked up. ReadJson adds the extension and builds on ReadText.
 */
#include "engine/core/content_root.h"

#include <fstream>
#include <sstream>

#include "engine/core/json_reader.h"

namespace ob {

namespace {
std::filesystem::path& RootRef() {
    static std::filesystem::path root = OB_CONTENT_DIR;
    return root;
}
}  // namespace

void Content::SetRoot(std::filesystem::path root) {
    RootRef() = std::move(root);
}
const std::filesystem::path& Content::Root() {
    return RootRef();
}

std::string Content::Problem(const std::string& relative) {
    namespace fs = std::filesystem;
    if (relative.empty()) return "an empty path";
    if (relative.find('\0') != std::string::npos) return "a path with a NUL byte";
    const fs::path rel(relative);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory())
        return "an absolute path; content paths are relative to content/";
    // Refuses ".." wherever it stands, even in "a/../b", which would end up inside.
    for (const fs::path& part : rel)
        if (part == "..") return "a path that leaves content/ (\"..\")";
    // Symbolic links inside the folder may not lead out of it either.
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(Root(), ec);
    const fs::path full = fs::weakly_canonical(Root() / rel, ec);
    if (ec) return {};  // not there: reading it says so
    auto r = root.begin(), f = full.begin();
    // Compares whole path parts, not text: with root /x/content, the target /x/content2/a fails at
    // "content2", where a plain text prefix would match.
    for (; r != root.end(); ++r, ++f)
        if (f == full.end() || *r != *f) return "a path that leads out of content/";
    return {};
}

std::string Content::ReadText(const std::string& relative) {
    if (std::string problem = Problem(relative); !problem.empty())
        throw ContentError(relative + ": " + problem);
    std::ifstream in(Root() / relative, std::ios::binary);
    if (!in) throw ContentError(relative + ": file not found in " + Root().string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

Json Content::ReadJson(const std::string& assetPath) {
    std::string file = assetPath + ".json";
    return ParseJson(ReadText(file), file);
}

bool Content::Exists(const std::string& assetPath) {
    // A refused path counts as absent here, where ReadText would throw.
    if (!Problem(assetPath + ".json").empty()) return false;
    return std::filesystem::exists(Root() / (assetPath + ".json"));
}

}  // namespace ob
