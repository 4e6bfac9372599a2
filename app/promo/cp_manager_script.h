#pragma once
// The cross-promotion manager: the game's only contact with the network. Once
// per run it downloads the catalogue (app/promo/games.h), saves the remote
// switches the advertising obeys, fetches the promoted games' pictures into the
// data folder, and puts up the cross-promotion interstitial.
//
// It lives in the Init scene and keeps itself across every scene load. Callers
// reach it through `instance` and check that it is there:
//
//   if (CPManager_Script* cp = CPManager_Script::instance) cp->ShowIntersitial_CP();
//
// The ad component reaches it as its CrossPromotion (app/ads/cross_promotion.h,
// registered from Awake to OnDestroy) and calls ShowIntersitial_CP() when no
// network interstitial is ready. It shows nothing unless "HideInit" is 0, the device is
// online, "ShowCP" is 1 and the screenshot of the next game in the rotation was
// fetched in this run; when it shows, game time stops (time scale 0) until the
// panel closes, and the panel gives back the speed it found (1 in
// "MainMenu_Scene"). The rotation runs 0, 1, 2, 3, 4, 0, ... and waits at a game
// whose screenshot is missing.
//
// Hooks:
// - Awake (once, at creation): becomes `instance` and survives scene loads. A
//   second manager in the same run destroys its own object, so the catalogue is
//   still fetched once.
// - Start (once, before its first frame): the four address arrays become five
//   empty entries each and `showAds` takes the saved "StartShowAds"; offline
//   (Device::InternetReachable false) it logs "No Internet Available" and does
//   nothing more this run; otherwise it logs "Downloading_JsonFile" and asks
//   for `DataBaseURL` (empty: the product setting catalogueAddress).
// - OnDestroy: clears `instance`; its pending downloads are cancelled.
//
// Completions arrive in phase 1 of a frame (the HTTP client's poll):
// - the catalogue: a failure, a wrong content type or an unreadable document
//   changes nothing (the switches saved by an earlier run stay in force).
//   Otherwise the record's arrays and switches are copied, "AdsPriority",
//   "DualBanner", "HideInit", "StartShowAds", "ShowCP", "ShowAppOpen" and
//   "InitFlow" are saved in that order, the ten picture downloads start (icons
//   0 to 4, then screenshots 0 to 4; an array that is shorter or missing stops
//   its downloads at the first missing entry) and "Download Complete" is logged
//   at once.
// - a picture: only a PNG that decodes within the limits is written, under a
//   temporary name renamed to Icon<k>.png or SS<k>.png in the data folder when
//   complete; then `downloadRecord` gets its flag and, for an icon, every
//   active icon panel is told (CPLoader_Script::OnDownloaded). Anything else
//   leaves the flag false and the file on disk as it was.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/ads/cross_promotion.h"
#include "app/promo/games.h"
#include "engine/core/describe.h"
#include "engine/core/fwd.h"
#include "engine/core/object.h"

namespace ob {

struct HttpLimits;
struct HttpResponse;

class CPManager_Script : public Component, public CrossPromotion {
  public:
    static void Describe(ComponentDesc<CPManager_Script>& d);  // cp_fields.cpp

    // The live manager, or null.
    static inline CPManager_Script* instance = nullptr;

    static constexpr int kGames = 5;
    // Download limits: the catalogue and each picture.
    static constexpr size_t kMaxPictureBytes = 2u * 1024 * 1024;

    std::string DataBaseURL;     // empty: the product settings' catalogueAddress
    float downloadTimeout = 20;  // seconds each download may take in all
    std::string JsonFile;        // the downloaded document
    Games extractedData;
    std::vector<std::string> ScreenShots_URL, Icons_URL, Downlaod_links, Custom_Icon_Ad_Download_link;
    std::vector<PrefabRef> IntersitialAdPanel;  // by game index
    float currentTimeScale = 1;
    int adshown = 0;
    // 0 to 4: icon k fetched in this run; 5 to 9: screenshot k.
    std::array<bool, 10> downloadRecord{};
    bool showAds = false, showCP = false, doubleBanner = false, hideInit = false, showAppOpen = false;
    int init_Flow = 0, adPriority = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The rotating interstitial (see the top of this file).
    void ShowIntersitial_CP() override;
    // Puts up the panel of game index i (0 to 4) with the same gates except the
    // screenshot; the rotation is untouched.
    void ShowIntersitial_CP(int i);

    // "Icon<k>.png" for entries 0 to 4, "SS<k>.png" for 5 to 9.
    static std::string PictureName(int entry);
    // The picture's path in the data folder (empty without a preferences store).
    static std::filesystem::path PicturePath(int entry);

  private:
    void OnCatalogue(const HttpResponse& r);
    void DownloadPictures();
    void OnPicture(int entry, const HttpResponse& r);
    bool Gated() const;
    HttpLimits Limits(size_t maxBytes) const;
    void PutUp(int i);

    std::vector<uint64_t> requests_;
};

// Whether a media type is one the catalogue may come as.
bool IsCatalogueType(std::string_view mediaType);

}  // namespace ob
