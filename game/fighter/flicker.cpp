/*
 * Makes a list of objects blink by enabling and disabling their renderers, without touching the
 * objects' own active flag, then deactivates the object that carries the component.
 */
#include "game/fighter/flicker.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/render/scene_render.h"

namespace ob {

float Flicker::BlinkSpeed(float start, float end, float p) {
    // The speed rises slowly at first, then faster: from 15 to 35, p = 0.5 gives 1 - 0.707 =
    // 0.293, a speed of about 20.9.
    const float eased = 1 - std::cos(p * kPi / 2);
    return start + (end - start) * eased;
}

void Flicker::SetVisible(GameObject* object, bool visible) {
    if (!object) return;
    for (MannequinRenderer* m : object->GetComponentsInChildren<MannequinRenderer>(true))
        m->SetEnabled(visible);
    for (MeshRenderer* m : object->GetComponentsInChildren<MeshRenderer>(true))
        m->SetEnabled(visible);
}

Routine Flicker::Blink(float delay) {
    co_await Seconds(delay);
    float p = 0;
    while (p < 1) {
        const float s = SpeedAt(p);
        const bool visible = std::sin(s * Time::time()) < 0;
        for (const Ref<GameObject>& g : GFX)
            SetVisible(g.Get(), visible);
        p += Time::deltaTime() / Duration;
        co_await NextFrame();
    }
    gameObject()->SetActive(false);
}

}  // namespace ob
