#pragma once

#include "engine/core/Component.h"

namespace dg {

// What panels and widgets share: an alpha that multiplies down the hierarchy.
class UiRect : public Component {
public:
    // The object's own alpha (a panel's alpha, a widget's colour alpha).
    virtual float localAlpha() const = 0;
    virtual void SetLocalAlpha(float alpha) = 0;
    // Own alpha times every panel and widget above it, as of the last layout pass.
    float finalAlpha() const { return finalAlpha_; }

protected:
    friend class UiLayout;
    float finalAlpha_ = 1.0f;
};

}  // namespace dg
