/*
 * Checks the market from its offer data to the money it moves. Config tests feed text to the
 * parser; the play tests load a driving scene, open the market through the menu controller and
 * work the shop, then read balances from Prefs. Choosing an offer only asks a question, and the
 * exchange happens on Confirm. Opening the market also stops game time and the car, and closing
 * must bring back whatever was there before. Rewarded videos pay into the same balances and share
 * one cool-down, held in static state like the counters the tests compare.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/ads/AdService.h"
#include "engine/ads/DesktopAdProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/play/MenuController.h"
#include "game/play/PauseMenu.h"
#include "game/play/PlayHud.h"
#include "game/play/market/MarketOffers.h"
#include "game/play/market/MarketParent.h"
#include "game/play/market/RewardedAdTimer.h"
#include "game/play/market/RewardedVideos.h"
#include "game/play/market/ShopManager.h"
#include "support/TestEngine.h"

namespace dg::test {
namespace {

int Cash() {
    return Prefs::GetInt(keys::kCash);
}
int Diamonds() {
    return Prefs::GetInt(keys::kDiamond);
}
// True only if the object still exists and neither it nor a parent is switched off.
bool Shown(const Ref<GameObject>& o) {
    return o.Get() && o.Get()->activeInHierarchy();
}

TEST(MarketConfig, OffersWithNoPriceOrNoRewardAreLeftOut) {
    const MarketConfig c = MarketConfig::Parse(R"({
        "offers": [
            {"id": "A", "diamonds": 5, "cash": 4000},
            {"id": "NoPrice", "cash": 4000},
            {"id": "ZeroPrice", "diamonds": 0, "cash": 4000},
            {"id": "NoReward", "diamonds": 5},
            {"id": "NegativeReward", "diamonds": 5, "cash": -1},
            {"id": "Fraction", "diamonds": 2.5, "cash": 100},
            {"id": "Text", "diamonds": "5", "cash": 100},
            7,
            {"id": "B", "diamonds": 60, "cash": 70000}],
        "rewardedVideos": {"Freeroam": {"cash": 2500}, "Garage": {"cash": 0}}})");
    ASSERT_EQ(c.offers.size(), 2u);
    EXPECT_EQ(c.offers[0].id, "A");
    // "B" was last in the text but is at index 1 here: rejected entries leave no gap, so an
    // offer's index is its place among the accepted ones.
    EXPECT_EQ(c.offers[1].diamonds, 60);
    EXPECT_EQ(c.offers[1].cash, 70000);
    EXPECT_EQ(c.rejected.size(), 8u);  // six bad offers, one non-object, one video that gives nothing
    EXPECT_EQ(c.freeroamVideo.cash, 2500);
    EXPECT_EQ(c.garageVideo.cash + c.garageVideo.diamonds, 0);
}

TEST(MarketConfig, BrokenFileGivesAnEmptyMarket) {
    // Bad text does not throw; the caller learns of it from a non-empty rejected list.
    const MarketConfig c = MarketConfig::Parse("{ not json");
    EXPECT_TRUE(c.offers.empty());
    EXPECT_FALSE(c.rejected.empty());
}

TEST(MarketConfig, TheGamesOffersRunFromASmallToALargePack) {
    TestEngine te;
    const MarketConfig& c = MarketConfig::Loaded();
    EXPECT_TRUE(c.rejected.empty());
    ASSERT_EQ(c.offers.size(), 4u);
    // Both price and cash must rise strictly from one offer to the next, so the order in the data
    // matters.
    for (size_t i = 1; i < c.offers.size(); ++i) {
        EXPECT_GT(c.offers[i].diamonds, c.offers[i - 1].diamonds);
        EXPECT_GT(c.offers[i].cash, c.offers[i - 1].cash);
    }
    EXPECT_GT(c.freeroamVideo.cash + c.freeroamVideo.diamonds, 0);
    EXPECT_GT(c.garageVideo.cash + c.garageVideo.diamonds, 0);
}

// The play scene on the proving ground, with the market opened from driving.
class PlayMarket : public ::testing::Test {
  protected:
    // The second of running time lets the scene start before the controller and the car are looked
    // up. A failed ASSERT here keeps the test body from running with null pointers.
    void SetUp() override {
        te.Load("ProvingGround");
        te.Seconds(1.0f);
        play = MenuController::current();
        ASSERT_NE(play, nullptr);
        vc = TheManager::drivo_controller.Get();
        ASSERT_NE(vc, nullptr);
    }
    // Keys and time scale are global and several tests end with the market open at scale 0 or with
    // W held, so both are put back for the next test.
    void TearDown() override {
        Input::SetKey(Key::W, false);
        Time::SetTimeScale(1.0f);
    }
    ShopManager* OpenShop() {
        play->OpenMarket();
        te.Frames(2);
        return MarketParent::shop();
    }
    // The offer that costs exactly `diamonds`.
    static int OfferFor(int diamonds) {
        const auto& offers = MarketConfig::Loaded().offers;
        for (size_t i = 0; i < offers.size(); ++i)
            if (offers[i].diamonds == diamonds) return static_cast<int>(i);
        // No offer has this price. Check for -1 before using the result as an unsigned index,
        // where it would become a huge number.
        return -1;
    }
    TestEngine te;
    MenuController* play = nullptr;
    VehicleController* vc = nullptr;
};

TEST_F(PlayMarket, AnExchangeTakesTheDiamondsAndGivesTheCash) {
    Prefs::SetInt(keys::kDiamond, 10);
    Prefs::SetInt(keys::kCash, 150);
    ShopManager* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    const int offer = OfferFor(10);
    ASSERT_GE(offer, 0) << "an offer asks exactly 10 diamonds";
    const int cash = MarketConfig::Loaded().offers[static_cast<size_t>(offer)].cash;
    shop->SelectOffer(offer);
    ASSERT_TRUE(Shown(shop->confirmationParent));
    EXPECT_FALSE(Shown(shop->notEnoughDiamondParent));
    // The amounts are written out here while the cash is read from the config, so a change to the
    // 10 diamond offer needs this text and the "9,150" below changed too.
    EXPECT_EQ(shop->confirmationLabel->GetText(),
              "Are you sure you wish to get 9,000 Cash in exchange for 10 Diamonds?");
    // The shop's buttons are locked while the question is open, so no second offer can be picked
    // behind it.
    for (const auto& b : shop->allButtons)
        EXPECT_FALSE(b->IsEnabled());
    EXPECT_EQ(Cash(), 150) << "nothing changes before yes";
    // The counter is static and carries over from earlier exchanges in the process, so only its
    // growth by one is checked.
    const int before = ShopManager::exchangesMade;
    shop->Confirm();
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_EQ(Cash(), 150 + cash);
    EXPECT_EQ(ShopManager::exchangesMade, before + 1);
    EXPECT_FALSE(Shown(shop->confirmationParent));
    EXPECT_EQ(shop->cashLabel->GetText(), "9,150");
    EXPECT_EQ(shop->diamondLabel->GetText(), "0");
    for (const auto& b : shop->allButtons)
        EXPECT_TRUE(b->IsEnabled());
    // A second yes without a new question does nothing.
    shop->Confirm();
    EXPECT_EQ(Cash(), 150 + cash);
}

TEST_F(PlayMarket, WithNoDiamondsTheNotEnoughDialogShowsAndNothingChanges) {
    Prefs::SetInt(keys::kDiamond, 0);
    Prefs::SetInt(keys::kCash, 500);
    ShopManager* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    for (int offer = 0; offer < 4; ++offer) {
        shop->SelectOffer(offer);
        EXPECT_TRUE(Shown(shop->notEnoughDiamondParent)) << offer;
        EXPECT_FALSE(Shown(shop->confirmationParent)) << offer;
        // A refused offer is not left pending: Confirm after the not-enough dialog opens has
        // nothing to act on.
        shop->Confirm();
        EXPECT_EQ(Cash(), 500);
        EXPECT_EQ(Diamonds(), 0);
        shop->CloseNotEnoughDiamonds();
        EXPECT_FALSE(Shown(shop->notEnoughDiamondParent));
        for (const auto& b : shop->allButtons)
            EXPECT_TRUE(b->IsEnabled());
    }
}

// Diamonds spent elsewhere while the question was open: yes reads the balance again and refuses.
TEST_F(PlayMarket, ConfirmRefusesWhenTheBalanceFellSinceTheQuestion) {
    Prefs::SetInt(keys::kDiamond, 10);
    Prefs::SetInt(keys::kCash, 0);
    ShopManager* shop = OpenShop();
    shop->SelectOffer(OfferFor(10));
    ASSERT_TRUE(Shown(shop->confirmationParent));
    // Written straight to the profile, behind the shop's back, while the question for 10 diamonds
    // is still open.
    Prefs::SetInt(keys::kDiamond, 3);
    shop->Confirm();
    EXPECT_EQ(Diamonds(), 3);
    EXPECT_EQ(Cash(), 0);
    EXPECT_TRUE(Shown(shop->notEnoughDiamondParent));
}

// The process loses its footing between the exchange's two writes (the cash given, the diamonds not yet
// taken): neither in memory nor in the profile file is a diamond or a dollar lost or made; the next
// exchange then lands once.
TEST_F(PlayMarket, AFailureBetweenTheExchangesWritesLosesAndMakesNothing) {
    Prefs::SetInt(keys::kDiamond, 25);
    Prefs::SetInt(keys::kCash, 700);
    ShopManager* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    const int offer = OfferFor(10);
    ASSERT_GE(offer, 0);
    const int cash = MarketConfig::Loaded().offers[static_cast<size_t>(offer)].cash;
    const int before = ShopManager::exchangesMade;
    // Static so that a lambda without captures can reach it, and set to 0 separately because a
    // static is initialised just once, even if the test is repeated in the same process.
    static int failures = 0;
    failures = 0;
    ShopManager::betweenExchangeWrites = [] {
        ++failures;
        throw std::runtime_error("the power went");
    };
    shop->SelectOffer(offer);
    // The exception must not come out of Confirm, or the test would fail here; the shop absorbs it
    // and leaves the balances as they were.
    shop->Confirm();
    // The hook is static too: left in place, it would break the second exchange below.
    ShopManager::betweenExchangeWrites = nullptr;
    EXPECT_EQ(failures, 1) << "the failure sat between the writes";
    EXPECT_EQ(Cash(), 700);
    EXPECT_EQ(Diamonds(), 25);
    EXPECT_EQ(ShopManager::exchangesMade, before);
    EXPECT_EQ(shop->cashLabel->GetText(), "700");
    // The path is taken before closing, then the profile is opened again from it, so the next
    // checks read what was written to disk and not values held in memory.
    const auto profile = Prefs::Path();
    Prefs::Close();
    Prefs::Open(profile);
    EXPECT_EQ(Cash(), 700) << "the file holds no half exchange";
    EXPECT_EQ(Diamonds(), 25);

    // The question is asked afresh after the failure, and this time 25 - 10 leaves 15 diamonds.
    shop->SelectOffer(offer);
    shop->Confirm();
    EXPECT_EQ(Cash(), 700 + cash);
    EXPECT_EQ(Diamonds(), 15);
    Prefs::Close();
    Prefs::Open(profile);
    EXPECT_EQ(Cash(), 700 + cash);
    EXPECT_EQ(Diamonds(), 15);
    EXPECT_EQ(ShopManager::exchangesMade, before + 1);
}

TEST_F(PlayMarket, CancelExchangesNothing) {
    // 60 diamonds cover this offer, so the question opens and not the not-enough dialog.
    Prefs::SetInt(keys::kDiamond, 60);
    ShopManager* shop = OpenShop();
    shop->BuyCash4();
    ASSERT_TRUE(Shown(shop->confirmationParent));
    shop->CloseConfirmation();
    EXPECT_EQ(Diamonds(), 60);
    EXPECT_EQ(Cash(), 0);
    EXPECT_FALSE(Shown(shop->confirmationParent));
}

TEST_F(PlayMarket, OpenedWhileDrivingItFreezesAndClosingGivesBackADrivableCar) {
    play->OpenMarket();
    te.Frames(3);
    EXPECT_TRUE(MarketParent::isOpen());
    // Stopping time alone is not relied on: the car's controller is switched off as well, and both
    // must be undone on closing.
    EXPECT_FALSE(vc->enabled());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(Shown(play->hud->gamePlayParent));
    EXPECT_FALSE(Shown(play->hud->topBarParent));
    Input::SetKey(Key::W, true);  // held through the close: inputs start released, then the key counts
    // The market's own close button.
    GameObject* close = GameObject::Find("MarketParent/Window/CloseMarketButton");
    ASSERT_NE(close, nullptr);
    close->GetComponent<UiButton>()->OnClick();
    EXPECT_FALSE(MarketParent::isOpen());
    EXPECT_TRUE(vc->enabled());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(Shown(play->hud->gamePlayParent));
    EXPECT_TRUE(Shown(play->hud->topBarParent));
    // W is already held, yet the steering reads zero straight after closing: no old input is
    // carried into the drive.
    EXPECT_EQ(vc->steerInput, 0.0f);
    const Vec3 start = TheManager::carObject->transform().position();
    te.Seconds(2.0f);
    const Vec3 end = TheManager::carObject->transform().position();
    // More than 3 units in two seconds is real driving; a car merely settling on its wheels would
    // not get that far.
    EXPECT_GT(glm::length(end - start), 3.0f) << "the car drives again";
}

TEST_F(PlayMarket, FromThePauseMenuItReturnsToThePauseMenu) {
    play->PauseGame();
    te.Frames(3);
    play->OpenMarket();
    te.Frames(2);
    // The pause panel gives way while the market is up, and closing has to show it again.
    EXPECT_FALSE(Shown(play->pause->pauseParent));
    play->CloseMarket();
    EXPECT_TRUE(play->paused);
    EXPECT_TRUE(Shown(play->pause->pauseParent));
    EXPECT_TRUE(play->hud->topBarParent->activeSelf());
    // Closing the market undoes only its own layer, so the car and the clock stay stopped for the
    // pause beneath it.
    EXPECT_FALSE(vc->enabled());
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

// Escape over the market closes it (back to driving), not the pause menu under it.
TEST_F(PlayMarket, EscapeClosesTheMarket) {
    play->OpenMarket();
    te.Frames(2);
    // Held for one frame and then released, so it acts as a single press. If the pause menu also
    // took it, paused would be true below.
    Input::SetKey(Key::Escape, true);
    te.Frames(1);
    Input::SetKey(Key::Escape, false);
    te.Frames(1);
    EXPECT_FALSE(MarketParent::isOpen());
    EXPECT_FALSE(play->paused);
    EXPECT_TRUE(vc->enabled());
}

TEST_F(PlayMarket, FromABetPageItReturnsToItWithTheCarStopped) {
    // The two lines set up by hand what the close has to respect: an event page is open and the
    // car is off.
    play->eventMenu = true;
    vc->SetEnabled(false);
    play->OpenMarket();
    play->CloseMarket();
    EXPECT_FALSE(vc->enabled());
    EXPECT_TRUE(play->hud->topBarParent->activeSelf());
    // Clears the flag that was set by hand, so the controller does not end the test believing a
    // page is open.
    play->eventMenu = false;
}

// The market prompt's close leaves whatever was open and hands the car back.
TEST_F(PlayMarket, CloseMarketAskGivesDrivingBack) {
    play->PauseGame();
    play->OpenMarket();
    te.Frames(2);
    // Unlike CloseMarket, which would return to the pause menu here, this leaves both layers at
    // once and restores the time scale.
    play->CloseMarketAsk();
    EXPECT_FALSE(MarketParent::isOpen());
    EXPECT_FALSE(play->paused);
    EXPECT_FALSE(Shown(play->pause->pauseParent));
    EXPECT_TRUE(vc->enabled());
    EXPECT_TRUE(Shown(play->hud->gamePlayParent));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Input::SetKey(Key::W, true);
    const Vec3 start = TheManager::carObject->transform().position();
    te.Seconds(2.0f);
    EXPECT_GT(glm::length(TheManager::carObject->transform().position() - start), 3.0f);
}

TEST_F(PlayMarket, TheMarketIsMadeOnceAndOutlivesTheScene) {
    // A running count over the whole process, so the test looks at its growth: two openings add
    // one market.
    const int made = MarketParent::createdCount();
    play->OpenMarket();
    play->CloseMarket();
    play->OpenMarket();
    play->CloseMarket();
    EXPECT_EQ(MarketParent::createdCount(), made + 1);
    GameObject* market = TheManager::marketParent.Get();
    ASSERT_NE(market, nullptr);
    te.Load("ProvingGround");
    te.Frames(2);
    // The same pointer after a new load means that the object was kept, not made again.
    EXPECT_EQ(TheManager::marketParent.Get(), market);
    ASSERT_NE(MenuController::current(), nullptr);
    // The fixture's play pointer belongs to the scene that was replaced, so the controller is
    // looked up again.
    MenuController::current()->OpenMarket();
    EXPECT_EQ(MarketParent::createdCount(), made + 1);
    EXPECT_TRUE(MarketParent::isOpen());
}

TEST_F(PlayMarket, TheDesktopVideoPaysItsRewardOnce) {
    AdService::Choose("desktop");
    Prefs::SetInt(keys::kCash, 100);
    ShopManager* shop = OpenShop();
    te.Frames(2);
    const int reward = MarketConfig::Loaded().freeroamVideo.cash;
    ASSERT_GT(reward, 0);
    const int before = RewardedVideos::rewardsGranted;
    shop->WatchVideo();
    shop->WatchVideo();  // a second press while the card is up
    // The market holds the time scale at 0, so the video has to count down outside game time or it
    // would never end. The extra second goes past its end.
    te.Seconds(DesktopAdProvider::kRewardedSeconds + 1.0f);
    EXPECT_EQ(Cash(), 100 + reward);
    EXPECT_EQ(RewardedVideos::rewardsGranted, before + 1);
    EXPECT_EQ(shop->videoMessageLabel->GetText(), "+2,500 CASH");
    // Cooling down: another video is not offered yet.
    EXPECT_LT(RewardedAdTimer::value, 1.0f);
    shop->WatchVideo();
    te.Seconds(DesktopAdProvider::kRewardedSeconds + 1.0f);
    // The press during the cool-down started no video: after another full video length the cash is
    // unchanged.
    EXPECT_EQ(Cash(), 100 + reward);
    GameObject* video = GameObject::Find("MarketParent/Window/VideoButton");
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(video->GetComponent<UiButton>()->IsEnabled());
}

TEST_F(PlayMarket, WithTheNullProviderAVideoPaysNothing) {
    AdService::Choose("null");
    Prefs::SetInt(keys::kCash, 100);
    ShopManager* shop = OpenShop();
    shop->WatchVideo();
    te.Seconds(DesktopAdProvider::kRewardedSeconds + 1.0f);
    EXPECT_EQ(Cash(), 100);
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_EQ(shop->videoMessageLabel->GetText(), "No video available right now");
    EXPECT_EQ(RewardedAdTimer::value, 1.0f) << "no video, no cool-down";
}

// The cool-down runs in game time (still while paused) and a button that starts later (the market's, after
// the HUD's) does not restart it.
TEST_F(PlayMarket, TheCoolDownTakesAHundredSecondsOfGameTime) {
    // The HUD's own video button has started by now, which is what has counted here before the
    // market exists.
    ASSERT_GE(RewardedAdTimer::opened, 1);
    ASSERT_EQ(RewardedAdTimer::value, 1.0f);
    RewardedAdTimer::StartCoolDown();
    te.Seconds(10.0f);
    // 10 of 100 seconds gives 0.1; the tolerance of 0.02 allows for two seconds of drift.
    EXPECT_NEAR(RewardedAdTimer::value, 0.1f, 0.02f);
    const int opened = RewardedAdTimer::opened;
    OpenShop();
    te.Frames(2);
    // The market's button has started and been counted, yet the value keeps its place.
    EXPECT_EQ(RewardedAdTimer::opened, opened + 1);
    EXPECT_NEAR(RewardedAdTimer::value, 0.1f, 0.02f);
    GameObject* video = GameObject::Find("MarketParent/Window/VideoButton");
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(video->GetComponent<UiButton>()->IsEnabled());
    te.Seconds(20.0f);  // time scale 0: no game time passes
    EXPECT_NEAR(RewardedAdTimer::value, 0.1f, 0.02f);
    play->CloseMarket();
    te.Seconds(45.0f);
    // Only the 45 seconds after closing count: 0.1 + 0.45 = 0.55.
    EXPECT_NEAR(RewardedAdTimer::value, 0.55f, 0.02f);
    EXPECT_FALSE(RewardedAdTimer::ready());
    te.Seconds(46.0f);
    // 0.55 + 0.46 would pass 1, but the value stops at exactly 1, which is why it can be compared
    // without a tolerance.
    EXPECT_EQ(RewardedAdTimer::value, 1.0f);
    EXPECT_TRUE(RewardedAdTimer::ready());
}

// The HUD's video button pays the free-roam reward through the same service.
TEST_F(PlayMarket, TheHudVideoButtonPaysTheFreeRoamReward) {
    AdService::Choose("desktop");
    Prefs::SetInt(keys::kCash, 0);
    GameObject* button = GameObject::Find("MenuController/HUD/VideoButton");
    ASSERT_NE(button, nullptr);
    button->GetComponent<UiButton>()->OnClick();
    te.Seconds(DesktopAdProvider::kRewardedSeconds + 1.0f);
    EXPECT_EQ(Cash(), MarketConfig::Loaded().freeroamVideo.cash);
    // Gives the button a moment to pick up the cool-down that the reward started.
    te.Frames(2);
    EXPECT_FALSE(button->GetComponent<UiButton>()->IsEnabled()) << "cooling down";
}

TEST_F(PlayMarket, EveryPauseAsksForAnInterstitial) {
    AdService::Choose("desktop");
    const int asked = AdService::requests();
    play->PauseGame();
    te.Frames(2);
    EXPECT_EQ(AdService::requests(), asked + 1);
    EXPECT_NE(GameObject::Find("AdCard"), nullptr);
    // The card goes away by itself although the game is still paused, so it does not wait for game
    // time.
    te.Seconds(DesktopAdProvider::kInterstitialSeconds + 0.5f);
    EXPECT_EQ(GameObject::Find("AdCard"), nullptr);
    play->PlayGame();
    play->PauseGame();
    // No frame has run since the second pause: the request is made inside PauseGame itself, and a
    // recent interstitial does not hold it back.
    EXPECT_EQ(AdService::requests(), asked + 2);
}

}  // namespace
}  // namespace dg::test
