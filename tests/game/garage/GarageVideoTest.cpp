#include <gtest/gtest.h>

#include "engine/ads/AdService.h"
#include "engine/ads/DesktopAdProvider.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "game/core/ProfileKeys.h"
#include "game/garage/GarageRewardedVideo.h"
#include "game/garage/MainGarageManager.h"
#include "game/play/market/MarketOffers.h"
#include "game/play/market/RewardedAdTimer.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

// The garage's video button: through the desktop provider the garage's reward is paid once (however
// often the button is pressed while the video runs) and the success panel says so; the null provider has
// no video, so nothing is paid and no success is shown.
TEST(GarageVideo, TheGaragesVideoPaysItsRewardOnceAndOnlyWhenWatched) {
    struct Case {
        const char* provider;
        bool paid;
    } cases[] = {{"desktop", true}, {"null", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.provider);
        test::TestEngine t;
        t.Load("MainGarage");
        MainGarageManager* garage = MainGarageManager::instance.Get();
        ASSERT_NE(garage, nullptr);
        ASSERT_TRUE(AdService::Choose(c.provider));
        Prefs::SetInt(keys::kCash, 1000);
        Prefs::SetInt(keys::kDiamond, 2);
        const VideoReward reward = MarketConfig::Loaded().garageVideo;
        ASSERT_GT(reward.cash + reward.diamonds, 0);
        GarageRewardedVideo& video = garage->video();
        GameObject* button = video.rewardedVideoButtonObject.Get();
        ASSERT_NE(button, nullptr);
        t.Frames(2);
        ASSERT_TRUE(button->GetComponent<UiButton>()->IsEnabled());
        button->GetComponent<UiButton>()->OnClick();
        button->GetComponent<UiButton>()->OnClick();
        t.Seconds(DesktopAdProvider::kRewardedSeconds + 1.0f);
        EXPECT_FALSE(video.loading());
        EXPECT_EQ(Prefs::GetInt(keys::kCash), 1000 + (c.paid ? reward.cash : 0));
        EXPECT_EQ(Prefs::GetInt(keys::kDiamond), 2 + (c.paid ? reward.diamonds : 0));
        EXPECT_EQ(video.successOpen(), c.paid);
        if (!c.paid) continue;
        EXPECT_NE(video.rewardLabel->GetText().find("+"), std::string::npos);
        // Cooling down: the button waits, and a press does nothing.
        EXPECT_FALSE(button->GetComponent<UiButton>()->IsEnabled());
        garage->ShowRewardedVideo();
        t.Seconds(DesktopAdProvider::kRewardedSeconds + 1.0f);
        EXPECT_EQ(Prefs::GetInt(keys::kCash), 1000 + reward.cash);
        garage->CloseRewardedAdSucces();
        EXPECT_FALSE(video.successOpen());
    }
}

}  // namespace
}  // namespace dg
