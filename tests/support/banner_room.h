#pragma once
// What the gameplay banners hide: the desktop's house network puts its
// top-left and top-right banners up over `world` (as the menus and the levels
// show them), and every shown text whose rect reaches into a banner strip is
// listed as "name: text". The banners are taken down again before returning.

#include <string>
#include <vector>

#include "engine/ads/house_ad_network.h"
#include "engine/core/world.h"
#include "engine/ui/widgets.h"

namespace ob::test {

inline bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

inline std::vector<std::string> TextsUnderTopBanners(World& world) {
    Canvas::SetScreenSize(1920, 1080);
    HouseAdNetwork net{HouseAdSettings{}, {HouseCreative{"Ad", "A banner", "", {}}}};
    std::vector<Rect> strips;
    for (auto [unit, at] :
         {std::pair{"left", BannerPosition::TopLeft}, std::pair{"right", BannerPosition::TopRight}}) {
        net.CreateBanner(unit, at);
        net.SetBannerWidth(unit, 320);
        net.ShowBanner(unit);
    }
    std::vector<std::string> hidden;
    const std::vector<Text*> texts = world.FindObjectsOfType<Text>();
    for (const Text* banner : texts)
        if (banner->gameObject()->name() == "BannerText")
            strips.push_back(banner->gameObject()
                                 ->transform()
                                 ->parent()
                                 ->gameObject()
                                 ->GetComponent<RectTransform>()
                                 ->rect());
    for (const Text* t : texts) {
        const GameObject* o = t->gameObject();
        const auto* rect = o->GetComponent<RectTransform>();
        if (o->name() == "BannerText" || t->text.empty() || !rect) continue;
        for (const Rect& strip : strips)
            if (Overlap(rect->rect(), strip)) {
                hidden.push_back(o->name() + ": " + t->text);
                break;
            }
    }
    for (const char* unit : {"left", "right"})
        net.HideBanner(unit);
    return hidden;
}

}  // namespace ob::test
