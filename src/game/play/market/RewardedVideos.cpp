/*
 * Pays for a watched video through the profile store and reports the outcome to the caller. Watch
 * hands the ad service a callback that does the paying, starts the cool-down and then calls
 * `done`.
 */
#include "game/play/market/RewardedVideos.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/ads/AdService.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/ProfileKeys.h"
#include "game/play/market/RewardedAdTimer.h"

namespace dg {
namespace {

void Add(std::string_view key, int amount) {
    // Adds in 64 bits and caps at 2,147,483,647, so a nearly full balance stops there instead of
    // wrapping negative.
    const long long v = std::min<long long>(static_cast<long long>(Prefs::GetInt(key)) + amount,
                                            std::numeric_limits<std::int32_t>::max());
    Prefs::SetInt(key, static_cast<std::int32_t>(v));
}

}  // namespace

void RewardedVideos::Watch(const VideoReward& reward, std::function<void(bool, VideoReward)> done) {
    // Held on the heap so that every copy of the callback shares one flag.
    auto paid = std::make_shared<bool>(false);
    AdService::ShowRewarded([reward, paid, done = std::move(done)](AdResult result) {
        bool granted = false;
        if (result == AdResult::Completed && !*paid) {
            *paid = true;
            try {
                // An exception from a write or the commit skips the lines below it, so `granted`
                // stays false and `done` hears of no reward. The cool-down still starts.
                Prefs::Transaction pay;
                if (reward.cash > 0) Add(keys::kCash, reward.cash);
                if (reward.diamonds > 0) Add(keys::kDiamond, reward.diamonds);
                pay.Commit();
                granted = true;
                ++rewardsGranted;
            } catch (const std::exception& e) {
                Log::Error(std::string("rewarded video: the reward could not be stored: ") + e.what());
            }
            RewardedAdTimer::StartCoolDown();
        }
        if (done) done(granted, granted ? reward : VideoReward{});
    });
}

}  // namespace dg
