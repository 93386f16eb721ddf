/*
 * Drives the UI from scripts by sending pointer events to the active event system at points worked
 * out from the widgets. Tap, Press, Drag and SetSlider first go through TouchPoint, which
 * refreshes the layout and checks that the touch would reach the widget. Press records its pointer
 * in a shared table until Release finds it again by widget, while the others finish with their
 * pointer inside one call.
 */
#include "engine/ui/UiScripting.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiWidget.h"

namespace dg {
namespace {

constexpr int kFirstScriptPointer = 1000;

// A press waiting for its release. A slot is free when its widget reference is empty. The position
// is kept so that the release happens where the press did, even if the widget has moved.
struct Held {
    Ref<GameObject> widget;
    int pointer = 0;
    Vec2 position{0.0f};
};

std::array<Held, 8>& HeldPresses() {
    static std::array<Held, 8> held{};
    return held;
}

std::string Path(const GameObject* o) {
    return o ? o->transform().HierarchyPath() : "(none)";
}

// The screen point where a player would touch the widget, checked to reach it.
bool TouchPoint(GameObject* o, Vec2& point, std::string& error) {
    if (!o) {
        error = "no widget";
        return false;
    }
    if (!o->activeInHierarchy()) {
        error = "'" + Path(o) + "' is not active";
        return false;
    }
    UiEventSystem& events = UiEventSystem::Active();
    // The centre and the hit test both depend on the layout, so it is brought up to date before
    // either is used.
    events.RefreshLayout();
    UiWidget* w = o->GetComponent<UiWidget>();
    if (!w) {
        error = "'" + Path(o) + "' is not a widget";
        return false;
    }
    point = w->screenCenter();
    UiWidget* hit = events.HitTest(point);
    if (!hit) {
        error = "'" + Path(o) + "' cannot be touched: nothing with a hit area is at its centre";
        return false;
    }
    GameObject* wanted = UiEventSystem::EventTarget(w);
    GameObject* got = UiEventSystem::EventTarget(hit);
    // Event targets are compared instead of widgets, so hitting another widget that shares the
    // target still counts. When neither has a target, the hit has to be on the object itself.
    if (got != wanted || (!wanted && &hit->gameObject() != o)) {
        error = "'" + Path(o) + "' is covered by '" + Path(&hit->gameObject()) + "'";
        return false;
    }
    return true;
}

Held* FindHeld(const GameObject* o) {
    for (auto& h : HeldPresses())
        if (h.widget && h.widget.Get() == o) return &h;
    return nullptr;
}

// Returns the lowest id from kFirstScriptPointer that no held press uses: with 1000 and 1002 held,
// it is 1001. The search ends because at most eight ids can be taken.
int FreePointer() {
    for (int id = kFirstScriptPointer;; ++id) {
        bool used = false;
        for (const auto& h : HeldPresses())
            used |= h.widget && h.pointer == id;
        if (!used) return id;
    }
}

// Goes on below a match, so nested objects with the same name are each found. Inactive objects
// count too, but a subtree being destroyed is left out.
void Collect(GameObject& o, std::string_view name, std::vector<GameObject*>& found) {
    if (o.IsBeingDestroyed()) return;
    if (o.name() == name) found.push_back(&o);
    for (Transform* c : o.transform().children())
        Collect(c->gameObject(), name, found);
}

}  // namespace

GameObject* UiScripting::FindWidget(std::string_view pathOrName, std::string& error) {
    Engine& e = Engine::Current();
    const size_t slash = pathOrName.find('/');
    std::vector<GameObject*> found;
    for (Scene* s : {&e.activeScene(), &e.persistentScene()}) {
        for (GameObject* root : s->RootObjects()) {
            if (root->IsBeingDestroyed()) continue;
            if (slash == std::string_view::npos) {
                Collect(*root, pathOrName, found);
            } else if (root->name() == pathOrName.substr(0, slash)) {
                // The part before the first slash names a root object and the rest is looked up
                // below it: "Menu/Panel/Play" searches the root "Menu" for "Panel/Play".
                if (Transform* t = root->transform().Find(pathOrName.substr(slash + 1)))
                    found.push_back(&t->gameObject());
            }
        }
    }
    // Several matches are an error, so a script cannot act on an arbitrary one of them.
    if (found.size() == 1) return found[0];
    if (found.empty())
        error = "no object \"" + std::string(pathOrName) + "\"";
    else
        error = std::to_string(found.size()) + " objects are called \"" + std::string(pathOrName) +
                "\": give the path, such as \"" + Path(found[0]) + "\"";
    return nullptr;
}

bool UiScripting::Press(GameObject* widget, std::string& error) {
    Vec2 p;
    if (!TouchPoint(widget, p, error)) return false;
    if (FindHeld(widget)) {
        error = "'" + Path(widget) + "' is already pressed";
        return false;
    }
    Held* slot = nullptr;
    for (auto& h : HeldPresses())
        if (!h.widget) slot = &h;
    if (!slot) {
        error = "too many widgets pressed at once";
        return false;
    }
    // The slot is filled before the event goes out, so a handler that starts another scripted
    // touch gets a different pointer id.
    slot->pointer = FreePointer();
    slot->widget = widget;
    slot->position = p;
    UiEventSystem::Active().PointerDown(slot->pointer, p);
    return true;
}

// Does without TouchPoint, so a widget that has been covered or deactivated since its press can
// still be released.
bool UiScripting::Release(GameObject* widget, std::string& error) {
    Held* h = FindHeld(widget);
    if (!h) {
        error = "'" + Path(widget) + "' is not pressed";
        return false;
    }
    // The slot is copied and cleared before the event, so a handler of the release finds the
    // widget no longer held and may press it again.
    const Held held = *h;
    *h = Held{};
    UiEventSystem::Active().PointerUp(held.pointer, held.position);
    return true;
}

bool UiScripting::Tap(GameObject* widget, std::string& error) {
    Vec2 p;
    if (!TouchPoint(widget, p, error)) return false;
    UiEventSystem& events = UiEventSystem::Active();
    // The id is not entered in the table, as the pointer is up again before this returns.
    const int id = FreePointer();
    events.PointerDown(id, p);
    events.PointerUp(id, p);
    return true;
}

bool UiScripting::Drag(GameObject* widget, Vec2 delta, Engine& engine, float frameTime, std::string& error,
                       int frames) {
    Vec2 p;
    if (!TouchPoint(widget, p, error)) return false;
    const UiRoot* root = widget->GetComponentInParent<UiRoot>();
    // The delta is in virtual pixels and the events in screen pixels: 100 virtual pixels at 1.5
    // pixels each move the pointer by 150.
    const float ppu = root ? root->pixelsPerUnit() : 1.0f;
    const int id = FreePointer();
    UiEventSystem::Active().PointerDown(id, p);
    // At least one move is made, which also avoids dividing by zero.
    frames = frames < 1 ? 1 : frames;
    for (int i = 1; i <= frames; ++i) {
        // Each move is measured from the start, so rounding does not add up. With 6 frames the
        // third move is at half the delta and the sixth at all of it, where the pointer is then
        // released.
        UiEventSystem::Active().PointerMove(
            id, p + delta * ppu * (static_cast<float>(i) / static_cast<float>(frames)));
        engine.Step(frameTime);
    }
    UiEventSystem::Active().PointerUp(id, p + delta * ppu);
    return true;
}

bool UiScripting::SetSlider(GameObject* widget, float value, std::string& error) {
    auto* slider = widget ? widget->GetComponent<UiSlider>() : nullptr;
    if (!slider) {
        error = "'" + Path(widget) + "' is not a slider";
        return false;
    }
    Vec2 centre;
    // The centre serves only to check that the slider can be reached; the touch itself goes to the
    // point of the value.
    if (!TouchPoint(widget, centre, error)) return false;
    const Vec2 p = slider->ScreenPointOfValue(Clamp01(value));
    UiEventSystem& events = UiEventSystem::Active();
    const int id = FreePointer();
    events.PointerDown(id, p);
    events.PointerUp(id, p);
    // The touch lands within a pixel; the value asked for is the one kept.
    slider->SetValue(value);
    return true;
}

bool UiScripting::IsActive(const GameObject* widget) {
    return widget && widget->activeInHierarchy();
}

// A button needs both its component and its own flag enabled. The object's active state is
// consulted only when it has neither a button nor a widget.
bool UiScripting::IsEnabled(const GameObject* widget) {
    if (!widget) return false;
    if (const auto* b = widget->GetComponent<UiButton>()) return b->enabled() && b->isEnabled;
    if (const auto* w = widget->GetComponent<UiWidget>()) return w->enabled();
    return widget->activeInHierarchy();
}

// A label on the object itself wins over those below it. When the result is false, the output
// string is left as it was.
bool UiScripting::Text(const GameObject* widget, std::string& out) {
    if (!widget) return false;
    const UiLabel* label = widget->GetComponent<UiLabel>();
    if (!label) label = widget->GetComponentInChildren<UiLabel>(true);
    if (!label) return false;
    out = label->text;
    return true;
}

}  // namespace dg
