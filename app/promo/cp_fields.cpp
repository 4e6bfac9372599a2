/*
 * Publishes the settings and button operations of the promotion manager, panel and button under
 * fixed names; run-time state such as downloadRecord and pictureShown_ is left out.
 */
#include "app/promo/cp_loader_script.h"
#include "app/promo/cp_manager_script.h"
#include "app/promo/cp_show_button.h"
#include "engine/core/component_registry.h"

namespace ob {

// ShowIntersitial_CP is overloaded, so its address alone would be ambiguous: the cast picks the
// version without an argument, which follows the rotation.
void CPManager_Script::Describe(ComponentDesc<CPManager_Script>& d) {
    d.field("DataBaseURL", &CPManager_Script::DataBaseURL)
        .field("downloadTimeout", &CPManager_Script::downloadTimeout)
        .field("IntersitialAdPanel", &CPManager_Script::IntersitialAdPanel)
        .op("ShowIntersitial_CP",
            static_cast<void (CPManager_Script::*)()>(&CPManager_Script::ShowIntersitial_CP));
}

void CPLoader_Script::Describe(ComponentDesc<CPLoader_Script>& d) {
    d.field("ADType_", &CPLoader_Script::ADType_)
        .field("ADIndex_", &CPLoader_Script::ADIndex_)
        .field("Timer", &CPLoader_Script::Timer)
        .op("_DownloadGame", &CPLoader_Script::_DownloadGame)
        .op("_CloseAd", &CPLoader_Script::_CloseAd);
}

void CPShowButton::Describe(ComponentDesc<CPShowButton>& d) {
    d.op("Show", &CPShowButton::Show);
}

}  // namespace ob
