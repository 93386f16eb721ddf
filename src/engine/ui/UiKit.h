#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/OperationBinding.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/ui/UiTextLayout.h"

namespace dg {

class GameObject;
class Transform;
class UiAtlas;
class UiButton;
class UiLabel;
class UiSprite;
class UiWidget;

// Building blocks for screens made in code. Every widget is anchored to a point of the screen (0 ... 1 on
// each axis) with its centre at an offset in virtual pixels, so panels stay at their edge or corner for
// any aspect ratio. The look (colours, sizes, atlas) is each screen's own and comes in as arguments.
namespace uikit {

struct Place {
    Vec2 anchor{0.5f};  // point of the screen
    Vec2 center{0.0f};  // offset of the widget's centre from it, virtual pixels
    Vec2 size{100.0f};
};

void Anchor(UiWidget& w, const Place& at);
// Stretches the widget over the whole screen.
void FillScreen(UiWidget& w);

// A group of widgets shown and hidden (and faded) as one; `depth` orders it against other groups, and a
// group inside a group draws above its parent's own widgets. With `fadeSeconds` > 0 it carries a fade-in.
GameObject* Group(Transform* parent, std::string name, int depth = 0, bool active = true,
                  float fadeSeconds = 0.0f);
// Gives the object a fade from transparent to opaque over `seconds` (kept if it has one already).
void AddFade(GameObject* object, float seconds);
// Fades a group in: alpha 0, then its fade (made if missing) replays, and it is shown.
void FadeIn(GameObject* group, float seconds);

// A sprite; without an atlas a plain rectangle. The atlas's "Panel" is drawn nine-sliced.
UiSprite* Box(Transform* parent, std::string name, const Place& at, const Color& color,
              std::shared_ptr<UiAtlas> atlas = {}, std::string_view sprite = {}, int depth = 0);

struct TextLook {
    float fontSize = 24.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    UiTextAlign align = UiTextAlign::Center;
    bool bold = false;
    int depth = 6;
};
UiLabel* Text(Transform* parent, std::string name, std::string text, const Place& at, const TextLook& look);

// Binds `operation` of the component type `type` on `target`; an unknown name is logged as `who`'s error.
OperationBinding Bind(GameObject* target, std::string_view type, std::string_view operation,
                      std::string_view who);
// Makes `background` a button tinted `color`: a lighter hover and a darker press.
UiButton* MakeButton(UiSprite& background, const Color& color);

}  // namespace uikit
}  // namespace dg
