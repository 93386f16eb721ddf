#pragma once

#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/math/Math.h"

namespace dg {

class Component;
class GameObject;
class Scene;
class UiRoot;
class UiScrollView;
class UiWidget;

// Turns pointers (touches and the mouse) into press, click, drag and drag-end events on widgets.
//
// A pointer going down hits the top-most enabled widget with a hit area under it (by draw order, inside
// its clip rectangle). The events go to the pointer handlers of that widget's object, or of the nearest
// object above it that has any; a disabled button there swallows the pointer and nothing gets events.
// Drags also go to the nearest scroll view above, unless a handler captures drags. Each pointer is
// followed on its own, so several fingers work at once. Runs once per frame after the updates, reading
// Input; scripts and tests may inject pointer events, which are handled at once.
class UiEventSystem final : public SceneSystem {
  public:
    explicit UiEventSystem(Scene& scene);

    void Update() override;
    void Unloading() override;

    // The system of the active scene (created on first use).
    static UiEventSystem& Active();

    // Lays out every root now (normally done by Update); the hit tests below use the result.
    void RefreshLayout();
    const std::vector<UiWidget*>& widgets() const { return widgets_; }
    // The top-most widget with a hit area at a screen point, after the last layout.
    UiWidget* HitTest(Vec2 screen) const;
    // The object that receives the events of a pointer hitting `widget` (null: nobody).
    static GameObject* EventTarget(UiWidget* widget);

    // Pointer events in screen pixels, handled immediately. Ids are free (touch fingers use theirs).
    void PointerDown(int id, Vec2 screen);
    void PointerMove(int id, Vec2 screen);
    void PointerUp(int id, Vec2 screen);
    bool IsPointerDown(int id) const;
    // What the pointer went down on (null when it hit nothing or is up).
    GameObject* PressedObject(int id) const;

    // The position of the pointer whose event was handled last: screen pixels and UI world units.
    static Vec2 lastTouchPosition();
    static Vec3 lastTouchWorldPosition();

    // The keyboard in menus: the arrows move a focus between the buttons on screen (shown as their hover
    // look), Return presses the focused one. Off while the keys drive a car (`keyboardNavigation` false and
    // the game running); on whenever play is stopped (time scale 0) behind a menu.
    static bool keyboardNavigation;
    GameObject* focused() const { return focus_.Get(); }
    // Moves the focus toward a direction on screen (x right, y up); returns whether it moved.
    bool MoveFocus(Vec2 direction);
    // Presses and releases the focused button, as a click would.
    void PressFocused();

    // How far (virtual pixels) a pressed pointer moves before it drags rather than clicks.
    static constexpr float kDragThreshold = 8.0f;
    static constexpr int kMaxPointers = 16;

  private:
    struct Pointer {
        bool down = false;
        int id = 0;
        Ref<GameObject> target;
        Ref<UiScrollView> scroll;
        Ref<UiRoot> root;
        Vec2 pressPos{0.0f};
        Vec2 lastPos{0.0f};
        bool dragging = false;
    };

    Pointer* Find(int id);
    const Pointer* Find(int id) const;
    void SetLastTouch(Vec2 screen, const UiRoot* root);
    float PixelsPerUnit(const Pointer& p) const;
    void ReadInput();
    void UpdateHover();
    void ReadKeys();
    void SetFocus(GameObject* o);

    std::vector<UiWidget*> widgets_;
    Ref<GameObject> focus_;
    std::array<Pointer, kMaxPointers> pointers_{};
    Ref<GameObject> hovered_;
    Vec2 lastMouse_{-1.0f};
};

}  // namespace dg
