#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/ui/UiKit.h"

namespace dg {

class GameObject;
class Texture;
class Transform;
class UiLabel;
class UiSprite;

// The parking mode's screens, made in code: widgets anchored to a point of the screen with their centre
// at an offset in virtual pixels; buttons call an operation of a component on a controller object.
namespace parking::ui {

using uikit::Place;

inline const Color kPanel{0.05f, 0.07f, 0.10f, 0.86f};
inline const Color kButton{0.18f, 0.22f, 0.29f, 1.0f};
inline const Color kGo{0.16f, 0.68f, 0.36f, 1.0f};
inline const Color kAccent{0.98f, 0.45f, 0.10f, 1.0f};
inline const Color kLocked{0.28f, 0.28f, 0.30f, 1.0f};
inline const Color kText{1.0f, 1.0f, 1.0f, 1.0f};
inline const Color kGold{1.0f, 0.82f, 0.2f, 1.0f};

using uikit::Group;
UiSprite* Box(Transform* parent, std::string name, const Place& at, const Color& color, int depth = 1);
UiLabel* Text(Transform* parent, std::string name, std::string text, const Place& at, float fontSize,
              const Color& color = kText, int depth = 3);
// A button that calls `component`.`operation` on `controller` (with an int argument when `argument` ≥ 0).
GameObject* Button(Transform* parent, std::string name, std::string caption, const Place& at,
                   GameObject* controller, std::string_view component, std::string_view operation,
                   const Color& color, int argument = -1, float fontSize = 26.0f);
// A five-pointed star, drawn once and shared.
GameObject* Star(Transform* parent, std::string name, const Place& at, const Color& color);

}  // namespace parking::ui
}  // namespace dg
