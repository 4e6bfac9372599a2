/*
 * Fetches a catalogue of promoted games, stores its advert switches in the preferences, downloads
 * the pictures it lists and puts up interstitial panels. Start requests the catalogue, OnCatalogue
 * checks it and starts the picture requests, and OnPicture saves each file, marks it in
 * downloadRecord and tells the icon panels. One numbering, icons first and screenshots from kGames
 * on, links requests, file names and records. A single instance survives scene loads and owns the
 * requests.
 */
#include "app/promo/cp_manager_script.h"

#include <algorithm>
#include <span>

#include "app/promo/cp_loader_script.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/address.h"
#include "engine/device/device.h"
#include "engine/net/http.h"
#include "engine/net/save_file.h"
#include "engine/prefs/prefs.h"
#include "engine/render/png_image.h"
#include "game/data/data_functions.h"
#include "game/data/keys.h"

namespace ob {

namespace {

bool Online() {
    Device* d = Device::Current();
    return d && d->InternetReachable();
}

}  // namespace

// Plain text is accepted because file hosts often serve JSON that way; the body must still get
// through ReadGames. The comparison is exact, so a value with a charset parameter does not match.
bool IsCatalogueType(std::string_view mediaType) {
    return mediaType == "application/json" || mediaType == "text/json" || mediaType == "text/plain";
}

// Numbering restarts for the screenshots: entry 0 is Icon0.png and entry kGames is SS0.png.
std::string CPManager_Script::PictureName(int entry) {
    return (entry < kGames ? "Icon" + std::to_string(entry) : "SS" + std::to_string(entry - kGames)) + ".png";
}

std::filesystem::path CPManager_Script::PicturePath(int entry) {
    Prefs* p = Prefs::Current();
    if (!p) return {};
    return p->Folder() / PictureName(entry);
}

void CPManager_Script::Awake() {
    // A second manager removes itself, so the first keeps its downloads and its place in the
    // rotation.
    if (instance && instance != this) {
        world()->Destroy(gameObject());
        return;
    }
    instance = this;
    CrossPromotion::SetInstance(this);  // the ad component's fall-back interstitial
    world()->DontDestroyOnLoad(gameObject());
}

void CPManager_Script::OnDestroy() {
    // A duplicate also passes through here when it is destroyed, and must not clear the pointers
    // to the manager that stays.
    if (instance == this) {
        instance = nullptr;
        CrossPromotion::SetInstance(nullptr);
    }
    if (HttpClient* http = HttpClient::Current())
        for (uint64_t id : requests_)
            http->Cancel(id);
    requests_.clear();
}

void CPManager_Script::Start() {
    // Keeps a duplicate that reaches Start before its destruction takes effect from requesting the
    // catalogue a second time.
    if (instance != this) return;
    // One empty entry per game keeps lookups by index in range until a catalogue arrives.
    ScreenShots_URL.assign(kGames, "");
    Icons_URL.assign(kGames, "");
    Downlaod_links.assign(kGames, "");
    Custom_Icon_Ad_Download_link.assign(kGames, "");
    // The value stored from an earlier catalogue serves until a new one replaces it.
    showAds = DirectPrefs::GetInt(Keys::StartShowAds) == 1;
    if (!Online()) {
        Log::Info("No Internet Available");
        return;
    }
    HttpClient* http = HttpClient::Current();
    if (!http) return;
    // An address set on the component wins; the product setting is used only when that is empty.
    std::string address = DataBaseURL;
    if (address.empty())
        if (Device* d = Device::Current()) address = d->settings().catalogueAddress;
    if (!IsWebAddress(address)) {
        Log::Warning("cross-promotion: the catalogue address is not an https address: " + Printable(address));
        return;
    }
    Log::Info("Downloading_JsonFile");
    // Captured in place of this, because the response comes later, when the manager may already be
    // destroyed.
    Ref<CPManager_Script> self(this);
    requests_.push_back(http->Get(address, Limits(kMaxGamesBytes), [self](const HttpResponse& r) {
        if (CPManager_Script* m = self.Get()) m->OnCatalogue(r);
    }));
}

void CPManager_Script::OnCatalogue(const HttpResponse& r) {
    // Cancelling is what OnDestroy does on purpose, so it is not logged as a failure.
    if (r.cancelled) return;
    if (r.error) {
        Log::Warning("cross-promotion: the catalogue did not come: " + Printable(r.reason));
        return;
    }
    if (!IsCatalogueType(r.contentType)) {
        Log::Warning("cross-promotion: the catalogue came as " + Printable(r.contentType) + ", not JSON");
        return;
    }
    std::string why;
    // The whole catalogue is parsed before any member changes, so an unreadable one leaves the
    // current settings and preferences as they were.
    std::optional<Games> games = ReadGames(r.body, &why);
    if (!games) {
        Log::Warning("cross-promotion: the catalogue is not readable: " + why);
        return;
    }
    JsonFile = r.body;
    extractedData = std::move(*games);
    // Refers to the member, since the parsed value has just been moved from.
    const Games& g = extractedData;
    ScreenShots_URL = g.Custom_Ad_ScreenShots_URL;
    Icons_URL = g.Custom_Ad_Icons_URL;
    Downlaod_links = g.Custom_Ad_Download_link;
    Custom_Icon_Ad_Download_link = g.Custom_Icon_Ad_Download_link;
    showAds = g.Start_Showing_Ads;
    showCP = g.showCP;
    doubleBanner = g.doubleBanner;
    hideInit = g.hideInterstitials;
    init_Flow = g.interstitial_Flow;
    showAppOpen = g.showAppOpen;
    adPriority = g.Ad_Priority;

    // Gated and the panels read these switches from the preferences, not from the members, so the
    // values also hold in a later run that gets no catalogue.
    DirectPrefs::SetInt(Keys::AdsPriority, adPriority);
    DirectPrefs::SetInt(Keys::DualBanner, doubleBanner ? 1 : 0);
    DirectPrefs::SetInt(Keys::HideInit, hideInit ? 1 : 0);
    DirectPrefs::SetInt(Keys::StartShowAds, showAds ? 1 : 0);
    DirectPrefs::SetInt(Keys::ShowCP, showCP ? 1 : 0);
    DirectPrefs::SetInt(Keys::ShowAppOpen, showAppOpen ? 1 : 0);
    DirectPrefs::SetInt(Keys::InitFlow, init_Flow);

    DownloadPictures();
    Log::Info("Download Complete");
}

void CPManager_Script::DownloadPictures() {
    HttpClient* http = HttpClient::Current();
    // Without Prefs there is no folder to save into, so nothing is requested.
    if (!http || !Prefs::Current()) return;
    Ref<CPManager_Script> self(this);
    auto fetch = [&](const std::vector<std::string>& addresses, int firstEntry) {
        // The cap keeps the two ranges apart: an icon list longer than kGames would run into the
        // screenshot entries.
        for (int k = 0; k < kGames && k < static_cast<int>(addresses.size()); ++k) {
            const int entry = firstEntry + k;
            // A bad address costs only its own picture. Its number is skipped and not reused, so
            // the later pictures still match their download links.
            if (!IsWebAddress(addresses[k])) {
                Log::Warning("cross-promotion: " + PictureName(entry) +
                             " has no https address: " + Printable(addresses[k]));
                continue;
            }
            requests_.push_back(
                http->Get(addresses[k], Limits(kMaxPictureBytes), [self, entry](const HttpResponse& r) {
                    if (CPManager_Script* m = self.Get()) m->OnPicture(entry, r);
                }));
        }
    };
    fetch(Icons_URL, 0);
    fetch(ScreenShots_URL, kGames);
}

void CPManager_Script::OnPicture(int entry, const HttpResponse& r) {
    if (!r.ok()) {
        if (!r.cancelled)
            Log::Warning("cross-promotion: " + PictureName(entry) + " did not come: " + Printable(r.reason));
        return;
    }
    if (r.contentType != "image/png") {
        Log::Warning("cross-promotion: " + PictureName(entry) + " came as " + Printable(r.contentType) +
                     ", not image/png");
        return;
    }
    std::string why;
    const auto* bytes = reinterpret_cast<const uint8_t*>(r.body.data());
    // Decoding is only a test here and the pixels are dropped; the original bytes are saved, and
    // the panel decodes them again.
    if (!DecodePng(std::span<const uint8_t>(bytes, r.body.size()), PngLimits{}, &why)) {
        Log::Warning("cross-promotion: " + PictureName(entry) + " is not a usable PNG: " + why);
        return;
    }
    Prefs* prefs = Prefs::Current();
    if (!prefs || !SaveFileInFolder(prefs->Folder(), PictureName(entry), r.body, &why)) {
        Log::Warning("cross-promotion: " + PictureName(entry) + " could not be saved: " + why);
        return;
    }
    // Set only after the save has succeeded, because an icon panel takes a true record as its cue
    // to read the file.
    downloadRecord[static_cast<size_t>(entry)] = true;
    // Screenshots need no notice, since an interstitial reads its file when it is enabled.
    if (entry >= kGames) return;
    for (CPLoader_Script* panel : world()->FindObjectsOfType<CPLoader_Script>())
        if (panel->ADType_ == ADType::Icon) panel->OnDownloaded.Invoke();
}

HttpLimits CPManager_Script::Limits(size_t maxBytes) const {
    HttpLimits limits;
    limits.maxBytes = maxBytes;
    // Seconds become milliseconds: a downloadTimeout of 10 gives 10000.
    limits.totalTimeoutMs = static_cast<long>(downloadTimeout * 1000);
    // Connecting may not outlast the whole request: with a total of 5000 ms, a connect limit of
    // 10000 comes down to 5000.
    limits.connectTimeoutMs = std::min(limits.connectTimeoutMs, limits.totalTimeoutMs);
    return limits;
}

// True when an interstitial must not appear; one failed condition is enough, and any ShowCP value
// other than 1 counts as off.
bool CPManager_Script::Gated() const {
    return DirectPrefs::GetInt(Keys::HideInit) != 0 || !Online() || DirectPrefs::GetInt(Keys::ShowCP) != 1;
}

void CPManager_Script::PutUp(int i) {
    // Read before the callers set the speed to 0: in the other order 0 would be saved, and closing
    // the panel would leave the game stopped.
    currentTimeScale = Time::timeScale();
    world()->Instantiate(*IntersitialAdPanel[static_cast<size_t>(i)]);
}

void CPManager_Script::ShowIntersitial_CP() {
    if (Gated() || adshown < 0 || adshown >= kGames || !downloadRecord[static_cast<size_t>(kGames + adshown)])
        return;
    // The panel list is a separate field from the catalogue, so it may be shorter than kGames or
    // have an empty slot.
    if (static_cast<size_t>(adshown) >= IntersitialAdPanel.size() || !IntersitialAdPanel[adshown]) return;
    PutUp(adshown);
    const int games = std::min(kGames, static_cast<int>(Downlaod_links.size()));
    // Moves to the next game and wraps round: with 3 links the order is 0, 1, 2, 0. With no links
    // games is 0 and the index returns to 0.
    adshown = adshown + 1 >= games ? 0 : adshown + 1;
    Log::Info("AdShow-->" + std::to_string(adshown));
    Time::SetTimeScale(0);
}

// Shows the requested panel and leaves the rotation where it is. It does not ask for a fetched
// screenshot, so with none on disk the panel comes up without a picture or countdown.
void CPManager_Script::ShowIntersitial_CP(int i) {
    if (Gated() || i < 0 || i >= kGames) return;
    if (static_cast<size_t>(i) >= IntersitialAdPanel.size() || !IntersitialAdPanel[static_cast<size_t>(i)])
        return;
    PutUp(i);
    Time::SetTimeScale(0);
}

}  // namespace ob
