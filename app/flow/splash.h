#pragma once
// The three interchangeable splash components; the splash scene carries one of
// them. Each asks the advertising component to load its ads (LoadAds, skipped
// when there is none) and moves on.

#include <memory>

#include "engine/core/describe.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace ob {

class Image;
class Text;

// First-start defaults and a timed switch to the scene "Menu".
//
// Start (once, before its first frame): writes the first-start defaults
// (app/flow/first_start.h), begins loading "Menu" in the background with its
// activation held back (kept in `asy`), then waits 3 s of game time. After that,
// the first frame whose phase 5 finds the load at 0.9 lets the scene activate;
// the switch happens at the end of that frame. So the menu never comes before
// 3 s, however fast it loaded.
class SplashScene : public Component {
  public:
    static void Describe(ComponentDesc<SplashScene>& d);  // splash_fields.cpp

    std::shared_ptr<AsyncOperation> asy;

    void Start() override;
    // Lets the pending scene activate at once (for an animation or a control;
    // the game itself does not call it).
    void GoToScene();

    static constexpr double kHoldSeconds = 3;
    static constexpr float kActivateAt = 0.9f;
};

// A splash that waits and goes on: when its object is created (Awake) it waits
// 2 s of game time, then loads the next scene in build order at once.
class Splash : public Component {
  public:
    static void Describe(ComponentDesc<Splash>& d);
    void Awake() override;
};

// A counting loading bar. Start: the bar and a counter i go to 0; then 100 steps
// (i = 0 to 99), each adding i / 100 to the bar's fill (which stops at 1) and
// showing fill × 100 as a whole number in `text`, with 0.01 s of real time
// between steps; after them 2 s of real time, then the next scene in build
// order loads in the background and activates when ready. The text reads 0, 1,
// 3, 6, 10, 15, 21, 28, 36, 45, 55, 66, 78, 91, then 100 to the end.
class SplashScreen : public Component {
  public:
    static void Describe(ComponentDesc<SplashScreen>& d);

    Ref<Image> loadingBar;
    Ref<Text> text;
    std::shared_ptr<AsyncOperation> asyncLoad;

    void Start() override;
};

// What SplashScreen shows for a fill: the whole number nearest fill × 100.
int ShownPercent(float fill);

}  // namespace ob
