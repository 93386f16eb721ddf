#pragma once

namespace dg {

// The events' component types, their operations under the play controller's names, and the world
// starters' binding to their events.
void RegisterEventTypes();

}  // namespace dg
