/*
 * Reports a screen to the trace when it is enabled.
 */
#include "engine/ui/screen.h"

#include "engine/core/trace.h"

namespace ob {

void UiScreen::OnEnable() {
    if (Trace::Enabled()) Trace::Event("screen").Str("name", screenName.empty() ? name() : screenName);
}

}  // namespace ob
