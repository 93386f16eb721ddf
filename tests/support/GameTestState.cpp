#include "engine/ads/AdService.h"
#include "game/RegisterGameTypes.h"
#include "game/core/SceneLoaderManager.h"
#include "game/core/TheManager.h"
#include "game/dev/SceneFlowStubs.h"
#include "game/garage/MainGarageManager.h"
#include "game/play/market/MarketOffers.h"
#include "game/play/market/RewardedAdTimer.h"
#include "support/TestState.h"

namespace dg::test {

void PrepareTestState() {
    RegisterGameTypes();
    TheManager::ResetState();
    MainGarageFlow::hourSetOnce = false;
    MainGarageManager::hourSet = false;
    MainGarageFlow::autoAdvance = true;
    SceneLoaderManager::sceneNameToLoad.clear();
    AdService::Use(nullptr);
    MarketConfig::Reload();
    RewardedAdTimer::value = 0.0f;
    RewardedAdTimer::startedTime = 0.0f;
    RewardedAdTimer::opened = 0;
    RewardedAdTimer::SetBlocked(false);
}

}  // namespace dg::test
