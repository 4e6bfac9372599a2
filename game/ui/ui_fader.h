#pragma once
// The full-screen fade used by the in-game screens and the menus: an image over
// everything whose opacity runs from opaque to clear (FadeIn: the scene shows)
// or from clear to opaque (FadeOut: the overlay covers the scene).
//
//   fader->gameObject()->SetActive(true);
//   fader->Fade(FADE::FadeIn, 1, 0.3f);   // clear after 0.3 s + 1 s, then hidden
//
// All timing is scaled game time: the fade routine waits StartDelay seconds,
// then steps once a frame (routine phase).

#include "engine/core/describe.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace ob {

class Image;

enum class FADE { FadeIn = 0, FadeOut = 1 };

class UIFader : public Component {
  public:
    static void Describe(ComponentDesc<UIFader>& d);

    Ref<Image> img;  // designer: the full-screen image

    // FadeIn: opacity 1 → 0, then the fader's object is hidden. FadeOut: 0 → 1,
    // and it stays shown. Without `img`, or for any other direction, nothing
    // happens.
    void Fade(FADE fadeDir, float fadeDuration, float StartDelay);
    // The fade routine, started on this component: waits StartDelay, enables
    // `img` at opacity From (its colour kept), moves the opacity to To over
    // Duration (one step a frame), ends exactly at To, then shows the fader's
    // object, or hides it when DisableOnFinish.
    Routine FadeRoutine(float From, float To, float Duration, float StartDelay, bool DisableOnFinish);
};

}  // namespace ob
