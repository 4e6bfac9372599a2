/*
 * Colours a vignette over the screen: ColorEffectScript picks a gradient and speed, and
 * ImageEffectt cycles the image through them each frame. Once SpecialBossEffect has run, the boss
 * colours become the resting state, so a power-up swaps colours without a fade and DisableEffect
 * brings the boss colours back.
 */
#include "game/ui/color_effect_script.h"

#include "engine/core/time.h"
#include "engine/ui/widgets.h"

namespace ob {

void ImageEffectt::Awake() {
    image = GetComponent<Image>();
}

void ImageEffectt::Update() {
    Image* i = image.Get();
    if (!i || !i->gameObject()->activeInHierarchy()) return;
    // PingPong runs from 0 to 1 and back, so a full colour cycle takes 2 / speed seconds: 2 for
    // the boss, 1.25 for a power-up.
    i->color = ColorTransition.Evaluate(PingPong(Time::time() * speed, 1));
}

void ColorEffectScript::Awake() {
    Init();
}

void ColorEffectScript::Init() {
    GameObject* vignette = _effectVignette.Get();
    _canvasGroup = vignette ? vignette->GetComponent<CanvasGroup>() : nullptr;
    _imageEffectt = vignette ? vignette->GetComponent<ImageEffectt>() : nullptr;
}

void ColorEffectScript::SetColors(const Gradient& gradient, float speed) {
    if (ImageEffectt* effect = _imageEffectt.Get()) {
        effect->ColorTransition = gradient;
        effect->speed = speed;
    }
}

void ColorEffectScript::SpecialBossEffect() {
    _specialBossScene = true;
    SetColors(_specialBoss, 1);
    if (CanvasGroup* group = _canvasGroup.Get()) group->alpha = 1;
    if (GameObject* vignette = _effectVignette.Get()) vignette->SetActive(true);
}

void ColorEffectScript::PowerUpEffect() {
    if (!_specialBossScene) StartRoutine(Fade(0, 1, 0.5f));
    SetColors(_powerUp, 1.6f);
}

void ColorEffectScript::DisableEffect() {
    if (!_specialBossScene)
        StartRoutine(Fade(1, 0, 0.5f));
    else
        SetColors(_specialBoss, 1);
}

// Each frame advances t by its share of Duration: 0.1 s of 0.5 adds 0.2. The loop can end with t
// past 1 without having shown the final value, so the exact end alpha is set afterwards, and a
// fade to 0 also switches the vignette off.
Routine ColorEffectScript::Fade(float From, float To, float Duration) {
    if (GameObject* vignette = _effectVignette.Get()) vignette->SetActive(true);
    float t = 0;
    while (t < 1) {
        if (CanvasGroup* group = _canvasGroup.Get()) group->alpha = From + (To - From) * t;
        t += Time::deltaTime() / Duration;
        co_await NextFrame();
    }
    if (CanvasGroup* group = _canvasGroup.Get()) group->alpha = To;
    if (To == 0)
        if (GameObject* vignette = _effectVignette.Get()) vignette->SetActive(false);
}

}  // namespace ob
