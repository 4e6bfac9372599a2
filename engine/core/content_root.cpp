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

std::string Content::ReadText(const std::string& relative) {
    if (relative.find("..") != std::string::npos)
        throw ContentError(relative + ": paths may not leave content/");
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
    if (assetPath.find("..") != std::string::npos) return false;
    return std::filesystem::exists(Root() / (assetPath + ".json"));
}

}  // namespace ob
