/*
 * Raises the quit flag; with tracing on, only the first request is traced.
 */
#include "engine/core/application.h"

#include "engine/core/trace.h"

namespace ob {

void Application::Quit() {
    if (!quitRequested_ && Trace::Enabled()) Trace::Event("quit");
    quitRequested_ = true;
}

}  // namespace ob
