#pragma once

namespace dg {

// Publishes the play HUD's icons ("UI/PlayIcons"), drawn in code: the minimap arrow, pause bars, a camera,
// a headlight, a rev dial ring, a needle, a dot and a diamond. "UI/PlayIcons.atlas" names their rectangles.
void PublishPlayIcons();

}  // namespace dg
