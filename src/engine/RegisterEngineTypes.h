#pragma once

namespace dg {

// Registers every engine component type with the reflection registry, so data files can name them.
// Safe to call more than once.
void RegisterEngineTypes();

}  // namespace dg
