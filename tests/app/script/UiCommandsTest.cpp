/*
 * Runs script commands that tap, press, drag and type on a small UI built in code, then checks
 * what reached the components. The fixture builds a button with a caption, a slider and a scroll
 * view holding one card, and binds the button to a counter by type and operation name. Input and
 * the screen size are static state, so the fixture sets them before each test and resets Input
 * again afterwards.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/script/ScriptRunner.h"
#include "app/script/UiCommands.h"
#include "engine/RegisterEngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiSlider.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

// Records what the player's actions caused: clicks through the bound operation, and the Space key
// through Update.
struct Clicks : Component {
    int clicks = 0;
    bool jumped = false;
    void Click() { ++clicks; }
    // The |= latches the key press, so one seen in an earlier frame still shows when the test
    // looks after the script has ended.
    void Update() override { jumped |= Input::GetKeyDown(Key::Space); }
};

struct UiCommandsTest : ::testing::Test {
    UiCommandsTest() {
        RegisterEngineTypes();
        // The binding made below finds Click by these registered names, so the type name and
        // "Click" must match the strings given to OperationBinding::Make.
        TypeBuilder<Clicks>("UiCommandsTestClicks")
            .Operation("Click", &Clicks::Click)
            .Field("clicks", &Clicks::clicks);
        RegisterUiCommands();
        Input::Reset();
        UiRoot::SetScreenSize(1280, 720);
        GameObject* ui = GameObject::Create("UI");
        ui->AddComponent<UiRoot>();
        clicks = ui->AddComponent<Clicks>();
        button = Widget<UiWidget>("Buy", ui, {0, 200}, {200, 80});
        auto* b = button->gameObject().AddComponent<UiButton>();
        b->onClick.push_back(OperationBinding::Make(ui, "UiCommandsTestClicks", "Click"));
        auto* caption = Widget<UiLabel>("Caption", &button->gameObject(), {0, 0}, {180, 60});
        // Widget() turns hitArea on for everything it makes. The caption lies over the middle of
        // its button, so it is turned off here to leave the button as the target.
        caption->hitArea = false;
        caption->text = "BUY 15,000";
        slider = Widget<UiWidget>("Volume", ui, {0, 0}, {400, 20})->gameObject().AddComponent<UiSlider>();
        slider->value = 0.0f;
        GameObject* view = GameObject::Create("Strip", &ui->transform());
        view->AddComponent<UiScrollView>()->restrictWithinPanel = false;
        strip = view;
        Widget<UiWidget>("Card", view, {0, -200}, {200, 200});
    }
    ~UiCommandsTest() override { Input::Reset(); }

    // Makes a child object with a widget of type W at a position relative to its parent. The
    // object belongs to the scene; callers keep only plain pointers.
    template <class W>
    W* Widget(const char* name, GameObject* parent, Vec2 at, Vec2 size) {
        GameObject* o = GameObject::Create(name, &parent->transform());
        o->transform().SetLocalPosition({at.x, at.y, 0});
        W* w = o->AddComponent<W>();
        w->width = size.x;
        w->height = size.y;
        w->hitArea = true;
        return w;
    }
    ScriptResult Run(const std::string& text) { return ScriptRunner::RunText(t.engine(), text, out); }

    test::TestEngine t;
    std::ostringstream out;
    Clicks* clicks = nullptr;
    UiWidget* button = nullptr;
    UiSlider* slider = nullptr;
    GameObject* strip = nullptr;
};

TEST_F(UiCommandsTest, WidgetCommandsActAsAPlayer) {
    const auto r = Run(R"(frames 1
tap Buy
press UI/Buy
frames 3
release Buy
slider Volume 0.4
drag Card -100 0
key tap Space
expect widget Buy active true
expect widget Buy enabled true
expect widget Buy text contains "15,000"
expect widget Caption text == "BUY 15,000"
expect widget Caption text != "SOLD"
)");
    EXPECT_TRUE(r.ok) << out.str();
    // One click comes from tap, the other from press and release, which are three frames apart and
    // together count once.
    EXPECT_EQ(clicks->clicks, 2);
    EXPECT_FLOAT_EQ(slider->value, 0.4f);
    // The drag of -100 starts on the card but moves the strip that holds it; the limit of -99
    // leaves one unit of slack.
    EXPECT_LT(strip->transform().localPosition().x, -99.0f);
    EXPECT_TRUE(clicks->jumped);
}

TEST_F(UiCommandsTest, FailedExpectationsAndBadWidgetsAreReported) {
    button->gameObject().GetComponent<UiButton>()->SetIsEnabled(false);
    const auto r = Run(R"(tap Buy
expect widget Buy enabled true
expect widget Buy text == "SOLD"
tap Nowhere
)");
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.failures.size(), 3u) << out.str();
    EXPECT_EQ(r.failures[0].rfind("line 2:", 0), 0u) << r.failures[0];
    EXPECT_EQ(r.failures[1].rfind("line 3:", 0), 0u) << r.failures[1];
    EXPECT_NE(r.failures[2].find("Nowhere"), std::string::npos) << r.failures[2];
    EXPECT_EQ(clicks->clicks, 0);
}

TEST_F(UiCommandsTest, KeysAreHeldBetweenDownAndUp) {
    // Each Run is a separate script, yet the key stays down from one to the next, because it is
    // held in Input and not in the runner.
    EXPECT_TRUE(Run("key down LeftShift\nframes 2\n").ok);
    EXPECT_TRUE(Input::GetKey(Key::LeftShift));
    EXPECT_TRUE(Run("key up LeftShift\nframes 1\n").ok);
    EXPECT_FALSE(Input::GetKey(Key::LeftShift));
    EXPECT_FALSE(Run("key down Hyper\n").ok);
}

}  // namespace
}  // namespace dg
