#pragma once
// Names the start-up components for the content loader: the splash variants,
// the keep-alive markers, the services initialiser and the privacy notice.

namespace ob {

void RegisterFlowComponents();

}  // namespace ob
