/*
 * Turns mouse, touch and key input into calls on the pointer handlers of the UI's objects. Each
 * frame the layout is refreshed, pointers are read, hover follows the mouse and the keys move or
 * press the focus. A pointer keeps its press target, scroll view and root in a slot until it is
 * released, so later moves go to the object first pressed. Handlers can change or destroy objects,
 * which is why targets are kept as Ref and looked up again between deliveries.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiWidget.h"

namespace dg {
namespace {

struct LastTouch {
    Vec2 screen{0.0f};
    Vec3 world{0.0f};
};

// One record for the whole program rather than for each scene's event system, so the static
// getters work without an instance and the last touch outlives a scene change.
LastTouch& Last() {
    static LastTouch t;
    return t;
}

// Bounds the array on the stack; handlers beyond the sixteenth on one object get no event.
constexpr size_t kMaxHandlers = 16;

// The enabled pointer handlers of an object, gathered first so a handler may change the object.
size_t Handlers(GameObject& o, std::array<Component*, kMaxHandlers>& out) {
    size_t n = 0;
    for (const auto& c : o.components()) {
        if (n == kMaxHandlers) break;
        if (c->isActiveAndEnabled() && dynamic_cast<IPointerHandler*>(c.get())) out[n++] = c.get();
    }
    return n;
}

template <class F>
void Deliver(GameObject* o, const char* what, F&& call) {
    if (!o || o->IsBeingDestroyed()) return;
    std::array<Component*, kMaxHandlers> handlers{};
    const size_t n = Handlers(*o, handlers);
    Engine& engine = Engine::Current();
    for (size_t i = 0; i < n; ++i) {
        Component* c = handlers[i];
        // Checked again for each handler, because an earlier one in this loop may have disabled or
        // destroyed it.
        if (c->IsBeingDestroyed() || !c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<IPointerHandler*>(c);
        engine.Call(c, what, [&] { call(*h); });
    }
}

bool CapturesDrag(GameObject* o) {
    if (!o) return false;
    for (const auto& c : o->components()) {
        auto* h = dynamic_cast<IPointerHandler*>(c.get());
        if (h && c->isActiveAndEnabled() && h->CapturesDrag()) return true;
    }
    return false;
}

// True for a button that is switched on as a component but has isEnabled false. Other handlers on
// the same object are held back too, as callers test this before delivering.
bool Blocked(GameObject* o) {
    if (!o) return false;
    const auto* b = o->GetComponent<UiButton>();
    return b && b->enabled() && !b->isEnabled;
}

bool HasHandler(const GameObject& o) {
    for (const auto& c : o.components())
        if (c->isActiveAndEnabled() && dynamic_cast<IPointerHandler*>(c.get())) return true;
    return false;
}

}  // namespace

UiEventSystem::UiEventSystem(Scene&) {}

UiEventSystem& UiEventSystem::Active() {
    return Engine::Current().activeScene().System<UiEventSystem>();
}

void UiEventSystem::Unloading() {
    // The list holds plain pointers to the scene's widgets, so it must not be used past the
    // unload. The slots are reset for the same reason: a pointer still held down has no target
    // afterwards.
    widgets_.clear();
    for (auto& p : pointers_)
        p = Pointer{};
}

Vec2 UiEventSystem::lastTouchPosition() {
    return Last().screen;
}
Vec3 UiEventSystem::lastTouchWorldPosition() {
    return Last().world;
}

void UiEventSystem::RefreshLayout() {
    UiLayout::Run(widgets_);
}

bool UiEventSystem::keyboardNavigation = true;

void UiEventSystem::Update() {
    // Hit tests and focus moves read screen positions from the layout, so it has to run before the
    // input is handled.
    RefreshLayout();
    ReadInput();
    UpdateHover();
    ReadKeys();
}

void UiEventSystem::ReadKeys() {
    if (GameObject* f = focus_.Get()) {
        const UiButton* b = f->GetComponent<UiButton>();
        // Focus is given up as soon as its button can no longer be pressed, before the keys are
        // read, so Return does not act on it.
        if (!f->activeInHierarchy() || !b || !b->isActiveAndEnabled() || !b->isEnabled) SetFocus(nullptr);
    }
    // Switching keyboardNavigation off silences the keys only while time runs; with a time scale
    // of 0 they still move the focus.
    if (!keyboardNavigation && Time::timeScale() > 0.0f) return;
    if (Input::GetKeyDown(Key::Right)) MoveFocus({1.0f, 0.0f});
    if (Input::GetKeyDown(Key::Left)) MoveFocus({-1.0f, 0.0f});
    if (Input::GetKeyDown(Key::Up)) MoveFocus({0.0f, 1.0f});
    if (Input::GetKeyDown(Key::Down)) MoveFocus({0.0f, -1.0f});
    if (Input::GetKeyDown(Key::Return)) PressFocused();
}

// Focus is shown through the same OnHover call as the mouse. The old object keeps its highlight if
// the mouse is over it, and setting the same object again does nothing.
void UiEventSystem::SetFocus(GameObject* o) {
    GameObject* old = focus_.Get();
    if (o == old) return;
    if (old && old != hovered_.Get()) Deliver(old, "OnHover", [](IPointerHandler& h) { h.OnHover(false); });
    focus_ = o;
    if (o) Deliver(o, "OnHover", [](IPointerHandler& h) { h.OnHover(true); });
}

bool UiEventSystem::MoveFocus(Vec2 direction) {
    RefreshLayout();
    const GameObject* from = focus_.Get();
    Vec2 origin(0.0f);
    bool haveOrigin = false;
    // The starting point is the centre of a widget on the focused object itself. If that object
    // has none in the list, the search below runs as if nothing were focused.
    for (UiWidget* w : widgets_)
        if (from && &w->gameObject() == from) {
            origin = w->screenCenter();
            haveOrigin = true;
        }
    GameObject* best = nullptr;
    float bestScore = 0.0f;
    for (UiWidget* w : widgets_) {
        if (!w->hitArea || w->IsBeingDestroyed() || !w->isActiveAndEnabled()) continue;
        GameObject* target = EventTarget(w);
        const UiButton* b = target ? target->GetComponent<UiButton>() : nullptr;
        // Candidates are objects with a usable button, found through a widget with a hit area; the
        // focused one is left out.
        if (!b || !b->isActiveAndEnabled() || !b->isEnabled || target == from) continue;
        const Vec2 c = w->screenCenter();
        float score;
        if (haveOrigin) {
            const Vec2 d = c - origin;
            const float along = glm::dot(d, direction);
            // Drops buttons that lie behind or level with the origin in the arrow's direction.
            if (along <= 1.0f) continue;
            const float across = std::fabs(d.x * direction.y - d.y * direction.x);
            // The lowest score wins, and distance to the side counts double. From (100, 100) with
            // the right arrow, a button at (200, 100) scores 100 and one at (160, 150) scores 60 +
            // 2 * 50 = 160, so the farther but aligned one is chosen.
            score = along + across * 2.0f;
        } else {
            // Nothing focused yet: start at the edge the arrow points away from, the top left first.
            score = glm::dot(c, direction) + 0.001f * (c.x - c.y);
        }
        // On equal scores the earlier widget in the list stays.
        if (!best || score < bestScore) {
            best = target;
            bestScore = score;
        }
    }
    if (!best) return false;
    SetFocus(best);
    return true;
}

void UiEventSystem::PressFocused() {
    GameObject* f = focus_.Get();
    if (!f || Blocked(f)) return;
    Deliver(f, "OnPress", [](IPointerHandler& h) { h.OnPress(true); });
    Deliver(f, "OnPress", [](IPointerHandler& h) { h.OnPress(false); });
    // Focus is read again because the press handlers may have destroyed the object or moved the
    // focus; the click goes to whatever is focused now.
    if (GameObject* still = focus_.Get()) Deliver(still, "OnClick", [](IPointerHandler& h) { h.OnClick(); });
}

UiWidget* UiEventSystem::HitTest(Vec2 screen) const {
    // The list runs back to front, so it is searched from the end and the topmost widget under the
    // point wins.
    for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it) {
        UiWidget* w = *it;
        if (!w->hitArea || w->IsBeingDestroyed() || !w->isActiveAndEnabled()) continue;
        if (w->ContainsScreenPoint(screen)) return w;
    }
    return nullptr;
}

GameObject* UiEventSystem::EventTarget(UiWidget* widget) {
    if (!widget) return nullptr;
    // Climbs from the widget to the nearest object with an active handler, so a hit on a caption
    // reaches the button above it. The walk stops at the UiRoot, whose own object is not
    // considered.
    for (Transform* t = &widget->transform(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<UiRoot>()) break;
        if (HasHandler(t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

UiEventSystem::Pointer* UiEventSystem::Find(int id) {
    // A free slot may still carry an id, so down is tested as well.
    for (auto& p : pointers_)
        if (p.down && p.id == id) return &p;
    return nullptr;
}

const UiEventSystem::Pointer* UiEventSystem::Find(int id) const {
    for (const auto& p : pointers_)
        if (p.down && p.id == id) return &p;
    return nullptr;
}

bool UiEventSystem::IsPointerDown(int id) const {
    return Find(id) != nullptr;
}

GameObject* UiEventSystem::PressedObject(int id) const {
    const Pointer* p = Find(id);
    return p ? p->target.Get() : nullptr;
}

void UiEventSystem::SetLastTouch(Vec2 screen, const UiRoot* root) {
    Last().screen = screen;
    // Without a root of its own the touch is converted by the first root; with no root at all the
    // world position is simply the screen position with z = 0.
    if (!root && !UiRoot::All().empty()) root = UiRoot::All().front();
    Last().world = root ? root->ScreenToWorld(screen) : Vec3(screen, 0.0f);
}

float UiEventSystem::PixelsPerUnit(const Pointer& p) const {
    if (const UiRoot* r = p.root.Get()) return r->pixelsPerUnit();
    return UiRoot::All().empty() ? 1.0f : UiRoot::All().front()->pixelsPerUnit();
}

void UiEventSystem::PointerDown(int id, Vec2 screen) {
    // A second press with an id that is still down first ends the old one, so its target gets the
    // release.
    if (Find(id)) PointerUp(id, screen);
    Pointer* slot = nullptr;
    for (auto& p : pointers_) {
        if (!p.down) {
            slot = &p;
            break;
        }
    }
    // With all slots in use the new pointer is ignored.
    if (!slot) return;
    *slot = Pointer{};
    slot->down = true;
    slot->id = id;
    slot->pressPos = slot->lastPos = screen;
    UiWidget* hit = HitTest(screen);
    UiRoot* root = hit ? hit->gameObject().GetComponentInParent<UiRoot>() : nullptr;
    slot->root = root;
    SetLastTouch(screen, root);
    GameObject* target = EventTarget(hit);
    // The slot stays taken but has neither target nor scroll view, so later moves of this pointer
    // reach nobody.
    if (Blocked(target)) return;  // a disabled button: the pointer is swallowed
    slot->target = target;
    if (hit) {
        for (Transform* t = &hit->transform(); t; t = t->parent()) {
            if (auto* s = t->gameObject().GetComponent<UiScrollView>(); s && s->isActiveAndEnabled()) {
                // If the scroll view's object is the target, Deliver already reaches it as a
                // handler; storing it here too would send it each event twice. The search ends at
                // the nearest active scroll view, so outer ones do not move along.
                if (&s->gameObject() != target) slot->scroll = s;
                break;
            }
        }
    }
    // Copied before the handlers run, as one of them may cause the slot to be cleared or reused.
    Ref<UiScrollView> scroll = slot->scroll;
    Deliver(target, "OnPress", [](IPointerHandler& h) { h.OnPress(true); });
    if (UiScrollView* s = scroll.Get()) Engine::Current().Call(s, "OnPress", [s] { s->OnPress(true); });
}

void UiEventSystem::PointerMove(int id, Vec2 screen) {
    Pointer* p = Find(id);
    if (!p) return;
    const Vec2 previous = p->lastPos;
    if (screen == previous) return;
    p->lastPos = screen;
    SetLastTouch(screen, p->root.Get());
    const float ppu = PixelsPerUnit(*p);
    // Screen pixels are divided by the root's pixels per unit, so handlers see the same distance
    // at any window size: 30 pixels at 1.5 pixels per unit are 20 units.
    Vec2 delta = (screen - previous) / ppu;
    if (!p->dragging) {
        // Measured from the press position, not from the last move, so a slow drag made of tiny
        // steps still gets past the threshold. Once dragging is set, it is not tested again.
        if (glm::length(screen - p->pressPos) / ppu <= kDragThreshold) return;
        p->dragging = true;
        delta = (screen - p->pressPos) / ppu;  // the drag covers the whole way from the press
    }
    GameObject* target = p->target.Get();
    // A target that uses drags itself keeps the scroll view out of it. This is asked on each move,
    // so a handler can change its answer during a drag.
    Ref<UiScrollView> scroll = CapturesDrag(target) ? Ref<UiScrollView>() : p->scroll;
    Deliver(target, "OnDrag", [delta](IPointerHandler& h) { h.OnDrag(delta); });
    if (UiScrollView* s = scroll.Get()) Engine::Current().Call(s, "OnDrag", [s, delta] { s->OnDrag(delta); });
}

void UiEventSystem::PointerUp(int id, Vec2 screen) {
    // The last stretch is handled as a move first, so a release far from the press counts as a
    // drag and not as a click. The slot is looked up afterwards because the handlers may have
    // cleared it.
    PointerMove(id, screen);
    Pointer* p = Find(id);
    if (!p) return;
    // The slot is freed before the handlers are called, so IsPointerDown is already false for them
    // and a new press can use the slot.
    Pointer done = *p;
    *p = Pointer{};
    SetLastTouch(screen, done.root.Get());
    GameObject* target = done.target.Get();
    UiScrollView* scroll = done.scroll.Get();
    Deliver(target, "OnPress", [](IPointerHandler& h) { h.OnPress(false); });
    if (scroll) Engine::Current().Call(scroll, "OnPress", [scroll] { scroll->OnPress(false); });
    if (done.dragging) {
        Deliver(done.target.Get(), "OnDragEnd", [](IPointerHandler& h) { h.OnDragEnd(); });
        if ((scroll = done.scroll.Get()))
            Engine::Current().Call(scroll, "OnDragEnd", [scroll] { scroll->OnDragEnd(); });
        // A drag ends here and does not click, even when it is released over the object it started
        // on.
        return;
    }
    // Looked up again, since the release handler may have destroyed the object, disabled its
    // button or hidden it; in those cases there is no click.
    target = done.target.Get();
    if (!target || Blocked(target) || !target->activeInHierarchy()) return;
    // A click needs the release on the same object as the press.
    RefreshLayout();
    // Tested against the refreshed layout, because the press and release handlers may have moved
    // widgets. A different widget under the pointer will do as long as it leads to the same
    // target.
    if (EventTarget(HitTest(screen)) != target) return;
    Deliver(target, "OnClick", [](IPointerHandler& h) { h.OnClick(); });
}

void UiEventSystem::ReadInput() {
    const int n = Input::pointerCount();
    for (int i = 0; i < n; ++i) {
        const Touch t = Input::GetPointer(i);
        switch (t.phase) {
            case TouchPhase::Began:
                PointerDown(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
                PointerMove(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
                // A tap that went down and up between two frames still presses first.
                if (!IsPointerDown(t.fingerId)) PointerDown(t.fingerId, t.position);
                PointerUp(t.fingerId, t.position);
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
}

void UiEventSystem::UpdateHover() {
    const Vec2 mouse = Input::mousePosition();
    // A resting mouse leaves the hover as it is, so a highlight given by the arrow keys is not
    // disturbed until the mouse moves.
    if (mouse == lastMouse_ && !Input::GetMouseButton(0)) return;
    lastMouse_ = mouse;
    // While the button is held, hover stays with the object it was on, so dragging across other
    // buttons does not light them up.
    GameObject* now = Input::GetMouseButton(0) ? hovered_.Get() : EventTarget(HitTest(mouse));
    if (now == hovered_.Get()) return;
    if (GameObject* old = hovered_.Get())
        Deliver(old, "OnHover", [](IPointerHandler& h) { h.OnHover(false); });
    hovered_ = now;
    // A blocked button is remembered as hovered but not told, so it does not take on hover while
    // it is disabled.
    if (now && !Blocked(now)) Deliver(now, "OnHover", [](IPointerHandler& h) { h.OnHover(true); });
}

}  // namespace dg
