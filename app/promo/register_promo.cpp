/*
 * Registers each cross-promotion component under its own class name; Runtime calls this before it
 * loads the project or any scene.
 */
#include "app/promo/register_promo.h"

#include "app/promo/cp_loader_script.h"
#include "app/promo/cp_manager_script.h"
#include "app/promo/cp_show_button.h"
#include "engine/core/component_registry.h"

namespace ob {

void RegisterPromoComponents() {
    Register<CPManager_Script>("CPManager_Script");
    Register<CPLoader_Script>("CPLoader_Script");
    Register<CPShowButton>("CPShowButton");
}

}  // namespace ob
