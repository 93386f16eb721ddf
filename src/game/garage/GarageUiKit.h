#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/UiTextLayout.h"

namespace dg {

class GameObject;
class Transform;
class UiAtlas;
class UiLabel;
class UiSlider;
class UiSprite;

// Building blocks of the garage's screens, made in code: every widget is anchored to a point of the
// screen (0 ... 1 on each axis) with its centre at an offset in virtual pixels, so panels stay at their
// edge or corner for any aspect ratio. Buttons call an operation of the garage controller and click.
namespace garage::ui {

using uikit::Place;

// The colours of the garage's screens.
namespace palette {
inline const Color kPanel{0.05f, 0.07f, 0.10f, 0.82f};
inline const Color kPanelLight{0.14f, 0.17f, 0.22f, 0.92f};
inline const Color kButton{0.18f, 0.22f, 0.29f, 1.0f};
inline const Color kAccent{0.98f, 0.45f, 0.10f, 1.0f};
inline const Color kGo{0.16f, 0.68f, 0.36f, 1.0f};
inline const Color kText{1.0f, 1.0f, 1.0f, 1.0f};
inline const Color kMuted{0.72f, 0.77f, 0.84f, 1.0f};
inline const Color kCash{0.45f, 0.92f, 0.45f, 1.0f};
inline const Color kDiamond{0.45f, 0.85f, 1.0f, 1.0f};
inline const Color kActive{0.98f, 0.45f, 0.10f, 1.0f};
inline const Color kInactive{0.18f, 0.22f, 0.29f, 1.0f};
}  // namespace palette

// The garage's sprite atlas ("UI/GarageIcons"), drawn in code on first use.
std::shared_ptr<UiAtlas> Atlas();

using uikit::Group;
UiSprite* Box(Transform* parent, std::string name, const Place& at, const Color& color,
              std::string_view sprite = "Panel", int depth = 0);
// A plain sprite over the whole screen: the dim behind a dialog, a fade to black.
UiSprite* Cover(Transform* parent, std::string name, const Color& color, int depth = 0);
UiLabel* Text(Transform* parent, std::string name, std::string text, const Place& at, float fontSize,
              const Color& color = palette::kText, UiTextAlign align = UiTextAlign::Center, bool bold = false,
              int depth = 6);
UiSprite* Icon(Transform* parent, std::string name, std::string_view icon, const Place& at,
               const Color& color, int depth = 5);
// A button calling `operation` of the controller on `controller` (and its click sound). A caption and an
// icon are optional; with both, the icon sits left of the caption.
GameObject* Button(Transform* parent, std::string name, std::string caption, const Place& at,
                   GameObject* controller, std::string_view operation, const Color& color = palette::kButton,
                   std::string_view icon = {}, float fontSize = 22.0f);
// A slider 0 ... 1 calling `operation` of the controller when it changes.
UiSlider* Slider(Transform* parent, std::string name, const Place& at, GameObject* controller,
                 std::string_view operation, const Color& fill = palette::kAccent);
// Sets a button's tint (a choice group's selected and unselected buttons).
void TintButton(GameObject* button, const Color& color);
void SetButtonEnabled(GameObject* button, bool enabled);
// Gives the button's operation a whole-number argument (a swatch's number).
void SetButtonArgument(GameObject* button, int argument);
inline void FadeIn(GameObject* group, float seconds = 0.25f) {
    uikit::FadeIn(group, seconds);
}

}  // namespace garage::ui
}  // namespace dg
