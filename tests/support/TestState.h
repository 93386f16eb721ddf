#pragma once

namespace dg::test {

// Registers the types a test program uses and puts the state they keep across scenes back to its start.
// dg_test_engine defines it for the engine alone (EngineTestState.cpp), dg_test_game for the whole game
// (GameTestState.cpp); a test program links one of the two.
void PrepareTestState();

}  // namespace dg::test
