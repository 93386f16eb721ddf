#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace dg {

class Transform;

// The gas pedal: its input ramps up while pressed and down when released.
class GasButton : public Component, public IPointerHandler {
  public:
    Ref<Transform> gasSpritePivot;
    float input = 0.0f;
    float direction = 0.0f;  // units per second
    static bool pressed;

    static constexpr float kPressRate = 8.0f;
    static constexpr float kReleaseRate = -10.0f;

    void Awake() override;
    void Update() override;
    void OnPress(bool pressing) override;
    // Writes the ramped input into the car (every frame).
    void Pressed();
    static void Reflect();
};

class BrakeButton : public Component, public IPointerHandler {
  public:
    Ref<Transform> brakeSpritePivot;
    void OnPress(bool pressing) override;
    static void Reflect();
};

// Brake lights only, for a control that brakes through another path.
class BrakeButtonForLight : public Component, public IPointerHandler {
  public:
    void OnPress(bool pressing) override;
    static void Reflect();
};

class HandBrakeButton : public Component, public IPointerHandler {
  public:
    Ref<Transform> handBrakeSpritePivot;
    void OnPress(bool pressing) override;
    static void Reflect();
};

class NOSButton : public Component, public IPointerHandler {
  public:
    float defaultSuspensionDistance = 0.0f;
    static float extraNos;
    static bool pressed;
    void OnPress(bool pressing) override;
    static void Reflect();
};

}  // namespace dg
