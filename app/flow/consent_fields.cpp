/*
 * Publishes the screen's link, buttons and text as named fields and its three button handlers as
 * named operations; the names are separate strings, so renaming a C++ member does not change them.
 */
#include "app/flow/consent.h"
#include "engine/core/component_registry.h"
#include "engine/ui/widgets.h"

namespace ob {

void Consent::Describe(ComponentDesc<Consent>& d) {
    d.field("privacyLink", &Consent::privacyLink)
        .field("AcceptButton", &Consent::AcceptButton)
        .field("DeclineButton", &Consent::DeclineButton)
        .field("PrivacyPolicyButton", &Consent::PrivacyPolicyButton)
        .field("mText", &Consent::mText)
        .op("ConsentAccepted", &Consent::ConsentAccepted)
        .op("ConsentDeclined", &Consent::ConsentDeclined)
        .op("PrivacyPolicy", &Consent::PrivacyPolicy);
}

}  // namespace ob
