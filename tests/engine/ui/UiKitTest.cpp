#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiSprite.h"

namespace dg::test {
namespace {

using UiKit = UiFixture;

// A corner button built from the kit: it sits at its anchored place on the screen, a tap on it runs its
// bound operation once and a tap beside it nothing; its hover and press keep a translucent tint's alpha.
TEST_F(UiKit, ACornerButtonIsWhereItsPlaceSaysAndRunsItsOperation) {
    GameObject* panel = uikit::Group(&rootObject->transform(), "Panel", 3);
    GameObject* inner = uikit::Group(&panel->transform(), "Inner", 2);
    EXPECT_EQ(panel->GetComponent<UiPanel>()->depth, 3);
    EXPECT_EQ(inner->GetComponent<UiPanel>()->depth, 6) << "a group in a group draws above its parent";

    auto* counter = rootObject->AddComponent<UiCounter>();
    const uikit::Place at{{1.0f, 0.0f}, {-100.0f, 50.0f}, {120.0f, 60.0f}};
    const Color tint{0.5f, 0.5f, 0.5f, 0.5f};
    UiSprite* bg = uikit::Box(&inner->transform(), "Go", at, tint, {}, {}, 2);
    UiButton* button = uikit::MakeButton(*bg, tint);
    button->onClick.push_back(uikit::Bind(rootObject, "UiTestCounter", "Count", "test"));
    UiLabel* caption = uikit::Text(&bg->gameObject().transform(), "Caption", "GO", at, {30.0f});
    EXPECT_EQ(caption->fontSize, 30.0f);
    EXPECT_FLOAT_EQ(button->hoverColor.r, 0.6f);
    EXPECT_FLOAT_EQ(button->hoverColor.a, 0.5f);
    EXPECT_FLOAT_EQ(button->pressedColor.r, 0.35f);
    EXPECT_FLOAT_EQ(button->pressedColor.a, 0.5f);

    // The bottom-right corner is virtual (640, -360): the button's centre is (540, -310).
    Tap({540.0f - 50.0f, -310.0f + 25.0f});
    EXPECT_EQ(counter->count, 1);
    Tap({540.0f - 70.0f, -310.0f});
    Tap({540.0f, -310.0f + 40.0f});
    EXPECT_EQ(counter->count, 1) << "beside the button";
}

TEST_F(UiKit, AnUnknownOperationBindsNothing) {
    const OperationBinding b = uikit::Bind(rootObject, "UiTestCounter", "NoSuchOperation", "test");
    EXPECT_EQ(b.operation, nullptr);
    EXPECT_NE(b.type, nullptr);
}

}  // namespace
}  // namespace dg::test
