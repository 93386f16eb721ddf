#pragma once

namespace dg {

// Publishes the image of the driving controls' sprites ("UI/ControlSprites"), drawn in code: a rounded
// panel, a disc, a steering wheel and an arrow. "UI/Controls.atlas" names their rectangles.
void PublishControlSprites();

}  // namespace dg
