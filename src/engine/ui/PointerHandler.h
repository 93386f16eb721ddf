#pragma once

#include "engine/math/Math.h"

namespace dg {

// Pointer events of the UI, for components on a widget with a hit area (or above it in the hierarchy).
// Components inherit it next to Component: `class GasButton : public Component, public IPointerHandler`.
// Every press(true) is followed by one press(false), also when the pointer leaves the widget.
class IPointerHandler {
  public:
    virtual ~IPointerHandler() = default;
    virtual void OnPress(bool /*pressed*/) {}
    // A press and release on the same widget without a drag in between.
    virtual void OnClick() {}
    // The pointer moved while pressed, past the drag threshold; delta in virtual pixels of the UI root.
    virtual void OnDrag(Vec2 /*delta*/) {}
    virtual void OnDragEnd() {}
    // The mouse entered or left the widget (desktop only).
    virtual void OnHover(bool /*over*/) {}
    // True for handlers that use drags themselves (sliders, a steering wheel): an enclosing scroll view
    // then does not scroll.
    virtual bool CapturesDrag() const { return false; }
};

}  // namespace dg
