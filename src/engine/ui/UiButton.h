#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/OperationBinding.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerHandler.h"

namespace dg {

class UiWidget;

enum class UiButtonState { Normal, Hover, Pressed, Disabled };

// A button on a widget with a hit area: tints its target widget by state and runs its click bindings.
// A disabled button receives nothing (nor does anything else on its object).
class UiButton final : public Component, public IPointerHandler {
  public:
    bool isEnabled = true;
    // Left unset (negative), the button keeps the colour its widget was authored with.
    Color defaultColor{-1.0f, -1.0f, -1.0f, -1.0f};
    // Left unset (negative), a state's colour is the default colour a little lighter (hover), darker
    // (pressed) or dimmed (disabled), so a caption stays readable on it whatever the button's own colour.
    Color hoverColor{-1.0f, -1.0f, -1.0f, -1.0f};
    Color pressedColor{-1.0f, -1.0f, -1.0f, -1.0f};
    Color disabledColor{-1.0f, -1.0f, -1.0f, -1.0f};
    // The widget tinted; empty means the widget on the button's own object.
    Ref<UiWidget> tweenTarget;
    // Seconds (real time) to blend into a state's colour.
    float duration = 0.2f;
    std::vector<OperationBinding> onClick;

    void SetIsEnabled(bool enabled) { isEnabled = enabled; }
    bool IsEnabled() const { return isEnabled; }
    UiButtonState state() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPress(bool pressed) override;
    void OnClick() override;
    void OnHover(bool over) override;

  private:
    UiWidget* Target() const;
    Color StateColor(UiButtonState s) const;
    void Apply(bool instant);

    bool pressed_ = false;
    bool hovered_ = false;
    bool started_ = false;
    UiButtonState applied_ = UiButtonState::Normal;
    Color appliedTarget_;
    Color blendFrom_;
    float blend_ = 1.0f;
};

}  // namespace dg
