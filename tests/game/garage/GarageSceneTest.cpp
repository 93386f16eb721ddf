/*
 * Loads the real garage scene and drives it through its manager, as a player would. The showroom
 * builds cars as they are shown, the buttons carry a click sound ahead of their action, and the
 * music source moves from one clip to the next as time runs. What is on show is kept apart from
 * the current car in the profile, and the last test holds that line.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiButton.h"
#include "game/garage/MainGarageManager.h"
#include "game/garage/Showroom.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

struct GarageSceneTest : ::testing::Test {
    test::TestEngine t;
    // Dereferences the instance unchecked, so the scene must be loaded before this is called.
    MainGarageManager& Garage() { return *MainGarageManager::instance.Get(); }
};

TEST_F(GarageSceneTest, OnlyTheShownCarIsBuiltAtLoadAndEachOtherOnceWhenShown) {
    t.Load("MainGarage");
    ASSERT_TRUE(MainGarageManager::instance.Get());
    Showroom& room = Garage().showroom();
    ASSERT_GT(room.count(), 1);
    EXPECT_EQ(room.builtCount(), 1);
    EXPECT_EQ(room.showingID(), "010");
    // The loop starts with the car built at load, so that step adds nothing and the count ends
    // equal to the catalogue.
    for (int i = 0; i < room.count(); ++i)
        room.Show(i);
    EXPECT_EQ(room.builtCount(), room.count());
    room.Show(0);
    EXPECT_EQ(room.builtCount(), room.count()) << "a car shown again is not built again";
    room.Show(room.count() + 5);
    EXPECT_EQ(room.index(), room.count() - 1) << "indexes are kept inside the catalogue";
}

TEST_F(GarageSceneTest, EveryButtonClicks) {
    t.Load("MainGarage");
    GameObject* ui = GameObject::Find("GarageUI");
    ASSERT_TRUE(ui);
    std::vector<UiButton*> buttons;
    ui->GetComponentsInChildren<UiButton>(buttons, true);
    ASSERT_GT(buttons.size(), 50u);
    for (UiButton* b : buttons) {
        ASSERT_FALSE(b->onClick.empty()) << b->gameObject().name();
        ASSERT_TRUE(b->onClick.front().valid()) << b->gameObject().name();
        // Order matters here: the first handler is the sound and the second does the button's
        // work, so a button with one handler counts as unfinished.
        EXPECT_EQ(b->onClick.front().operation->name, "PlayClick") << b->gameObject().name();
        ASSERT_GE(b->onClick.size(), 2u) << b->gameObject().name() << " does nothing but click";
        EXPECT_TRUE(b->onClick[1].valid()) << b->gameObject().name();
    }
    AudioSource* click = Garage().clickAudioSource.Get();
    ASSERT_TRUE(click);
    Garage().PlayClick();
    EXPECT_GT(click->oneShotsPlaying(), 0);
}

TEST_F(GarageSceneTest, TheIntroPlaysThenTheLoop) {
    t.Load("MainGarage");
    AudioSource* music = Garage().backgroundMusicSource.Get();
    ASSERT_TRUE(music);
    // A short run lets the scene start its music before the clip is read.
    t.Seconds(0.3f);
    ASSERT_TRUE(music->clip);
    EXPECT_EQ(music->clip->resourcePath(), "Audios/Music/Intro");
    EXPECT_TRUE(music->isPlaying());
    // Waits a whole clip length from a point already inside the intro, plus half a second, so the
    // change to the loop has happened.
    t.Seconds(music->clip->length() + 0.5f);
    ASSERT_TRUE(music->clip);
    EXPECT_EQ(music->clip->resourcePath(), "Audios/Music/Loop");
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(GarageSceneTest, TheShowroomNeverMakesAnUnownedCarCurrent) {
    t.Load("MainGarage");
    Garage().OpenCars();
    Garage().NextCar();
    EXPECT_EQ(Garage().showroom().showingID(), "020");
    Garage().SelectCarButton();
    Garage().OpenUpgrade();
    Garage().UpgradeEngine();
    // Selecting and upgrading while "020" is on show leaves "010" current and gives "020" no
    // engine level.
    EXPECT_EQ(Prefs::GetString("CurrentCarID"), "010");
    EXPECT_EQ(Prefs::GetInt("020CurrentEngineLevel"), 0);
}

}  // namespace
}  // namespace dg
