#pragma once

namespace dg {

// The street show's and the drift run's types, and their operations among the play controller's names.
void RegisterPointEventTypes();

}  // namespace dg
