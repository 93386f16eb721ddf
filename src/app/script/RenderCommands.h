#pragma once

namespace dg {

// Registers the picture and sound commands of the script runner:
//   screenshot FILE      saves the last drawn frame as a PNG (a warning without a window)
//   graphics LEVEL       0 low, 1 medium, 2 high
//   hour H               sets the sky controller's hour
//   expect hour day|night|dawn|dusk
void RegisterRenderCommands();

}  // namespace dg
