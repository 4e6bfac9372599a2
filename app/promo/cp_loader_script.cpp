/*
 * Puts a promoted game's picture from disk into a panel, and handles the panel's buttons and the
 * return of game speed. OnEnable decides from the connection and ShowCP whether the panel stays.
 * LoadPicture then reads the file the manager saved, and an icon that came up too early gets
 * another try through DownloadedCallback. An interstitial gives the speed back when it is
 * destroyed, so hiding one is not enough.
 */
#include "app/promo/cp_loader_script.h"

#include <fstream>
#include <iterator>
#include <span>

#include "app/promo/cp_manager_script.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/address.h"
#include "engine/device/device.h"
#include "engine/render/png_image.h"
#include "engine/render/scene_render.h"
#include "engine/ui/widgets.h"
#include "game/data/data_functions.h"
#include "game/data/keys.h"

namespace ob {

namespace {

// A picture on disk may have been changed since it was fetched: it is read
// with the same limits as a download.
std::optional<SpriteImage> ReadPicture(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code overload reports a failure without throwing, and an empty path, which
    // PicturePath returns when there is no Prefs, ends here too.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    // The size is checked before the read, so an oversized file is never pulled into memory.
    if (std::filesystem::file_size(path, ec) > CPManager_Script::kMaxPictureBytes || ec) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    return DecodePng(std::span<const uint8_t>(data, bytes.size()));
}

Routine Countdown(Ref<GameObject> timer) {
    Text* label = nullptr;
    if (timer && timer->transform()->childCount() > 0)
        label = timer->transform()->GetChild(0)->gameObject()->GetComponent<Text>();
    for (int n = 5; n >= 0; --n) {
        if (label) label->SetText(std::to_string(n));
        // Five waits of 1 s and a last one of 0.5 s: the timer hides after 5.5 s.
        co_await RealSeconds(n > 0 ? 1.0 : 0.5);
    }
    if (GameObject* t = timer.Get()) t->SetActive(false);
}

// Climbs to the topmost parent, so that destroying the result removes the whole panel and not just
// the object that holds this script.
GameObject* RootOf(GameObject* o) {
    Transform* t = o->transform();
    while (t->parent())
        t = t->parent();
    return t->gameObject();
}

}  // namespace

void CPLoader_Script::Awake() {
    // The listener holds a Ref instead of the bare pointer, so a call that comes after the panel
    // is gone finds null and does nothing.
    Ref<CPLoader_Script> self(this);
    OnDownloaded.AddListener([self] {
        if (CPLoader_Script* p = self.Get()) p->DownloadedCallback();
    });
}

void CPLoader_Script::OnEnable() {
    i = static_cast<int>(ADIndex_);
    Device* d = Device::Current();
    if (!d || !d->InternetReachable() || DirectPrefs::GetInt(Keys::ShowCP) != 1) {
        Log::Info("No Internet Available");
        // A hidden interstitial would keep game time stopped: it goes away
        // whole instead, which gives the speed back.
        if (ADType_ == ADType::Intersitial)
            world()->Destroy(RootOf(gameObject()));
        else
            gameObject()->SetActive(false);
        return;
    }
    if (ADType_ == ADType::Icon) {
        // Icons occupy the first kGames places of downloadRecord, so i indexes it directly.
        if (CPManager_Script* m = CPManager_Script::instance; m && m->downloadRecord[static_cast<size_t>(i)])
            LoadPicture();
    } else if (ADType_ == ADType::Intersitial) {
        // Unlike an icon, an interstitial reads its file without asking downloadRecord, so a
        // screenshot saved in an earlier run will do.
        LoadPicture();
    }
}

// The event does not say which icon finished, so the panel looks up its own record: when icon 2
// arrives, a panel with i = 0 loads only if icon 0 is there already.
void CPLoader_Script::DownloadedCallback() {
    if (CPManager_Script* m = CPManager_Script::instance; m && m->downloadRecord[static_cast<size_t>(i)])
        LoadPicture();
}

void CPLoader_Script::LoadPicture() {
    const bool icon = ADType_ == ADType::Icon;
    // Screenshots follow the icons in the shared numbering: with i = 2, an icon is entry 2 and an
    // interstitial entry kGames + 2.
    const int entry = icon ? i : CPManager_Script::kGames + i;
    std::optional<SpriteImage> picture = ReadPicture(CPManager_Script::PicturePath(entry));
    if (!picture) return;
    Image* image = GetComponent<Image>();
    if (!image) return;
    const std::string name = "promo/" + CPManager_Script::PictureName(entry);
    UiSprites().Add(name, std::move(*picture));
    image->sprite = name;
    image->color = Color{1, 1, 1, 1};  // the designer's colour is for the empty panel
    image->preserveAspect = true;
    pictureShown_ = true;
    if (ADType_ == ADType::Intersitial) StartRoutine(Countdown(Timer));
}

void CPLoader_Script::_DownloadGame() {
    CPManager_Script* m = CPManager_Script::instance;
    Device* d = Device::Current();
    if (!m || !d) return;
    const std::vector<std::string>& ids =
        ADType_ == ADType::Icon ? m->Custom_Icon_Ad_Download_link : m->Downlaod_links;
    if (i < 0 || static_cast<size_t>(i) >= ids.size()) return;
    // The id becomes part of a store link, so catalogue text that is not a plain package id must
    // stop here.
    if (!IsPackageId(ids[static_cast<size_t>(i)])) {
        Log::Warning("cross-promotion: not a package id: " + Printable(ids[static_cast<size_t>(i)]));
        return;
    }
    d->OpenURL(std::string(kStoreLinkPrefix) + ids[static_cast<size_t>(i)]);
}

void CPLoader_Script::RestoreTimeScale() const {
    const CPManager_Script* m = CPManager_Script::instance;
    // The menu runs at full speed whatever was saved; elsewhere a game stopped at speed 0.5 goes
    // on at 0.5. Without a manager there is no saved speed, so 1 is used.
    if (world()->activeScene() == kMenuScene || !m)
        Time::SetTimeScale(1);
    else
        Time::SetTimeScale(m->currentTimeScale);
}

void CPLoader_Script::_CloseAd() {
    // OnDestroy does this for interstitials only; the call here covers a close button on the other
    // kinds as well.
    RestoreTimeScale();
    world()->Destroy(RootOf(gameObject()));
}

void CPLoader_Script::OnDestroy() {
    // Covers the ways out that bypass the close button, such as the offline exit in OnEnable.
    // Icons do not stop time, so their end must not change the speed.
    if (ADType_ == ADType::Intersitial) RestoreTimeScale();
}

}  // namespace ob
