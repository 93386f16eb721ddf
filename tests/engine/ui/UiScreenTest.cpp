/*
 * Runs a whole screen loaded from a prefab and drives it as a player or a script would. The
 * fixture registers its receiver type, loads the screen and instantiates it under the root; the
 * tests then act through UiScripting, messages or tweens, let frames pass, and read counters and
 * component state. Counter objects in the prefab stand at the far end of the operation bindings,
 * so a count shows that the event went all the way through. Tests that read screen positions or
 * final alphas after a change refresh the layout with events() first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Broadcast.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiScripting.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTween.h"

namespace dg::test {
namespace {

// Answers "SetHue" as a registered operation and "SetDragPoint" (a point) as a message receiver.
struct UiTestReceiver : Component, IMessageReceiver {
    int hues = 0;
    // The negative start values of hue and point differ from anything the tests send, so an object
    // that got no message can be told apart.
    float hue = -1.0f;
    Vec3 point{-1.0f};
    void SetHue(float h) {
        ++hues;
        hue = h;
    }
    // Returning true marks the message as answered, which is what the count from SendMessage
    // reflects. The argument has to hold a Vec3, as std::get throws on any other type.
    bool OnMessage(std::string_view message, const MessageArg& arg) override {
        if (message != "SetDragPoint") return false;
        point = std::get<Vec3>(arg);
        return true;
    }
};

class UiScreen : public UiFixture {
  protected:
    UiScreen() {
        // Has to come before the load, because the prefab contains components of this type; the
        // base fixture has already registered the counter type.
        TypeBuilder<UiTestReceiver>("UiTestReceiver").Operation("SetHue", &UiTestReceiver::SetHue);
        Resources::SetRoot(DG_UI_TEST_ASSETS);
        auto prefab = Resources::Load<Prefab>("Screens/TestScreen");
        // An exception is used because the ASSERT macros return from the function, which a
        // constructor does not allow.
        if (!prefab) throw std::runtime_error("the test screen did not load");
        screen = Resources::Instantiate(*prefab, &rootObject->transform());
        Frame(2);
    }
    // The resource root is shared by the whole process, so it is set back for the tests that
    // follow.
    ~UiScreen() override { Resources::SetRoot(DG_ASSETS_DIR); }

    // Takes a path relative to the loaded screen and gives null when nothing lies there. Count
    // uses the result unchecked, so its path must exist.
    GameObject* Find(const char* path) {
        return screen->transform().Find(path) ? &screen->transform().Find(path)->gameObject() : nullptr;
    }
    int Count(const char* counter) { return Find(counter)->GetComponent<UiCounter>()->count; }
    // Searches the way scripts do, by unique name or full path. A failed search records a test
    // failure with the reason, and null is still returned.
    GameObject* Widget(const char* name) {
        std::string why;
        GameObject* o = UiScripting::FindWidget(name, why);
        EXPECT_TRUE(o) << why;
        return o;
    }

    GameObject* screen = nullptr;
    std::string error;
};

TEST_F(UiScreen, TappingTheButtonRunsItsOperationOnce) {
    ASSERT_TRUE(UiScripting::Tap(Widget("Play"), error)) << error;
    EXPECT_EQ(Count("ClickCounter"), 1);
    Frame();
    ASSERT_TRUE(UiScripting::Press(Widget("Play"), error)) << error;
    Frame(10);
    EXPECT_EQ(Count("ClickCounter"), 1);  // a click needs the release
    ASSERT_TRUE(UiScripting::Release(Widget("Play"), error)) << error;
    EXPECT_EQ(Count("ClickCounter"), 2);
}

TEST_F(UiScreen, TheDisabledButtonIgnoresTaps) {
    EXPECT_FALSE(UiScripting::IsEnabled(Widget("Locked")));
    EXPECT_TRUE(UiScripting::IsEnabled(Widget("Play")));
    // Tap succeeds here although the button is disabled: its result says that the pointer could be
    // delivered, not that the widget acted on it. The counter is what shows that nothing ran.
    ASSERT_TRUE(UiScripting::Tap(Widget("Locked"), error)) << error;
    EXPECT_EQ(Count("ClickCounter"), 0);
    Widget("Locked")->GetComponent<UiButton>()->SetIsEnabled(true);
    ASSERT_TRUE(UiScripting::Tap(Widget("Locked"), error)) << error;
    EXPECT_EQ(Count("ClickCounter"), 1);
}

TEST_F(UiScreen, TheSliderMovesAsAPlayerMovesIt) {
    GameObject* volume = Widget("Volume");
    ASSERT_TRUE(UiScripting::SetSlider(volume, 0.75f, error)) << error;
    EXPECT_FLOAT_EQ(volume->GetComponent<UiSlider>()->value, 0.75f);
    // The drag may report several changes on its way to 0.75, so only a lower limit is checked.
    EXPECT_GE(Count("ChangeCounter"), 1);
    EXPECT_FLOAT_EQ(Find("Volume/Fill")->GetComponent<UiSprite>()->fillAmount, 0.75f);
}

TEST_F(UiScreen, ADragMovesTheScrollViewAndMomentumCarriesOn) {
    GameObject* cards = Find("Cards");
    const float start = cards->transform().localPosition().x;
    // Drag runs engine frames itself with the given step, so on return the finger is already up
    // and the view has followed it.
    ASSERT_TRUE(UiScripting::Drag(Widget("Card1"), {-300, 0}, t.engine(), 1.0f / 60.0f, error)) << error;
    const float released = cards->transform().localPosition().x;
    EXPECT_NEAR(released - start, -300.0f, 1.0f);
    Frame(10);
    const float carried = cards->transform().localPosition().x;
    EXPECT_LT(carried, released - 50.0f);  // it keeps going the same way
    Frame(180);
    const float rest = cards->transform().localPosition().x;
    Frame(30);
    // Exact equality is intended: the momentum has to reach zero, not merely become too small to
    // see.
    EXPECT_EQ(cards->transform().localPosition().x, rest);  // and comes to rest
    EXPECT_EQ(cards->GetComponent<UiScrollView>()->currentMomentum, Vec3(0.0f));
    // The clip window stays where it was.
    UiPanel* panel = cards->GetComponent<UiPanel>();
    // The window centre is relative to the moving view, so it has to shift by the opposite amount.
    // With the view at x = -400 the centre must be at 400.
    EXPECT_NEAR(panel->clipWindowCenter().x + rest, 0.0f, 1e-2f);
}

TEST_F(UiScreen, WithoutMomentumTheViewStopsWhereTheFingerLeftIt) {
    GameObject* cards = Find("Cards");
    cards->GetComponent<UiScrollView>()->momentumAmount = 0.0f;
    ASSERT_TRUE(UiScripting::Drag(Widget("Card1"), {-200, 0}, t.engine(), 1.0f / 60.0f, error)) << error;
    const float released = cards->transform().localPosition().x;
    Frame(30);
    EXPECT_EQ(cards->transform().localPosition().x, released);
}

TEST_F(UiScreen, CentringBringsTheChosenCardToTheMiddle) {
    auto* scroll = Find("Cards")->GetComponent<UiScrollView>();
    scroll->CenterOn(&Find("Cards/Card3")->transform());
    Frame(120);
    // Refreshes the corners after the last frame; 640 is the middle of the 1280-pixel screen.
    events();
    const Vec2 centre = Find("Cards/Card3")->GetComponent<UiSprite>()->screenCenter();
    EXPECT_NEAR(centre.x, 640.0f, 0.5f);
    EXPECT_EQ(scroll->centeredObject(), &Find("Cards/Card3")->transform());
    EXPECT_EQ(scroll->NearestChild(), &Find("Cards/Card3")->transform());
    // Centring after a drag snaps to a card.
    scroll->centerOnChild = true;
    ASSERT_TRUE(UiScripting::Drag(Widget("Card3"), {120, 0}, t.engine(), 1.0f / 60.0f, error)) << error;
    Frame(180);
    events();
    const Transform* nearest = scroll->NearestChild();
    ASSERT_TRUE(nearest);
    EXPECT_NEAR(nearest->gameObject().GetComponent<UiSprite>()->screenCenter().x, 640.0f, 0.5f);
    // The drag to the right has to end on a different card, otherwise a view that just sprang back
    // to Card3 would pass too.
    EXPECT_NE(nearest, &Find("Cards/Card3")->transform());
}

TEST_F(UiScreen, AFadeReplayedTwiceRestartsAndFinishesOnce) {
    GameObject* message = Find("Message");
    UiPanel* panel = message->GetComponent<UiPanel>();
    ASSERT_TRUE(UiTween::Replay<AlphaTween>(message));
    Frame(20);
    EXPECT_LT(panel->alpha, 0.9f);
    ASSERT_TRUE(UiTween::Replay<AlphaTween>(message));
    // No frame has run since the second replay, so the restart itself must put the start value
    // back.
    EXPECT_EQ(panel->alpha, 1.0f);
    Frame(60);
    EXPECT_EQ(panel->alpha, 0.0f);
    // The first run was cut short and must not report an end; only the second one does.
    EXPECT_EQ(Count("FadeCounter"), 1);
    // The label under the faded panel draws with the panel's alpha.
    events();
    EXPECT_EQ(Find("Message/Text")->GetComponent<UiWidget>()->finalAlpha(), 0.0f);
}

TEST_F(UiScreen, ABroadcastReachesEveryReceiverUnderTheObjectAndNothingElse) {
    auto hues = [&](const char* path) { return Find(path)->GetComponent<UiTestReceiver>()->hues; };
    const int answered = BroadcastMessage(*Find("Picker"), "SetHue", 0.25f);
    // The four are Picker, Hue, Square and Thumb, each counted once whatever its depth.
    EXPECT_EQ(answered, 4);
    EXPECT_EQ(hues("Picker"), 1);
    EXPECT_EQ(hues("Picker/Hue"), 1);
    EXPECT_EQ(hues("Picker/Square"), 1);
    EXPECT_EQ(hues("Picker/Square/Thumb"), 1);
    EXPECT_EQ(hues("Picker/Hidden"), 0);  // inactive objects do not listen
    EXPECT_EQ(hues("Outside"), 0);
    EXPECT_FLOAT_EQ(Find("Picker/Square/Thumb")->GetComponent<UiTestReceiver>()->hue, 0.25f);
    // No receiver is required, and arguments that operations cannot take reach message receivers.
    LogCapture log;
    // A message without a receiver gives zero and writes no error to the log.
    EXPECT_EQ(BroadcastMessage(*Find("Picker"), "NobodyListens", 1.0f), 0);
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
    // SendMessage stays on the one object, unlike a broadcast, and the point arrives through
    // OnMessage because no operation takes it.
    EXPECT_EQ(SendMessage(*Find("Picker/Square/Thumb"), "SetDragPoint", Vec3(0.5f, 0.25f, 0)), 1);
    EXPECT_EQ(Find("Picker/Square/Thumb")->GetComponent<UiTestReceiver>()->point, Vec3(0.5f, 0.25f, 0));
    EXPECT_EQ(Find("Picker/Hue")->GetComponent<UiTestReceiver>()->point, Vec3(-1.0f));
}

TEST_F(UiScreen, ScriptsFindWidgetsByPathOrUniqueNameAndReadThem) {
    std::string text;
    ASSERT_TRUE(UiScripting::Text(Widget("Play"), text));
    EXPECT_EQ(text, "PLAY");
    EXPECT_EQ(Widget("UI/Screen/Play/Caption"), Widget("Caption"));
    Find("Message")->SetActive(false);
    EXPECT_FALSE(UiScripting::IsActive(Widget("Message")));
    // The text object was not switched off itself; its inactive parent is enough for the tap to be
    // refused.
    EXPECT_FALSE(UiScripting::Tap(Find("Message/Text"), error));
    EXPECT_NE(error.find("not active"), std::string::npos) << error;

    GameObject::Create("Play", &rootObject->transform());  // now two objects are called "Play"
    // With two matches the search returns neither and puts their number in the error text.
    EXPECT_EQ(UiScripting::FindWidget("Play", error), nullptr);
    EXPECT_NE(error.find("2 objects"), std::string::npos) << error;
    EXPECT_EQ(UiScripting::FindWidget("UI/Screen/Nothing", error), nullptr);
}

TEST_F(UiScreen, ACoveredWidgetCannotBeTapped) {
    // Covers virtual x -300 to 300 and y 80 to 280, which includes the Locked button. That button
    // accepts a tap in the earlier test, so the refusal here comes from the cover.
    auto* cover = Add("Popup", {0, 180}, {600, 200});
    cover->gameObject().AddComponent<PointerRecorder>();
    EXPECT_FALSE(UiScripting::Tap(Widget("Locked"), error));
    EXPECT_NE(error.find("covered by"), std::string::npos) << error;
    EXPECT_EQ(Count("ClickCounter"), 0);
}

TEST_F(UiScreen, MisspeltNamesInAScreenFileAreLoadErrors) {
    struct Case {
        const char* file;
        const char* fragment;
    };
    const Case cases[] = {
        {"Screens/MisspeltOperation", "Cuont"},
        {"Screens/BadEnumName", "centre"},
        {"Screens/BadEase", "easeInOutCubicc"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // One wrong name fails the whole load, and the log has to quote the misspelt word so that
        // it can be found in the file.
        EXPECT_EQ(Resources::Load<Prefab>(c.file), nullptr) << c.file;
        EXPECT_TRUE(log.Contains(c.fragment)) << c.file;
    }
}

}  // namespace
}  // namespace dg::test
