#pragma once
// A cross-promotion panel: shows one promoted game's picture, fetched by the
// manager (app/promo/cp_manager_script.h) into the data folder in this run.
//
// Two kinds: an icon, a small tile placed in a screen (a "more games" row), and
// an interstitial, the full-screen panel ShowIntersitial_CP creates, with a
// screenshot, a countdown (`Timer`, whose first child holds the count's Text),
// an install button and a close button. The picture goes into the Image on the
// panel's own object, keeping its aspect ratio.
//
// Hooks:
// - Awake (once, at creation): DownloadedCallback listens to OnDownloaded.
// - OnEnable (each activation): `i` is taken from ADIndex_. Offline, or with
//   "ShowCP" not 1, it logs "No Internet Available" and hides the panel (an
//   interstitial destroys its whole panel, which gives back the game speed).
//   Otherwise an icon loads its picture if the manager fetched icon `i` in this
//   run, an interstitial loads its screenshot at once, a Video panel does nothing.
// - OnDestroy: an interstitial gives back the game speed: 1 in
//   "MainMenu_Scene", else the speed the manager saved when it put it up.
//
// Loading the picture: a missing file, or one that does not decode as a PNG
// within the limits, leaves the panel without picture (and an interstitial
// without countdown). An interstitial that shows its picture then counts down
// in real time (so it runs while game time is stopped): "5", "4", "3", "2", "1"
// a second each, "0" for half a second, then the Timer is hidden.
//
// Buttons: _DownloadGame opens the promoted game's store page through the
// device's validated opener, for a package id of letters, digits, '_' and '.'
// only (an icon takes it from Custom_Icon_Ad_Download_link, any other kind
// from Downlaod_links). _CloseAd gives back the game speed and destroys the
// panel's whole hierarchy.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace ob {

enum class ADType { Icon = 0, Intersitial = 1, Video = 2 };
enum class ADIndex { AD1 = 0, AD2 = 1, AD3 = 2, AD4 = 3, AD5 = 4 };
template <>
struct EnumTraits<ADType> {
    static constexpr const char* names[] = {"Icon", "Intersitial", "Video"};
};
template <>
struct EnumTraits<ADIndex> {
    static constexpr const char* names[] = {"AD1", "AD2", "AD3", "AD4", "AD5"};
};

class CPLoader_Script : public Component {
  public:
    static void Describe(ComponentDesc<CPLoader_Script>& d);  // cp_fields.cpp

    // Listeners called, in order, when the manager reports a finished icon.
    struct Event {
        std::vector<std::function<void()>> listeners;
        void AddListener(std::function<void()> f) { listeners.push_back(std::move(f)); }
        void Invoke() const {
            for (const auto& f : listeners)
                f();
        }
    };

    ADType ADType_ = ADType::Icon;
    ADIndex ADIndex_ = ADIndex::AD1;
    Ref<GameObject> Timer;
    Event OnDownloaded;
    int i = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void _DownloadGame();
    void _CloseAd();
    void DownloadedCallback();

    // Whether the picture was put into the panel's image.
    bool pictureShown() const { return pictureShown_; }

    static constexpr std::string_view kMenuScene = "MainMenu_Scene";

  private:
    void LoadPicture();
    void RestoreTimeScale() const;
    bool pictureShown_ = false;
};

}  // namespace ob
