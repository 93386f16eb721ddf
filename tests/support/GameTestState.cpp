/*
 * Registers the game's types and then puts static game state back to fixed values, so that what
 * one test leaves behind does not reach the next.
 */
#include "game/RegisterGameTypes.h"
#include "game/core/SceneLoaderManager.h"
#include "game/core/TheManager.h"
#include "game/dev/SceneFlowStubs.h"
#include "game/garage/MainGarageManager.h"
#include "support/TestState.h"

namespace dg::test {

void PrepareTestState() {
    RegisterGameTypes();
    TheManager::ResetState();
    MainGarageFlow::hourSetOnce = false;
    MainGarageManager::hourSet = false;
    MainGarageFlow::autoAdvance = true;
    SceneLoaderManager::sceneNameToLoad.clear();
}

}  // namespace dg::test
