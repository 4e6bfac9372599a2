/*
 * Runs four independent feedback components, two of them as routines stepped once a frame. Both
 * blinks take visibility from the sign of a sine of the game clock and count their own progress
 * from the frame time, so a time scale of 0 freezes picture and countdown alike. The flicker ends
 * with its objects switched off, the button blink with its text drawn. The other two act once: a
 * scheduled destroy and a random style pick.
 */
#include "game/ui/effects.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/widgets.h"
#include "game/fighter/flicker.h"

namespace ob {

namespace {
// What an object draws, in the street (meshes, mannequins) or on the interface.
void SetDrawn(GameObject* object, bool drawn) {
    if (!object) return;
    Flicker::SetVisible(object, drawn);
    // Images and texts are disabled one by one and the object itself stays active; switching it
    // off is left to the end of the blink.
    for (Image* i : object->GetComponentsInChildren<Image>(true))
        i->SetEnabled(drawn);
    for (Text* t : object->GetComponentsInChildren<Text>(true))
        t->SetEnabled(drawn);
}
}  // namespace

void FlickerEffect::Describe(ComponentDesc<FlickerEffect>& d) {
    d.field("pauzeBeforeStart", &FlickerEffect::pauzeBeforeStart)
        .field("flickerSpeedStart", &FlickerEffect::flickerSpeedStart)
        .field("flickerSpeedEnd", &FlickerEffect::flickerSpeedEnd)
        .field("Duration", &FlickerEffect::Duration)
        .field("DestroyOnFinish", &FlickerEffect::DestroyOnFinish)
        .field("GFX", &FlickerEffect::GFX);
}

void FlickerEffect::Start() {
    StartRoutine(Run());
}

Routine FlickerEffect::Run() {
    co_await Seconds(pauzeBeforeStart);
    float p = 0;
    while (p < 1) {
        const float s = Flicker::BlinkSpeed(flickerSpeedStart, flickerSpeedEnd, p);
        const bool visible = std::sin(s * Time::time()) > 0;
        for (const Ref<GameObject>& g : GFX)
            SetDrawn(g.Get(), visible);
        // p is a fraction of Duration: with 2 s and a frame of 0.02 s it grows by 0.01, so the
        // blink takes about 100 frames.
        p += Time::deltaTime() / Duration;
        co_await NextFrame();
    }
    // The last sine may have left the entries drawn, so they are switched off outright.
    for (const Ref<GameObject>& g : GFX)
        if (GameObject* o = g.Get()) o->SetActive(false);
    if (DestroyOnFinish) world()->Destroy(gameObject());
}

void ButtonFlicker::Describe(ComponentDesc<ButtonFlicker>& d) {
    d.field("buttonText", &ButtonFlicker::buttonText)
        .field("flickerSpeed", &ButtonFlicker::flickerSpeed)
        .field("flickerDuration", &ButtonFlicker::flickerDuration)
        .op("StartButtonFlicker", &ButtonFlicker::StartButtonFlicker);
}

void ButtonFlicker::StartButtonFlicker() {
    StartRoutine(Blink());
}

Routine ButtonFlicker::Blink() {
    float t = 0;
    while (t < flickerDuration) {
        if (Text* text = buttonText.Get()) text->SetEnabled(std::sin(Time::time() * flickerSpeed) > 0);
        t += Time::deltaTime();
        co_await NextFrame();
    }
    if (Text* text = buttonText.Get()) text->SetEnabled(true);
}

void ButtonFlicker::OnDisable() {
    // A blink cut short can stop on a hidden frame, which would leave the button without its
    // label.
    if (Text* text = buttonText.Get()) text->SetEnabled(true);
}

void TimeToLive::Describe(ComponentDesc<TimeToLive>& d) {
    d.field("LifeTime", &TimeToLive::LifeTime).op("DestroyGO", &TimeToLive::DestroyGO);
}

void TimeToLive::Start() {
    Schedule("DestroyGO", LifeTime, [this] { DestroyGO(); });
}

void TimeToLive::DestroyGO() {
    world()->Destroy(gameObject());
}

void RandomMaterials::Describe(ComponentDesc<RandomMaterials>& d) {
    d.field("_materials", &RandomMaterials::_materials);
}

void RandomMaterials::Awake() {
    // An empty list keeps the style the mannequin already has.
    if (_materials.empty()) return;
    // The upper bound is exclusive: three styles give index 0, 1 or 2.
    if (auto* mesh = GetComponent<MannequinRenderer>())
        mesh->style = _materials[static_cast<size_t>(Random::Range(0, static_cast<int>(_materials.size())))];
}

}  // namespace ob
