/*
 * Prepares an engine-only test by registering the engine's types.
 */
#include "engine/RegisterEngineTypes.h"
#include "support/TestState.h"

namespace dg::test {

void PrepareTestState() {
    RegisterEngineTypes();
}

}  // namespace dg::test
