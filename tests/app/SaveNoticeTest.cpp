/*
 * Checks the banner that tells the player saving has failed: it appears after the first refused
 * write, stays on top across a scene load, goes after its time and does not return that session.
 * The fixture installs the notice as a late frame hook, so the tests must run frames before
 * looking for the banner.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/SaveNotice.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiScripting.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

namespace fs = std::filesystem;

struct SaveNoticeTest : ::testing::Test {
    SaveNoticeTest() {
        // The notice keeps its once-per-session state outside the fixture, so it is cleared here
        // and again on the way out.
        SaveNotice::ResetSession();
        hook = SaveNotice::Install(t.engine());
    }
    ~SaveNoticeTest() override {
        t.engine().RemoveLateFrameHook(hook);
        SaveNotice::ResetSession();
    }
    // Null while no banner exists, which the tests use as the sign that it is hidden.
    GameObject* Banner() {
        std::string error;
        return UiScripting::FindWidget(std::string(SaveNotice::kObjectName) + "/Band/Text", error);
    }
    // A profile that refuses every set: its file has no write permission.
    void OpenUnwritableProfile() {
        const fs::path p = t.tempDir() / "locked.db";
        Prefs::Open(p);
        // The file must exist before its permissions can be taken away, so one value is written
        // and the profile closed first.
        Prefs::SetInt("Cash", 10);
        Prefs::Close();
        fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        Prefs::Open(p);
    }
    // Built before the constructor's body and destroyed after the destructor's, so the engine is
    // alive for both Install and RemoveLateFrameHook.
    test::TestEngine t;
    int hook = 0;
};

TEST_F(SaveNoticeTest, AFailedSetShowsOneNoticeOverEveryScene) {
    OpenUnwritableProfile();
    t.Frames(5);
    EXPECT_EQ(Banner(), nullptr) << "nothing to tell while nothing failed";

    EXPECT_THROW(Prefs::SetInt("Cash", 20), PrefsWriteError);
    t.Frames(2);
    GameObject* text = Banner();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->GetComponent<UiLabel>()->text.find("Progress cannot be saved"), std::string::npos);
    EXPECT_NE(text->GetComponent<UiLabel>()->text.find("disk is full"), std::string::npos);
    EXPECT_EQ(UiRoot::All().back(), Banner()->transform().root()->gameObject().GetComponent<UiRoot>())
        << "drawn above every other root";

    t.Load("MainGarage");
    EXPECT_NE(Banner(), nullptr) << "it stays over the next scene";
    EXPECT_EQ(UiRoot::All().back()->gameObject().name(), SaveNotice::kObjectName)
        << "above the roots of a scene loaded after it";

    t.Seconds(SaveNotice::kSeconds + 1.0f);
    EXPECT_EQ(Banner(), nullptr) << "it goes after a few seconds";
    // The write still throws; only the notice is held back.
    EXPECT_THROW(Prefs::SetInt("Cash", 30), PrefsWriteError);
    t.Frames(5);
    EXPECT_EQ(Banner(), nullptr) << "once per session";
    EXPECT_TRUE(SaveNotice::shown());
}

}  // namespace
}  // namespace dg
