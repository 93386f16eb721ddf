#pragma once

namespace dg {

class UiManager;

// Builds the race's HUD, camera button and final menu in code and hands their widgets to the race.
void BuildRaceHud(UiManager& race);

}  // namespace dg
