#pragma once

namespace dg {

// Registers the car geometry generators ("carBody", "rim", "tyre", "brakeDisc", "caliper", "hood",
// "spoiler") and the ".vinyl" texture loader. Safe to call more than once.
void RegisterCarGenerators();

}  // namespace dg
