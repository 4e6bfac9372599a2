/*
 * Registers the list of looks and, within a look, its colours, both under the name "mats".
 */
#include "engine/core/component_registry.h"
#include "game/menu/material_changer.h"

namespace ob {

void MaterialData::Describe(RecordDesc<MaterialData>& d) {
    d.field("mats", &MaterialData::mats);
}

void MaterialChanger_::Describe(ComponentDesc<MaterialChanger_>& d) {
    d.field("mats", &MaterialChanger_::mats);
}

}  // namespace ob
