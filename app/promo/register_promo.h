#pragma once
// Names the cross-promotion components for the content loader: the manager and
// its panels.

namespace ob {

void RegisterPromoComponents();

}  // namespace ob
