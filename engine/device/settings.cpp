/*
 * Builds the product settings by laying JSON files over one another. Load starts from the defaults
 * in the structs and passes the same ProductSettings to Apply for the base file and then for the
 * overrides. Apply checks the shape of the document and hands each field to ReadString or
 * ReadNumber, which write only when their key is present, and that is what makes the layering
 * work.
 */
#include "engine/device/settings.h"

#include <fstream>
#include <sstream>

#include "engine/core/json_reader.h"
#include "engine/core/trace.h"

namespace ob {

namespace {

// Reads the whole file before parsing. The path goes along to the parser so that its errors can
// name the file.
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
    // An absent key leaves out as it was, with its default or the value from the base file. An
    // empty string that is present does replace it.
    const Json* j = JsonReader::Find(obj, key);
    if (!j) return;
    // Lives until the function returns, so a failure below is reported under this key.
    JsonReader::Scope at(reader, key);
    if (!j->is_string()) reader.Fail(std::string("expected a string, got ") + JsonTypeName(*j));
    out = j->get<std::string>();
}

// A number setting within [lo, hi], when the document has it.
void ReadNumber(JsonReader& reader, const Json& obj, std::string_view key, double lo, double hi,
                double& out) {
    const Json* j = JsonReader::Find(obj, key);
    if (!j) return;
    JsonReader::Scope at(reader, key);
    if (!j->is_number()) reader.Fail(std::string("expected a number, got ") + JsonTypeName(*j));
    const double v = j->get<double>();
    // Both bounds are inclusive: with 0 to 1, the values 0 and 1 pass and 1.5 fails. The negated
    // form also rejects NaN, since every comparison with NaN is false.
    if (!(v >= lo && v <= hi))
        reader.Fail("expected a number from " + FormatNumber(lo) + " to " + FormatNumber(hi));
    out = v;
}

// Fields are written as they are read, so a failure halfway leaves s partly updated. Load keeps s
// local, and its caller gets either complete settings or the exception.
void Apply(const std::filesystem::path& path, ProductSettings& s) {
    Json doc = ReadFile(path);
    JsonReader reader(path.string());
    reader.ExpectObject(doc, {"packageId", "sdkKey", "adUnits", "catalogueAddress", "privacyAddress",
                              "storePage", "developerPage", "houseAds"});
    ReadString(reader, doc, "packageId", s.packageId);
    ReadString(reader, doc, "sdkKey", s.sdkKey);
    // Nested objects merge field by field too: an override holding only "banner" here keeps the
    // four other ids from the base file.
    if (const Json* units = JsonReader::Find(doc, "adUnits")) {
        JsonReader::Scope at(reader, "adUnits");
        reader.ExpectObject(*units,
                            {"interstitial", "rewarded", "banner", "bannerTopLeft", "bannerTopRight"});
        ReadString(reader, *units, "interstitial", s.adUnits.interstitial);
        ReadString(reader, *units, "rewarded", s.adUnits.rewarded);
        ReadString(reader, *units, "banner", s.adUnits.banner);
        ReadString(reader, *units, "bannerTopLeft", s.adUnits.bannerTopLeft);
        ReadString(reader, *units, "bannerTopRight", s.adUnits.bannerTopRight);
    }
    if (const Json* house = JsonReader::Find(doc, "houseAds")) {
        JsonReader::Scope at(reader, "houseAds");
        reader.ExpectObject(*house, {"fillRate", "latencySeconds", "interstitialSeconds", "rewardedSeconds"});
        ReadNumber(reader, *house, "fillRate", 0, 1, s.houseAds.fillRate);
        ReadNumber(reader, *house, "latencySeconds", 0, 60, s.houseAds.latencySeconds);
        ReadNumber(reader, *house, "interstitialSeconds", 0, 60, s.houseAds.interstitialSeconds);
        // The lower bound is 0.1 where the other durations accept 0, so a rewarded video always
        // has some length.
        ReadNumber(reader, *house, "rewardedSeconds", 0.1, 60, s.houseAds.rewardedSeconds);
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
    // The base must be applied first, because the later file wins wherever both have a key.
    Apply(base, s);
    if (!overrides.empty()) Apply(overrides, s);
    return s;
}

}  // namespace ob
