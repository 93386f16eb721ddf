#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumField.h"
#include "engine/core/OperationBinding.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerHandler.h"

namespace dg {

class Transform;
class UiWidget;

enum class UiSliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value 0 ... 1 set by pressing or dragging along the widget it sits on (the track, with a hit area).
// The foreground shows the value (a filled sprite's fill amount, or any widget stretched along the
// track); the thumb sits at the value. The change bindings run whenever the value changes.
class UiSlider final : public Component, public IPointerHandler {
  public:
    float value = 1.0f;
    // 0: continuous; otherwise the value snaps to this many evenly spaced steps (2 or more).
    int numberOfSteps = 0;
    UiSliderDirection direction = UiSliderDirection::LeftToRight;
    Ref<UiWidget> foreground;
    Ref<Transform> thumb;
    std::vector<OperationBinding> onChange;

    // As a player would: snaps, and runs the change bindings when the value changes.
    void SetValue(float v);
    // Snaps and shows the value, without running the bindings.
    void SetValueWithoutNotify(float v);
    // The value at a screen point projected onto the track (after the last layout).
    float ValueAtScreenPoint(Vec2 screen) const;
    // The screen point of a value on the track.
    Vec2 ScreenPointOfValue(float v) const;

    void Start() override;
    void LateUpdate() override;
    void OnPress(bool pressed) override;
    void OnDrag(Vec2 delta) override;
    bool CapturesDrag() const override { return true; }

  private:
    float Snap(float v) const;
    void Show();
    float shown_ = -1.0f;
    float lastNotified_ = -1.0f;
};

// Screen pixels to a widget's local space, through its local-to-screen matrix (2D part).
Vec2 UiScreenToLocal(const Mat4& localToScreen, Vec2 screen);

inline constexpr std::array<std::string_view, 4> kUiSliderDirectionNames = {"leftToRight", "rightToLeft",
                                                                            "bottomToTop", "topToBottom"};
template <>
struct FieldTraits<UiSliderDirection> : NamedEnumField<UiSliderDirection, 4, kUiSliderDirectionNames> {};

}  // namespace dg
