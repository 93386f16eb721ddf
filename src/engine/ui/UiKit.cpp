/*
 * Assembles screen objects from code: each builder creates a game object under a parent, adds its
 * component, fills in the look and anchors it to the screen. Groups carry a panel, whose depth and
 * alpha order and fade what they hold. Bind and MakeButton prepare the interactive side, but
 * attaching a binding to a button is left to the caller.
 */
#include "engine/ui/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTween.h"

namespace dg::uikit {

// Both anchors sit on one point, so the offsets alone give the size. Anchor (1, 0) with centre
// (-60, 40) and size (100, 50) gives offsets from (-110, 15) to (-10, 65).
void Anchor(UiWidget& w, const Place& at) {
    w.width = at.size.x;
    w.height = at.size.y;
    w.anchor.target = UiAnchorTarget::Screen;
    w.anchor.min = w.anchor.max = at.anchor;
    w.anchor.offsetMin = at.center - at.size * 0.5f;
    w.anchor.offsetMax = at.center + at.size * 0.5f;
}

void FillScreen(UiWidget& w) {
    w.anchor.target = UiAnchorTarget::Screen;
    w.anchor.min = Vec2(0.0f);
    w.anchor.max = Vec2(1.0f);
    w.anchor.offsetMin = w.anchor.offsetMax = Vec2(0.0f);
}

GameObject* Group(Transform* parent, std::string name, int depth, bool active, float fadeSeconds) {
    GameObject* g = GameObject::Create(std::move(name), parent);
    const UiPanel* above = parent ? parent->gameObject().GetComponent<UiPanel>() : nullptr;
    // The extra 1 puts even a group of depth 0 above its parent: under a panel at 10 it gets 11.
    // Only the direct parent is asked, so a plain object in between makes the group use `depth` as
    // it is.
    g->AddComponent<UiPanel>()->depth = above ? above->depth + depth + 1 : depth;
    if (fadeSeconds > 0.0f) AddFade(g, fadeSeconds);
    g->SetActive(active);
    return g;
}

void AddFade(GameObject* object, float seconds) {
    if (!object || object->GetComponent<AlphaTween>()) return;
    auto* fade = object->AddComponent<AlphaTween>();
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = seconds;
    fade->easing = Ease::EaseOutCubic;
}

// `seconds` counts only when the group has no fade yet; an existing one keeps its duration.
void FadeIn(GameObject* group, float seconds) {
    if (!group) return;
    AddFade(group, seconds);
    // The alpha is cleared before the group is activated, so it does not appear opaque before the
    // tween starts. AddFade above guarantees the tween that is replayed last.
    if (auto* p = group->GetComponent<UiPanel>()) p->alpha = 0.0f;
    group->SetActive(true);
    group->GetComponent<AlphaTween>()->Replay();
}

UiSprite* Box(Transform* parent, std::string name, const Place& at, const Color& color,
              std::shared_ptr<UiAtlas> atlas, std::string_view sprite, int depth) {
    GameObject* o = GameObject::Create(std::move(name), parent);
    auto* s = o->AddComponent<UiSprite>();
    // Without an atlas the `sprite` name is ignored and the sprite keeps its default type.
    if (atlas) {
        s->atlas = std::move(atlas);
        s->spriteName = std::string(sprite);
        s->type = sprite == "Panel" ? UiSpriteType::Sliced : UiSpriteType::Simple;
    }
    s->color = color;
    s->depth = depth;
    Anchor(*s, at);
    return s;
}

// The height and width of `at` bound the text. Vertical alignment and overflow stay at the label's
// defaults, middle and shrink.
UiLabel* Text(Transform* parent, std::string name, std::string text, const Place& at, const TextLook& look) {
    GameObject* o = GameObject::Create(std::move(name), parent);
    auto* l = o->AddComponent<UiLabel>();
    l->text = std::move(text);
    l->fontSize = look.fontSize;
    l->color = look.color;
    l->alignment = look.align;
    l->bold = look.bold;
    l->depth = look.depth;
    l->wrap = true;
    Anchor(*l, at);
    return l;
}

OperationBinding Bind(GameObject* target, std::string_view type, std::string_view operation,
                      std::string_view who) {
    OperationBinding b;
    b.target = target;
    b.type = TypeRegistry::Find(type);
    b.operation = b.type ? b.type->FindOperation(operation) : nullptr;
    // An unknown type and an unknown operation both end here with a null operation. The binding is
    // still returned, with its target set.
    if (!b.operation) Log::Error(std::string(who) + ": no operation " + std::string(operation) + " to bind");
    return b;
}

UiButton* MakeButton(UiSprite& background, const Color& color) {
    background.hitArea = true;
    auto* b = background.gameObject().AddComponent<UiButton>();
    b->defaultColor = color;
    b->hoverColor = Color(1.0f, 1.0f, 1.0f, 1.0f) * 0.2f + color * 0.8f;
    b->hoverColor.a = color.a;
    b->pressedColor = color * 0.7f;
    b->pressedColor.a = color.a;
    return b;
}

}  // namespace dg::uikit
