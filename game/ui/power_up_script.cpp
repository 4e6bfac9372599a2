/*
 * The fill changes through the frame drain and through outside calls, and both finish in
 * EndIfEmpty, which ends a power-up through the hero's fighter. The hero is looked up through the
 * level manager each time, so a missing link skips only the hero's part.
 */
#include "game/ui/power_up_script.h"

#include "engine/core/time.h"
#include "engine/ui/widgets.h"
#include "game/control/player_control.h"
#include "game/fighter/character_control.h"
#include "game/level/game_play_manager.h"

namespace ob {

void PowerUpScript::Awake() {
    ResetUI();
}

float PowerUpScript::fill() const {
    const Image* bar = _powerUpBar.Get();
    return bar ? bar->fillAmount() : 0.0f;
}

PlayerControl* PowerUpScript::Hero() const {
    const GamePlayManager* gm = _gamePlayManager.Get();
    return gm ? gm->_playerControl.Get() : nullptr;
}

void PowerUpScript::EndIfEmpty() {
    PlayerControl* hero = Hero();
    // The exact test works because the fill is clamped: 0.0003 less a drain of 0.0008 lands on 0,
    // not below it.
    if (!hero || !hero->_poweredUp || fill() != 0) return;
    if (CharacterControl* fighter = hero->_characterControl.Get()) fighter->PowerUpEnd();
    if (Text* caption = _powerUpInfoText.Get()) caption->gameObject()->SetActive(false);
}

void PowerUpScript::Update() {
    Image* bar = _powerUpBar.Get();
    // An already empty bar stops here, so EndIfEmpty follows only a frame that drained something.
    if (!bar || !(bar->fillAmount() > 0) || !(Time::timeScale() > 0)) return;
    bar->SetFillAmount(bar->fillAmount() - _dropValue * Time::deltaTime());
    EndIfEmpty();
}

void PowerUpScript::SetPowerUpBarValue(float value) {
    Image* bar = _powerUpBar.Get();
    if (!bar) return;
    bar->SetFillAmount(bar->fillAmount() + value);
    // 0.9 plus 0.3 is held at 1, so the equality catches an overshoot too.
    if (PlayerControl* hero = Hero(); hero && bar->fillAmount() == 1 && !hero->_poweredUp)
        hero->_powerUpCharacter = true;
    EndIfEmpty();
}

void PowerUpScript::ResetUI() {
    if (Text* caption = _powerUpInfoText.Get()) caption->gameObject()->SetActive(false);
    if (Image* bar = _powerUpBar.Get()) bar->SetFillAmount(0);
}

}  // namespace ob
