#pragma once

#include "engine/core/Component.h"

namespace dg {

class UiPanel;
class UiWidget;

// What panels and widgets share: an alpha that multiplies down the hierarchy.
class UiRect : public Component {
  public:
    // The object's own alpha (a panel's alpha, a widget's colour alpha).
    virtual float localAlpha() const = 0;
    virtual void SetLocalAlpha(float alpha) = 0;
    // Own alpha times every panel and widget above it, as of the last layout pass.
    float finalAlpha() const { return finalAlpha_; }
    // Which kind it is, without a dynamic cast in the layout pass.
    virtual UiPanel* asPanel() { return nullptr; }
    virtual UiWidget* asWidget() { return nullptr; }

  protected:
    friend class UiLayout;
    float finalAlpha_ = 1.0f;
};

}  // namespace dg
