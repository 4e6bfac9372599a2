/*
 * Turns clicks into stored settings. A toggle reads its value into _ind when it is enabled or
 * woken; a click flips it, saves it, redraws it and then turns to the scene's audio object, if
 * there is one. The save comes before that last step, so an audio player that reads the store
 * finds the new value.
 */
#include "game/menu/settings_toggles.h"

#include "engine/core/world.h"
#include "engine/ui/widgets.h"
#include "game/audio/give_me_the_music.h"
#include "game/audio/make_noise.h"
#include "game/data/data_functions.h"
#include "game/data/keys.h"

namespace ob {

void IconToggle::OnEnable() {
    _ind = DataFunctions::GetIntData(Key());
    ShowIcon();
}

void IconToggle::OnClickEvent() {
    _ind = Toggled(_ind);
    DataFunctions::SaveData(Key(), _ind);
    ShowIcon();
    TellListener();
}

// A value with no entry in _sprites, or a missing image, leaves the picture as it is; with two
// sprites only 0 and 1 pass.
void IconToggle::ShowIcon() {
    Image* image = _image.Get();
    if (image && _ind >= 0 && static_cast<size_t>(_ind) < _sprites.size())
        image->sprite = _sprites[static_cast<size_t>(_ind)];
}

std::string_view MusicOnOff::Key() const {
    return Keys::Music;
}

void MusicOnOff::TellListener() {
    if (auto* music = world()->FindObjectOfType<GiveMeTheMusic>()) music->ChangeVolumeImmediate();
}

std::string_view SoundOnOff::Key() const {
    return Keys::Sound;
}

void SoundOnOff::TellListener() {
    if (auto* sfx = world()->FindObjectOfType<MakeNoise>()) sfx->ChangeVolumeImmediate();
}

void DynmJoyOnOff::Awake() {
    _text = gameObject()->GetComponentInChildren<Text>(true);
    _ind = DataFunctions::GetIntData(Keys::DynmJoy);
    ShowCaption();
}

void DynmJoyOnOff::OnClickEvent() {
    _ind = Toggled(_ind);
    DataFunctions::SaveData(Keys::DynmJoy, _ind);
    ShowCaption();
    if (auto* sfx = world()->FindObjectOfType<MakeNoise>()) sfx->PlaySFX("CharSelect");
}

void DynmJoyOnOff::ShowCaption() {
    Text* text = _text.Get();
    if (text && _ind >= 0 && static_cast<size_t>(_ind) < texts.size())
        text->SetText(texts[static_cast<size_t>(_ind)]);
}

}  // namespace ob
