#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumField.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationBinding.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/tween/Easing.h"

namespace dg {

enum class UiTweenStyle { Once, Loop, PingPong };

// A widget animation authored on the object: from a start value to an end value over `duration`
// seconds after `delay`, with an easing curve, once, looping or back and forth. Enabled, it plays; a
// "once" tween that reaches its end sets the end value, runs its finished bindings once and disables
// itself. Replay() restarts it from the beginning (start value shown at once). Runs in real time by
// default, so menus animate while the game is paused.
class UiTween : public Component {
  public:
    float duration = 1.0f;
    float delay = 0.0f;
    Ease easing = Ease::Linear;
    UiTweenStyle style = UiTweenStyle::Once;
    bool ignoreTimeScale = true;
    std::vector<OperationBinding> onFinished;

    void OnEnable() override;
    void Update() override;

    // Back to the beginning: the delay starts again and the start value is shown.
    void ResetToBeginning();
    // Enables the tween and restarts it from its beginning.
    void Replay();
    // Shows the value at a point of the animation (0 start, 1 end; the curve applies).
    void Sample(float factor, bool finished);
    // Time fraction 0 ... 1 of the current pass.
    float factor() const { return factor_; }

    // Enables the tween of type T on the object and restarts it; false when the object has none.
    template <class T>
    static bool Replay(GameObject* object) {
        if (!object) return false;
        T* t = object->GetComponent<T>();
        if (!t) return false;
        t->Replay();
        return true;
    }

  protected:
    virtual void OnSample(float progress) = 0;

  private:
    float elapsed_ = 0.0f;
    float factor_ = 0.0f;
    bool forward_ = true;
    bool fresh_ = true;
};

// Fades a panel's alpha or a widget's colour alpha.
class AlphaTween final : public UiTween {
  public:
    float from = 1.0f;
    float to = 1.0f;

  protected:
    void OnSample(float progress) override;
};

// Moves the object in its parent's space, or in world space.
class PositionTween final : public UiTween {
  public:
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    bool worldSpace = false;

  protected:
    void OnSample(float progress) override;
};

class ScaleTween final : public UiTween {
  public:
    Vec3 from{1.0f};
    Vec3 to{1.0f};

  protected:
    void OnSample(float progress) override;
};

// Turns the object between two sets of local Euler angles (degrees, interpolated as written, so a full
// turn is from 0 to 360).
class RotationTween final : public UiTween {
  public:
    Vec3 from{0.0f};
    Vec3 to{0.0f};

  protected:
    void OnSample(float progress) override;
};

// Tints a widget's colour (its alpha included).
class ColorTween final : public UiTween {
  public:
    Color from = Color::White();
    Color to = Color::White();

  protected:
    void OnSample(float progress) override;
};

inline constexpr std::array<std::string_view, 3> kUiTweenStyleNames = {"once", "loop", "pingPong"};
template <>
struct FieldTraits<UiTweenStyle> : NamedEnumField<UiTweenStyle, 3, kUiTweenStyleNames> {};

}  // namespace dg
