/*
 * Drives the UI's pointer handling from hit test to handler and checks what the widgets, buttons,
 * scroll views and sliders make of it. Pointer events are mostly sent straight to the event
 * system, which finds the top-most widget under the point and passes press, drag, release and
 * click to handlers on it or on an object above it. One test goes through Input instead, where
 * touches are delivered by the next frame. Positions are given from the screen's centre and
 * converted by Screen.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "UiFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiSlider.h"

namespace dg::test {
namespace {

using UiEvents = UiFixture;

TEST_F(UiEvents, ATapPressesReleasesAndClicksOnce) {
    auto* w = Add("Button", {0, 0}, {100, 50});
    auto* rec = w->gameObject().AddComponent<PointerRecorder>();
    auto* counter = rootObject->AddComponent<UiCounter>();
    auto* button = w->gameObject().AddComponent<UiButton>();
    // The binding names its method by text, and the UiCounter that has it sits on the same root
    // object.
    button->onClick.push_back(Bind(rootObject, "Count"));
    Frame();
    Tap({10, 5});
    // The recorder shares its object with the button, and both receive the tap.
    EXPECT_EQ(rec->events, (std::vector<std::string>{"press", "release", "click"}));
    EXPECT_EQ(counter->count, 1);
    Tap({300, 300});  // beside it
    EXPECT_EQ(counter->count, 1);
}

// The button was added last and lies on top, so even when disabled it is what the pointer hits.
// The event ends there: neither the recorder beside the button nor the widget below hears of it.
TEST_F(UiEvents, ADisabledButtonSwallowsThePointer) {
    auto* below = Add("Below", {0, 0}, {400, 400});
    auto* belowRec = below->gameObject().AddComponent<PointerRecorder>();
    auto* w = Add("Button", {0, 0}, {100, 50});
    auto* rec = w->gameObject().AddComponent<PointerRecorder>();
    auto* counter = rootObject->AddComponent<UiCounter>();
    auto* button = w->gameObject().AddComponent<UiButton>();
    button->onClick.push_back(Bind(rootObject, "Count"));
    button->SetIsEnabled(false);
    Frame();
    Tap({0, 0});
    EXPECT_TRUE(rec->events.empty());
    EXPECT_TRUE(belowRec->events.empty());
    EXPECT_EQ(counter->count, 0);
    button->SetIsEnabled(true);
    Tap({0, 0});
    EXPECT_EQ(counter->count, 1);
}

// Order is decided by panel depth first, then widget depth, then place in the hierarchy. The upper
// widget is shifted 20 to the right, so it covers x from -30 to 70 and the lower one -50 to 50: x
// = 10 lies in both, x = -45 only in the lower.
TEST_F(UiEvents, TheTopMostWidgetGetsThePointer) {
    struct Case {
        int lowerPanelDepth, upperPanelDepth, lowerDepth, upperDepth;
        bool upperWins;
    };
    const Case cases[] = {
        {0, 0, 0, 1, true},   // deeper widget in the same panel
        {0, 0, 5, 1, false},  // depth beats hierarchy order
        {0, 0, 0, 0, true},   // same depth: the later one in the hierarchy
        {2, 1, 0, 9, false},  // a deeper panel beats any widget depth
    };
    for (const Case& c : cases) {
        GameObject* p1 = GameObject::Create("Lower", &rootObject->transform());
        p1->AddComponent<UiPanel>()->depth = c.lowerPanelDepth;
        GameObject* p2 = GameObject::Create("Upper", &rootObject->transform());
        p2->AddComponent<UiPanel>()->depth = c.upperPanelDepth;
        auto* lower = Add("A", {0, 0}, {100, 100}, true, p1);
        lower->depth = c.lowerDepth;
        auto* upper = Add("B", {20, 0}, {100, 100}, true, p2);
        upper->depth = c.upperDepth;
        UiWidget* hit = events().HitTest(Screen({10, 0}));
        EXPECT_EQ(hit, c.upperWins ? upper : lower)
            << c.lowerPanelDepth << c.upperPanelDepth << c.lowerDepth << c.upperDepth;
        EXPECT_EQ(events().HitTest(Screen({-45, 0})), lower);  // only the lower one there
        // Both panels must be gone at once, or the next case's hit test would still find this
        // case's widgets.
        GameObject::DestroyImmediate(p1);
        GameObject::DestroyImmediate(p2);
    }
}

TEST_F(UiEvents, WidgetsWithoutAHitAreaInactiveOnesAndClippedPartsAreNotHit) {
    auto* bare = Add("Label", {0, 0}, {100, 100}, false);
    EXPECT_EQ(events().HitTest(Screen({0, 0})), nullptr);
    bare->hitArea = true;
    EXPECT_EQ(events().HitTest(Screen({0, 0})), bare);
    bare->gameObject().SetActive(false);
    EXPECT_EQ(events().HitTest(Screen({0, 0})), nullptr);

    GameObject* clip = GameObject::Create("Clip", &rootObject->transform());
    auto* panel = clip->AddComponent<UiPanel>();
    panel->clipping = true;
    panel->clipSize = {100, 100};
    auto* big = Add("Big", {0, 0}, {300, 300}, true, clip);
    EXPECT_EQ(events().HitTest(Screen({40, 40})), big);
    // Within the widget, which reaches to 150, but beyond the panel's clip edge at 50.
    EXPECT_EQ(events().HitTest(Screen({100, 0})), nullptr);
}

TEST_F(UiEvents, RotatedAndScaledWidgetsAreHitWhereTheyAre) {
    auto* w = Add("Bar", {0, 0}, {200, 20});
    // Turned by 90°, the bar covers x ±10 and y ±100. No frame runs before the hit test, so it
    // must use the transform as it is now.
    w->transform().SetLocalEulerAngles({0, 0, 90});  // now standing upright
    EXPECT_EQ(events().HitTest(Screen({0, 90})), w);
    EXPECT_EQ(events().HitTest(Screen({90, 0})), nullptr);
    w->transform().SetLocalEulerAngles({0, 0, 0});
    // At half scale the 200 wide bar reaches only to x = 50, so 40 hits and 60 misses.
    w->transform().SetLocalScale({0.5f, 1, 1});
    EXPECT_EQ(events().HitTest(Screen({40, 0})), w);
    EXPECT_EQ(events().HitTest(Screen({60, 0})), nullptr);
}

TEST_F(UiEvents, EventsGoToTheNearestObjectWithAHandler) {
    // The card has no hit area of its own; it gets the events only because the picture on it is
    // hit and has no handler.
    auto* card = Add("Card", {0, 0}, {200, 200}, false);
    auto* rec = card->gameObject().AddComponent<PointerRecorder>();
    Add("Picture", {0, 0}, {100, 100}, true, &card->gameObject());
    Tap({0, 0});
    EXPECT_EQ(rec->events, (std::vector<std::string>{"press", "release", "click"}));
}

TEST_F(UiEvents, MovingPastTheThresholdDragsInsteadOfClicking) {
    auto* w = Add("Pad", {0, 0}, {400, 400});
    auto* rec = w->gameObject().AddComponent<PointerRecorder>();
    events().PointerDown(1, Screen({0, 0}));
    events().PointerMove(1, Screen({5, 0}));  // within the threshold
    EXPECT_FALSE(rec->Got("drag"));
    events().PointerMove(1, Screen({30, 10}));
    events().PointerMove(1, Screen({50, 10}));
    events().PointerUp(1, Screen({50, 10}));
    // Two moves pass the threshold, yet the recorder lists a single drag. The drag also rules out
    // a click, although the pointer comes up over the same pad.
    EXPECT_EQ(rec->events, (std::vector<std::string>{"press", "drag", "release", "dragEnd"}));
    // The total includes the first 5 units, which were held back while the pointer was within the
    // threshold.
    EXPECT_EQ(rec->dragged, Vec2(50, 10));  // the whole way from the press
}

TEST_F(UiEvents, ReleasingElsewhereIsNoClick) {
    auto* w = Add("Button", {0, 0}, {50, 50});
    auto* rec = w->gameObject().AddComponent<PointerRecorder>();
    events().PointerDown(1, Screen({0, 0}));
    events().PointerUp(1, Screen({4, 200}));  // jumped away without a move event in between
    // The release still goes to the object that was pressed, even though the pointer is now 175
    // above its top edge; only the click is withheld.
    EXPECT_TRUE(rec->Got("release"));
    EXPECT_FALSE(rec->Got("click"));
}

TEST_F(UiEvents, SeveralFingersWorkAtOnceThroughInput) {
    auto* gas = Add("Gas", {400, -200}, {100, 100});
    auto* gasRec = gas->gameObject().AddComponent<PointerRecorder>();
    auto* wheel = Add("Wheel", {-400, -200}, {200, 200});
    auto* wheelRec = wheel->gameObject().AddComponent<PointerRecorder>();
    Frame();
    // Touches given to Input reach the handlers during the next Frame, so each group of them is
    // followed by one before the checks.
    Input::TouchDown(1, Screen({400, -200}));
    Input::TouchDown(2, Screen({-400, -200}));
    Frame();
    EXPECT_EQ(gasRec->events, (std::vector<std::string>{"press"}));
    EXPECT_EQ(wheelRec->events, (std::vector<std::string>{"press"}));
    Input::TouchMove(2, Screen({-360, -180}));
    Frame();
    EXPECT_TRUE(wheelRec->Got("drag"));
    // The static position follows the latest pointer event of whichever finger, here the second
    // one's move.
    EXPECT_EQ(UiEventSystem::lastTouchPosition(), Screen({-360, -180}));
    Input::TouchUp(1, Screen({400, -200}));
    Frame();
    // Each finger keeps its own pressed widget: lifting the first completes a click on one while
    // the other's drag goes on.
    EXPECT_EQ(gasRec->events, (std::vector<std::string>{"press", "release", "click"}));
    EXPECT_FALSE(wheelRec->Got("release"));
}

TEST_F(UiEvents, TheLastTouchIsKnownInScreenAndWorldUnits) {
    Add("Pad", {0, 0}, {400, 400});
    events().PointerDown(1, Screen({90, 180}));
    // Measured from the bottom-left corner: 640 + 90 = 730 and 360 + 180 = 540.
    EXPECT_EQ(UiEventSystem::lastTouchPosition(), Vec2(730, 540));
    // The screen is two world units high: 180 of 720 virtual pixels is half a unit.
    const Vec3 w = UiEventSystem::lastTouchWorldPosition();
    EXPECT_NEAR(w.x, 0.25f, 1e-5f);
    EXPECT_NEAR(w.y, 0.5f, 1e-5f);
    events().PointerUp(1, Screen({90, 180}));
}

TEST_F(UiEvents, ScrollViewsGetDragsOfTheirContentUnlessAHandlerCapturesThem) {
    GameObject* view = GameObject::Create("View", &rootObject->transform());
    auto* scroll = view->AddComponent<UiScrollView>();
    // Leaves the view where the drag puts it, so its position can be compared with the pointer's
    // travel.
    scroll->restrictWithinPanel = false;
    auto* card = Add("Card", {0, 0}, {100, 100}, true, view);
    auto* rec = card->gameObject().AddComponent<PointerRecorder>();
    events().PointerDown(1, Screen({0, 0}));
    events().PointerMove(1, Screen({40, 0}));
    events().PointerUp(1, Screen({40, 0}));
    // The card's handler and the view both receive the drag when the handler does not capture it.
    EXPECT_TRUE(rec->Got("drag"));
    EXPECT_NEAR(view->transform().localPosition().x, 40.0f, 1e-3f);

    rec->captures = true;
    // The first drag carried the card along with the view, so its centre is now at x = 40.
    events().PointerDown(1, Screen({40, 0}));
    events().PointerMove(1, Screen({90, 0}));
    events().PointerUp(1, Screen({90, 0}));
    // The captured drag of 50 does not move the view, which stays at 40 rather than going to 90.
    EXPECT_NEAR(view->transform().localPosition().x, 40.0f, 1e-3f);
}

TEST_F(UiEvents, AThrowingHandlerDoesNotStopTheOthers) {
    struct Thrower : Component, IPointerHandler {
        void OnClick() override { throw std::runtime_error("boom"); }
    };
    auto* w = Add("Button", {0, 0}, {50, 50});
    // Added before the recorder on the same object, so the exception comes up while another
    // handler is still to be served. It must be caught per handler and logged.
    w->gameObject().AddComponent<Thrower>();
    auto* rec = w->gameObject().AddComponent<PointerRecorder>();
    LogCapture log;
    Tap({0, 0});
    EXPECT_TRUE(rec->Got("click"));
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(UiEvents, ButtonsTintByState) {
    auto* w = Add("Button", {0, 0}, {50, 50});
    auto* b = w->gameObject().AddComponent<UiButton>();
    // With no blend time, a state's colour is complete after a single frame.
    b->duration = 0.0f;
    b->defaultColor = Color(1, 0, 0, 1);
    b->disabledColor = Color(0.2f, 0.2f, 0.2f, 1);
    Frame(2);
    EXPECT_EQ(w->color, Color(1, 0, 0, 1));
    events().PointerDown(1, Screen({0, 0}));
    Frame();
    EXPECT_EQ(w->color, Color(0.75f, 0, 0, 1)) << "unset, pressed is the default colour darker";
    events().PointerUp(1, Screen({0, 0}));
    b->SetIsEnabled(false);
    Frame();
    EXPECT_EQ(w->color, Color(0.2f, 0.2f, 0.2f, 1));
    // A new default colour shows at once when the button rests.
    b->SetIsEnabled(true);
    b->defaultColor = Color(0, 1, 0, 1);
    Frame();
    EXPECT_EQ(w->color, Color(0, 1, 0, 1));
    // Between state changes game code may tint the widget itself.
    w->color = Color::White();
    Frame();
    // The button writes the widget's colour when its state or default colour changes, not every
    // frame, so the white survives.
    EXPECT_EQ(w->color, Color::White());
}

// A hovered button stays its own colour, a little lighter: a dark button never turns white under its
// white caption.
TEST_F(UiEvents, HoverLightensAButtonWithoutWashingItOut) {
    auto* w = Add("Button", {0, 0}, {50, 50});
    auto* b = w->gameObject().AddComponent<UiButton>();
    b->duration = 0.0f;
    b->defaultColor = Color(0.2f, 0.25f, 0.3f, 1);
    Frame(2);
    b->OnHover(true);
    Frame();
    // Hover goes 15% of the way to white: red becomes 0.2 + 0.8 × 0.15 = 0.32. The same blend
    // takes blue from 0.3 to 0.405, under the limit checked next.
    EXPECT_NEAR(w->color.r, 0.2f + 0.8f * 0.15f, 1e-5f);
    EXPECT_LT(w->color.b, 0.5f);
    b->OnHover(false);
    Frame();
    EXPECT_EQ(w->color, Color(0.2f, 0.25f, 0.3f, 1));
}

TEST_F(UiEvents, AButtonWithoutADefaultColourKeepsItsWidgetsColour) {
    auto* w = Add("Button", {0, 0}, {50, 50});
    w->color = Color(0, 0.5f, 1, 1);
    auto* b = w->gameObject().AddComponent<UiButton>();
    b->duration = 0.0f;
    Frame(2);
    EXPECT_EQ(w->color, Color(0, 0.5f, 1, 1));
    // The button took over the widget's colour as its default, so returning to rest later brings
    // back that colour.
    EXPECT_EQ(b->defaultColor, Color(0, 0.5f, 1, 1));
}

TEST_F(UiEvents, SlidersFollowThePointerAndRunTheirBindingsOnChange) {
    auto* track = Add("Slider", {0, 0}, {200, 20});
    auto* slider = track->gameObject().AddComponent<UiSlider>();
    auto* counter = rootObject->AddComponent<UiCounter>();
    slider->onChange.push_back(Bind(rootObject, "Count"));
    GameObject* thumb = GameObject::Create("Thumb", &track->transform());
    slider->thumb = &thumb->transform();
    slider->value = 0.0f;
    Frame();
    // The track covers x from -100 to 100, so -50 gives 50 / 200 = 0.25, and 60 in the next move
    // gives 160 / 200 = 0.8.
    events().PointerDown(1, Screen({-50, 0}));  // a quarter of the way
    EXPECT_NEAR(slider->value, 0.25f, 1e-4f);
    events().PointerMove(1, Screen({60, 30}));  // off the track vertically still counts
    EXPECT_NEAR(slider->value, 0.8f, 1e-4f);
    events().PointerMove(1, Screen({400, 0}));
    events().PointerUp(1, Screen({400, 0}));
    // Past the end the value is clamped to 1.
    EXPECT_EQ(slider->value, 1.0f);
    // One call each for the press and the two moves; the release at the same place changes nothing
    // and adds none.
    EXPECT_EQ(counter->count, 3);
    Frame();
    // The thumb is placed during the frame: at value 1 it sits at the track's right end, half of
    // 200 from the centre.
    EXPECT_NEAR(thumb->transform().localPosition().x, 100.0f, 1e-3f);
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(counter->count, 3);
    // Five steps count both ends, giving 0, 0.25, 0.5, 0.75 and 1, so 0.6 snaps to 0.5.
    slider->numberOfSteps = 5;
    slider->SetValue(0.6f);
    EXPECT_EQ(slider->value, 0.5f);  // snapped to a quarter step, unchanged: no call
    EXPECT_EQ(counter->count, 3);
}

}  // namespace
}  // namespace dg::test
