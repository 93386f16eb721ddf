#pragma once

namespace dg {

// Registers the renderer's component types and its resource loaders (".mat" materials, ".mesh" mesh
// generator files, ".png"/".jpg" textures). Safe to call more than once.
void RegisterRenderTypes();

}  // namespace dg
