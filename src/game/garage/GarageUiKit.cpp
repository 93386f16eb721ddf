#include "game/garage/GarageUiKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTween.h"
#include "game/garage/GarageIcons.h"

namespace dg::garage::ui {
namespace {

constexpr std::string_view kControllerType = "MainGarageManager";

void Anchor(UiWidget& w, const Place& at) {
    w.width = at.size.x;
    w.height = at.size.y;
    w.anchor.target = UiAnchorTarget::Screen;
    w.anchor.min = w.anchor.max = at.anchor;
    w.anchor.offsetMin = at.center - at.size * 0.5f;
    w.anchor.offsetMax = at.center + at.size * 0.5f;
}

OperationBinding Bind(GameObject* controller, std::string_view operation) {
    OperationBinding b;
    b.target = controller;
    b.type = TypeRegistry::Find(kControllerType);
    b.operation = b.type ? b.type->FindOperation(operation) : nullptr;
    if (!b.operation) Log::Error("garage: no operation " + std::string(operation) + " to bind");
    return b;
}

}  // namespace

std::shared_ptr<UiAtlas> Atlas() {
    return GarageIconAtlas();
}

GameObject* Group(Transform* parent, std::string name, int depth, bool active) {
    GameObject* g = GameObject::Create(std::move(name), parent);
    // A group inside a group draws above its parent's own widgets.
    const UiPanel* above = parent ? parent->gameObject().GetComponent<UiPanel>() : nullptr;
    g->AddComponent<UiPanel>()->depth = above ? above->depth + depth + 1 : depth;
    g->SetActive(active);
    return g;
}

UiSprite* Box(Transform* parent, std::string name, const Place& at, const Color& color,
              std::string_view sprite, int depth) {
    GameObject* o = GameObject::Create(std::move(name), parent);
    auto* s = o->AddComponent<UiSprite>();
    s->atlas = Atlas();
    s->spriteName = std::string(sprite);
    s->type = sprite == "Panel" ? UiSpriteType::Sliced : UiSpriteType::Simple;
    s->color = color;
    s->depth = depth;
    Anchor(*s, at);
    return s;
}

UiLabel* Text(Transform* parent, std::string name, std::string text, const Place& at, float fontSize,
              const Color& color, UiTextAlign align, bool bold, int depth) {
    GameObject* o = GameObject::Create(std::move(name), parent);
    auto* l = o->AddComponent<UiLabel>();
    l->text = std::move(text);
    l->fontSize = fontSize;
    l->color = color;
    l->alignment = align;
    l->bold = bold;
    l->depth = depth;
    l->wrap = true;
    Anchor(*l, at);
    return l;
}

UiSprite* Icon(Transform* parent, std::string name, std::string_view icon, const Place& at,
               const Color& color, int depth) {
    return Box(parent, std::move(name), at, color, icon, depth);
}

GameObject* Button(Transform* parent, std::string name, std::string caption, const Place& at,
                   GameObject* controller, std::string_view operation, const Color& color,
                   std::string_view icon, float fontSize) {
    UiSprite* bg = Box(parent, name, at, color, "Panel", 2);
    bg->hitArea = true;
    GameObject* o = &bg->gameObject();
    auto* b = o->AddComponent<UiButton>();
    b->hoverColor = Color(1.0f, 1.0f, 1.0f, 1.0f) * 0.2f + color * 0.8f;
    b->hoverColor.a = color.a;
    b->pressedColor = color * 0.7f;
    b->pressedColor.a = color.a;
    b->defaultColor = color;
    b->onClick.push_back(Bind(controller, "PlayClick"));
    b->onClick.push_back(Bind(controller, operation));
    Transform* t = &o->transform();
    const bool both = !icon.empty() && !caption.empty();
    const float iconSize = std::min(at.size.y * 0.62f, 44.0f);
    if (!icon.empty()) {
        Place ip = at;
        ip.size = Vec2(iconSize);
        if (both) ip.center.x = at.center.x - at.size.x * 0.5f + iconSize * 0.5f + 12.0f;
        Icon(t, "Icon", icon, ip, palette::kText, 5);
    }
    if (!caption.empty()) {
        Place lp = at;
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
    if (auto* b = button->GetComponent<UiButton>()) b->defaultColor = color;
    if (auto* s = button->GetComponent<UiSprite>()) s->color = color;
}

void SetButtonEnabled(GameObject* button, bool enabled) {
    if (!button) return;
    if (auto* b = button->GetComponent<UiButton>()) b->SetIsEnabled(enabled);
}

void SetButtonArgument(GameObject* button, int argument) {
    if (!button) return;
    if (auto* b = button->GetComponent<UiButton>(); b && !b->onClick.empty())
        b->onClick.back().arguments = {argument};
}

void FadeIn(GameObject* group, float seconds) {
    if (!group) return;
    auto* fade = group->GetComponent<AlphaTween>();
    if (!fade) {
        fade = group->AddComponent<AlphaTween>();
        fade->from = 0.0f;
        fade->to = 1.0f;
        fade->duration = seconds;
        fade->easing = Ease::EaseOutCubic;
    }
    if (auto* p = group->GetComponent<UiPanel>()) p->alpha = 0.0f;
    group->SetActive(true);
    fade->Replay();
}

}  // namespace dg::garage::ui
