#include <gtest/gtest.h>

#include <vector>

#include "engine/ads/AdService.h"
#include "engine/ads/DesktopAdProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/TestEngine.h"

namespace dg::test {
namespace {

class Ads : public ::testing::Test {
  protected:
    void TearDown() override { AdService::Use(nullptr); }
    TestEngine te;
    std::vector<AdResult> answers;
    std::function<void(AdResult)> Record() {
        return [this](AdResult r) { answers.push_back(r); };
    }
};

TEST_F(Ads, WithoutAProviderEveryAskHasNoFill) {
    AdService::Use(nullptr);
    AdService::ShowInterstitial(Record());
    AdService::ShowRewarded(Record());
    EXPECT_STREQ(AdService::provider().name(), "null");
    EXPECT_EQ(answers, (std::vector<AdResult>{AdResult::NoFill, AdResult::NoFill}));
}

TEST_F(Ads, ProvidersAreChosenByName) {
    EXPECT_TRUE(AdService::Choose("desktop"));
    EXPECT_STREQ(AdService::provider().name(), "desktop");
    EXPECT_TRUE(AdService::Choose("null"));
    EXPECT_STREQ(AdService::provider().name(), "null");
    EXPECT_FALSE(AdService::Choose("network"));
    EXPECT_STREQ(AdService::provider().name(), "null");
}

// The desktop card counts down in real time, so it runs out while the game is paused too.
TEST_F(Ads, DesktopRewardedVideoCompletesOnceAfterItsCountDown) {
    AdService::Choose("desktop");
    Time::SetTimeScale(0.0f);
    AdService::ShowRewarded(Record());
    EXPECT_TRUE(AdService::provider().showing());
    te.Seconds(DesktopAdProvider::kRewardedSeconds - 0.5f);
    EXPECT_TRUE(answers.empty());
    te.Seconds(1.0f);
    EXPECT_EQ(answers, (std::vector<AdResult>{AdResult::Completed}));
    EXPECT_FALSE(AdService::provider().showing());
    te.Seconds(1.0f);
    EXPECT_EQ(answers.size(), 1u);
    Time::SetTimeScale(1.0f);
}

TEST_F(Ads, DesktopInterstitialIsShownNotCompleted) {
    AdService::Choose("desktop");
    AdService::ShowInterstitial(Record());
    te.Seconds(DesktopAdProvider::kInterstitialSeconds + 0.5f);
    EXPECT_EQ(answers, (std::vector<AdResult>{AdResult::Shown}));
}

// A second ask while a card is up has nothing to show; the first one still ends normally.
TEST_F(Ads, OneVideoAtATime) {
    AdService::Choose("desktop");
    AdService::ShowRewarded(Record());
    AdService::ShowInterstitial(Record());
    EXPECT_EQ(answers, (std::vector<AdResult>{AdResult::NoFill}));
    te.Seconds(DesktopAdProvider::kRewardedSeconds + 0.5f);
    EXPECT_EQ(answers, (std::vector<AdResult>{AdResult::NoFill, AdResult::Completed}));
}

// A card taken away before its end (its scene torn down) was seen, but earns nothing.
TEST_F(Ads, ACardGoneEarlyIsNotCompleted) {
    AdService::Choose("desktop");
    AdService::ShowRewarded(Record());
    te.Seconds(1.0f);
    GameObject* card = GameObject::Find("AdCard");
    ASSERT_NE(card, nullptr);
    GameObject::Destroy(card);
    te.Frames(2);
    EXPECT_EQ(answers, (std::vector<AdResult>{AdResult::Shown}));
}

}  // namespace
}  // namespace dg::test
