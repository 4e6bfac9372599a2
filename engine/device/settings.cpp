#include "engine/device/settings.h"

#include <fstream>
#include <sstream>

#include "engine/core/json_reader.h"

namespace ob {

namespace {

Json ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path.string() + ": file not found");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJson(text.str(), path.string());
}

// A string setting, when the document has it. Values may be empty (a product
// without banners leaves their id empty), so the reader's non-empty String does
// not serve here.
void ReadString(JsonReader& reader, const Json& obj, std::string_view key, std::string& out) {
    const Json* j = JsonReader::Find(obj, key);
    if (!j) return;
    JsonReader::Scope at(reader, key);
    if (!j->is_string()) reader.Fail(std::string("expected a string, got ") + JsonTypeName(*j));
    out = j->get<std::string>();
}

void Apply(const std::filesystem::path& path, ProductSettings& s) {
    Json doc = ReadFile(path);
    JsonReader reader(path.string());
    reader.ExpectObject(doc, {"packageId", "sdkKey", "adUnits", "catalogueAddress", "privacyAddress",
                              "storePage", "developerPage"});
    ReadString(reader, doc, "packageId", s.packageId);
    ReadString(reader, doc, "sdkKey", s.sdkKey);
    if (const Json* units = JsonReader::Find(doc, "adUnits")) {
        JsonReader::Scope at(reader, "adUnits");
        reader.ExpectObject(*units, {"interstitial", "rewarded", "banner"});
        ReadString(reader, *units, "interstitial", s.adUnits.interstitial);
        ReadString(reader, *units, "rewarded", s.adUnits.rewarded);
        ReadString(reader, *units, "banner", s.adUnits.banner);
    }
    ReadString(reader, doc, "catalogueAddress", s.catalogueAddress);
    ReadString(reader, doc, "privacyAddress", s.privacyAddress);
    ReadString(reader, doc, "storePage", s.storePage);
    ReadString(reader, doc, "developerPage", s.developerPage);
}

}  // namespace

ProductSettings ProductSettings::Load(const std::filesystem::path& base,
                                      const std::filesystem::path& overrides) {
    ProductSettings s;
    Apply(base, s);
    if (!overrides.empty()) Apply(overrides, s);
    return s;
}

}  // namespace ob
