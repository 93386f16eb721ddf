#pragma once

namespace dg {

// Registers the UI toolkit's component types, its font (.ttf) and sprite atlas (.atlas) loaders.
void RegisterUiTypes();

}  // namespace dg
