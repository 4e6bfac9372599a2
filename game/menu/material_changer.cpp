/*
 * Lays the saved look's colours over the mannequin's current style and stores the result back on
 * the renderer. Dressed works on its own copy of the style.
 */
#include "game/menu/material_changer.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/scene_render.h"
#include "game/data/data_functions.h"
#include "game/data/keys.h"

namespace ob {

MannequinStyle Dressed(MannequinStyle style, const MaterialData& look) {
    // The array order gives each colour its meaning: a set of two changes shirt and trousers, and
    // entries past the fifth are ignored.
    Color* parts[] = {&style.shirt, &style.trousers, &style.shoes, &style.hair, &style.gloves};
    for (size_t i = 0; i < look.mats.size() && i < std::size(parts); ++i)
        *parts[i] = look.mats[i];
    return style;
}

void MaterialChanger_::OnEnable() {
    const int index = DirectPrefs::GetInt(Keys::CurrentCarNo);
    auto* renderer = GetComponent<MannequinRenderer>();
    if (!renderer) return;
    if (index < 0 || static_cast<size_t>(index) >= mats.size()) {
        Log::Warning("MaterialChanger_ on " + name() + ": no look " + std::to_string(index));
        return;
    }
    renderer->style = Dressed(renderer->style, mats[static_cast<size_t>(index)]);
}

}  // namespace ob
