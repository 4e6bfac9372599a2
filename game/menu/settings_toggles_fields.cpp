/*
 * Lists the fields and click operations through which content sets up and calls the settings
 * toggles.
 */
#include "engine/core/component_registry.h"
#include "engine/ui/widgets.h"
#include "game/menu/settings_toggles.h"

namespace ob {

namespace {
// The members belong to IconToggle but are described on each concrete type T, so both icon toggles
// offer the same names.
template <class T>
void DescribeIconToggle(ComponentDesc<T>& d) {
    d.field("_image", &IconToggle::_image)
        .field("_sprites", &IconToggle::_sprites)
        .op("OnClickEvent", &IconToggle::OnClickEvent);
}
}  // namespace

void MusicOnOff::Describe(ComponentDesc<MusicOnOff>& d) {
    DescribeIconToggle(d);
}

void SoundOnOff::Describe(ComponentDesc<SoundOnOff>& d) {
    DescribeIconToggle(d);
}

void DynmJoyOnOff::Describe(ComponentDesc<DynmJoyOnOff>& d) {
    d.field("texts", &DynmJoyOnOff::texts).op("OnClickEvent", &DynmJoyOnOff::OnClickEvent);
}

}  // namespace ob
