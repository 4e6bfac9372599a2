/*
 * Shows the notice or skips it, depending on the stored answer, and leads on to the scene at index
 * 1. Both answer buttons go through Answer, which saves the value before it hides the screen and
 * loads. A stored 2 takes the same way out from Start, without a press.
 */
#include "app/flow/consent.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/ui/widgets.h"
#include "game/data/data_functions.h"
#include "game/data/keys.h"

namespace ob {

void Consent::Awake() {
    world()->SetTimeScale(1);
    if (Device* device = Device::Current()) {
        device->KeepScreenOn(true);
        if (privacyLink.empty()) privacyLink = device->settings().privacyAddress;
    }
}

void Consent::Start() {
    // The flag is static and outlives this scene: a second visit in the same run fills in the text
    // again only after a stored 1.
    if (firstRunOnly || getConsentValue() == 1) {
        firstRunOnly = false;
        if (Text* text = mText.Get()) text->SetText(std::string(kNotice));
        Device* device = Device::Current();
        if (!device || !device->InternetReachable()) {
            enableAllButtons();
            Log::Info("Show text");
        }
    }
    // Not an else: on the first start of a run with a stored 2, the text is set and the screen
    // then hides.
    if (getConsentValue() == 2) {
        gameObject()->SetActive(false);
        LoadMainMenu();
    }
}

void Consent::ConsentAccepted() {
    Answer(2);
}

void Consent::ConsentDeclined() {
    Answer(1);
}

void Consent::Answer(int value) {
    setContentValue(value);
    gameObject()->SetActive(false);
    LoadMainMenu();
}

void Consent::PrivacyPolicy() {
    if (Device* device = Device::Current()) device->OpenURL(privacyLink);
}

int Consent::getConsentValue() const {
    return DirectPrefs::GetInt(Keys::ConsentValue);
}

void Consent::setContentValue(int status) {
    DirectPrefs::SetInt(Keys::ConsentValue, status);
}

void Consent::enableAllButtons() {
    for (const Ref<GameObject>& button : {AcceptButton, DeclineButton, PrivacyPolicyButton})
        if (GameObject* b = button.Get()) b->SetActive(true);
}

void Consent::LoadMainMenu() {
    world()->LoadScene(1);
}

}  // namespace ob
