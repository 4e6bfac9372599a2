/*
 * Publishes GoToScene as an operation and the bar and label as fields; Splash has nothing to
 * publish, and the load handles asy and asyncLoad stay out.
 */
#include "app/flow/splash.h"
#include "engine/core/component_registry.h"
#include "engine/ui/widgets.h"

namespace ob {

void SplashScene::Describe(ComponentDesc<SplashScene>& d) {
    d.op("GoToScene", &SplashScene::GoToScene);
}

void Splash::Describe(ComponentDesc<Splash>&) {}

void SplashScreen::Describe(ComponentDesc<SplashScreen>& d) {
    d.field("loadingBar", &SplashScreen::loadingBar).field("text", &SplashScreen::text);
}

}  // namespace ob
