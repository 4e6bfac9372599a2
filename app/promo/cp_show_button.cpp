/*
 * Hides the button when there is no device, no connection or ShowCP is not 1, and looks the
 * manager up afresh on each Show.
 */
#include "app/promo/cp_show_button.h"

#include "app/promo/cp_manager_script.h"
#include "engine/device/device.h"
#include "game/data/data_functions.h"
#include "game/data/keys.h"

namespace ob {

void CPShowButton::OnEnable() {
    Device* d = Device::Current();
    if (!d || !d->InternetReachable() || DirectPrefs::GetInt(Keys::ShowCP) != 1)
        gameObject()->SetActive(false);
}

void CPShowButton::Show() {
    if (CPManager_Script* m = CPManager_Script::instance) m->ShowIntersitial_CP();
}

}  // namespace ob
