#pragma once

#include <functional>

#include "game/play/market/MarketOffers.h"

namespace dg {

// Asks the advertising service for a rewarded video and pays `reward` (in one profile transaction) only
// when the video was watched to the end; then the rewarded-video cool-down starts. `done` hears whether
// the reward was paid. A provider that answers twice still pays once.
class RewardedVideos {
  public:
    static void Watch(const VideoReward& reward, std::function<void(bool granted, VideoReward paid)> done);
    // Rewards paid since the game started.
    static inline int rewardsGranted = 0;
};

}  // namespace dg
