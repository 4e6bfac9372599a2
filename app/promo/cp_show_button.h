#pragma once
// A control that puts up the cross-promotion interstitial from a screen: its
// operation Show (bound to a button) asks the manager for the next game of the
// rotation, with all of the manager's gates (ShowIntersitial_CP). The manager
// lives in the first scene and outlives it, so a screen cannot point at it;
// this component finds it through CPManager_Script::instance when clicked, and
// does nothing when there is none.
//
// OnEnable (each activation): offline, or with "ShowCP" not 1, the button hides
// itself, like the cross-promotion panels, so a player never meets a button
// that cannot work.

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class CPShowButton : public Component {
  public:
    static void Describe(ComponentDesc<CPShowButton>& d);  // cp_fields.cpp
    void OnEnable() override;
    void Show();
};

}  // namespace ob
