#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace dg {

// The top of a UI: widgets under it are laid out in virtual pixels. The virtual resolution scales to the
// window: `match` 1 keeps the virtual height (the width follows the window's aspect), 0 the width.
// The root sets its own scale so the screen is two world units high (the UI camera's view), with the
// screen centre at the root's position. Screen pixels have their origin at the bottom-left, y up.
class UiRoot final : public Component {
  public:
    float virtualWidth = 1280.0f;
    float virtualHeight = 720.0f;
    float match = 1.0f;
    // On a screen narrower than the virtual aspect the whole virtual width still fits (the UI shrinks and
    // gains height), so widgets anchored to both sides never overlap on a 4:3 screen.
    bool keepWidth = true;
    // Drawn above every other root, whatever was enabled later (engine notices over any scene).
    bool overlay = false;

    ~UiRoot() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The window size in pixels that every root lays out for (the window backend sets it).
    static void SetScreenSize(int width, int height);
    static Vec2 screenSize();
    // Every enabled root, in the order they were enabled, overlays last: the order they are drawn in.
    static const std::vector<UiRoot*>& All();

    // Screen pixels per virtual pixel, and the screen's size in virtual pixels.
    float pixelsPerUnit() const;
    Vec2 virtualSize() const;
    // Sets the root's scale for the current screen (done by every layout pass).
    void ApplyScale();

    Vec2 WorldToScreen(const Vec3& world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;
    // World to screen pixels as a matrix (x, y of the result), valid until the root moves.
    Mat4 worldToScreenMatrix() const;

  private:
    void EnsureEventSystem();
};

}  // namespace dg
