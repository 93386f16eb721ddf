/*
 * Builds the garage's widgets on top of the shared uikit helpers, filling in the garage's atlas
 * and binding widget events to operations of the garage controller by name. Box is the base:
 * Cover, Icon, Button and Slider go through it, so they draw from one atlas, while Text passes
 * straight to uikit. Button and Slider assemble several sprites under one object and hand the
 * assembly to a UiButton or UiSlider. The last functions change a finished button and accept a
 * null one, so callers can pass references that were not built.
 */
#include "game/garage/GarageUiKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiSprite.h"
#include "game/garage/GarageIcons.h"

namespace dg::garage::ui {
namespace {

// The operation travels as text, so the compiler does not check it: renaming a method of
// MainGarageManager means changing the matching strings passed to Button and Slider too.
OperationBinding Bind(GameObject* controller, std::string_view operation) {
    return uikit::Bind(controller, "MainGarageManager", operation, "garage");
}

}  // namespace

std::shared_ptr<UiAtlas> Atlas() {
    return GarageIconAtlas();
}

UiSprite* Box(Transform* parent, std::string name, const Place& at, const Color& color,
              std::string_view sprite, int depth) {
    return uikit::Box(parent, std::move(name), at, color, Atlas(), sprite, depth);
}

UiSprite* Cover(Transform* parent, std::string name, const Color& color, int depth) {
    // The 10 by 10 size is a placeholder; FillScreen makes the sprite span the screen.
    UiSprite* s = Box(parent, std::move(name), {{0.5f, 0.5f}, {0, 0}, {10, 10}}, color, "Bar", depth);
    uikit::FillScreen(*s);
    return s;
}

UiLabel* Text(Transform* parent, std::string name, std::string text, const Place& at, float fontSize,
              const Color& color, UiTextAlign align, bool bold, int depth) {
    return uikit::Text(parent, std::move(name), std::move(text), at, {fontSize, color, align, bold, depth});
}

UiSprite* Icon(Transform* parent, std::string name, std::string_view icon, const Place& at,
               const Color& color, int depth) {
    return Box(parent, std::move(name), at, color, icon, depth);
}

GameObject* Button(Transform* parent, std::string name, std::string caption, const Place& at,
                   GameObject* controller, std::string_view operation, const Color& color,
                   std::string_view icon, float fontSize) {
    UiSprite* bg = Box(parent, name, at, color, "Panel", 2);
    GameObject* o = &bg->gameObject();
    UiButton* b = uikit::MakeButton(*bg, color);
    // The click sound goes first and the operation last. SetButtonArgument relies on this order,
    // because it changes the last binding.
    b->onClick.push_back(Bind(controller, "PlayClick"));
    b->onClick.push_back(Bind(controller, operation));
    Transform* t = &o->transform();
    const bool both = !icon.empty() && !caption.empty();
    // The icon takes 62% of the button's height, capped at 44. A height of 60 gives 37.2; from
    // about 71 upwards the cap applies.
    const float iconSize = std::min(at.size.y * 0.62f, 44.0f);
    if (!icon.empty()) {
        Place ip = at;
        ip.size = Vec2(iconSize);
        // With a caption the icon moves to the left edge, 12 in. For a 200 by 60 button centred at
        // 0 that is -100 + 18.6 + 12 = -69.4.
        if (both) ip.center.x = at.center.x - at.size.x * 0.5f + iconSize * 0.5f + 12.0f;
        Icon(t, "Icon", icon, ip, palette::kText, 5);
    }
    if (!caption.empty()) {
        Place lp = at;
        // Keeps 8 free at both sides and takes the icon's width plus 12 off when there is one. The
        // 200 by 60 button leaves 134.8 for the text, centred at 24.6, so it runs from -42.8 to
        // 92.
        lp.size = Vec2(at.size.x - 16.0f - (both ? iconSize + 12.0f : 0.0f), at.size.y - 8.0f);
        if (both) lp.center.x = at.center.x + (iconSize + 12.0f) * 0.5f;
        Text(t, "Caption", std::move(caption), lp, fontSize, palette::kText, UiTextAlign::Center, true, 6);
    }
    return o;
}

UiSlider* Slider(Transform* parent, std::string name, const Place& at, GameObject* controller,
                 std::string_view operation, const Color& fill) {
    UiSprite* track = Box(parent, std::move(name), at, Color(0.30f, 0.33f, 0.40f, 1.0f), "Panel", 2);
    track->hitArea = true;
    Transform* t = &track->gameObject().transform();
    // The fill starts with the track's own place and lies one depth above it; the thumb goes one
    // higher still.
    UiSprite* fg = Box(t, "Fill", at, fill, "Bar", 3);
    fg->type = UiSpriteType::Filled;
    fg->fillDirection = UiFillDirection::Horizontal;
    GameObject* thumb = GameObject::Create("Thumb", t);
    auto* th = thumb->AddComponent<UiSprite>();
    th->atlas = Atlas();
    th->spriteName = "Disc";
    th->width = th->height = at.size.y + 14.0f;
    th->depth = 4;
    auto* s = track->gameObject().AddComponent<UiSlider>();
    s->foreground = fg;
    s->thumb = &thumb->transform();
    s->onChange.push_back(Bind(controller, operation));
    return s;
}

void TintButton(GameObject* button, const Color& color) {
    if (!button) return;
    // The button keeps its own default colour beside the sprite's, so both are set; otherwise the
    // two would disagree.
    if (auto* b = button->GetComponent<UiButton>()) b->defaultColor = color;
    if (auto* s = button->GetComponent<UiSprite>()) s->color = color;
}

void SetButtonEnabled(GameObject* button, bool enabled) {
    if (!button) return;
    if (auto* b = button->GetComponent<UiButton>()) b->SetIsEnabled(enabled);
}

void SetButtonArgument(GameObject* button, int argument) {
    if (!button) return;
    // Replaces the arguments of the last binding, the operation, and leaves the click sound in
    // front of it untouched.
    if (auto* b = button->GetComponent<UiButton>(); b && !b->onClick.empty())
        b->onClick.back().arguments = {argument};
}

}  // namespace dg::garage::ui
