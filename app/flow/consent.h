#pragma once
// The privacy notice of the first scene: it asks the player to accept or decline
// personalised advertising, links to the privacy policy, remembers the answer
// under "ConsentValue" (0 never answered, 1 declined, 2 accepted) and moves on
// to the scene with build index 1.
//
// Awake (when the screen's object is created): the time scale goes back to 1
// and the device keeps the screen awake.
// Start (once, before the first frame): on the first start of this run, or when
// the saved answer is 1 (declined before), the notice text goes into `mText`,
// and with no internet connection the screen shows its three buttons itself
// (logging "Show text"). Then, with a saved answer 2 (accepted before), the
// screen hides and the next scene loads at the end of this first frame, with
// no input.
//
// The buttons' visibility online is the screen's layout: the Init scene lays
// them out visible, so an online player can always answer.

#include <string>
#include <string_view>

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class Text;

class Consent : public Component {
  public:
    static void Describe(ComponentDesc<Consent>& d);  // flow_fields.cpp

    // The privacy-policy address; left empty in a scene, it is the product's
    // setting (ProductSettings::privacyAddress), taken at Awake.
    std::string privacyLink;
    Ref<GameObject> AcceptButton, DeclineButton, PrivacyPolicyButton;
    Ref<Text> mText;
    // True when the app process starts: the notice has not been shown this run.
    static inline bool firstRunOnly = true;

    static constexpr std::string_view kNotice =
        "Tired of watching irrelevant ads? This app uses advertising technology to show you more "
        "personalized "
        "ads.User's data protection & privacy is our top most priority. Keeping this in view this app "
        "processes "
        "user data and information like app usage data, your device specifications, identifiers, ad "
        "engagement, location, playing pattern and time spent in game in order to deliver you enjoyable "
        "gaming "
        "experience along with tailored ads.Your consent before playing this game will help us making your "
        "gaming experience even better. For detailed information you may visit our privacy policy.Thanks";

    void Awake() override;
    void Start() override;

    // Button handlers.
    void ConsentAccepted();  // stores 2, hides the screen, loads build index 1
    void ConsentDeclined();  // stores 1, hides the screen, loads build index 1
    void PrivacyPolicy();    // opens privacyLink through the device; the screen stays

    int getConsentValue() const;
    void setContentValue(int status);
    void enableAllButtons();
    void LoadMainMenu();

    // The app is quitting: the next start shows the notice again when asked to.
    static void OnApplicationQuit() { firstRunOnly = true; }

  private:
    void Answer(int value);
};

}  // namespace ob
