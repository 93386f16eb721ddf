#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class GameObject;
class Transform;

// References to the parts of a car object.
class CarKeeper : public Component {
  public:
    Ref<Transform> hoodCameraTransform;
    Ref<Transform> insideCameraTransform;
    Ref<GameObject> wheelTransforms;
    Ref<GameObject> shadowProjector;
    Ref<GameObject> ledProjector;
    float skidAudioPitch = 1.0f;
    bool updateEnginePitch = false;
    // The engine sound's highest pitch per engine upgrade level (0 … 20).
    std::vector<float> enginePitch;
    Ref<Transform> rearLensPivot;
    Ref<Transform> headLensPivot;

    static void Reflect();
};

// Where a car's body parts and wheels go.
class PartKeeperSimple : public Component {
  public:
    Ref<GameObject> partsParentPosition;
    std::array<Ref<GameObject>, 4> wheelPositions;
    Ref<Transform> roofScoopPosition;

    static void Reflect();
};

// The car's lens-flare groups, each switched as one.
class LensFlaresArray : public Component {
  public:
    Ref<GameObject> brakelights;
    Ref<GameObject> headlights;
    Ref<GameObject> reverselights;
    Ref<GameObject> indicators;
    Ref<GameObject> backlights;

    static void Reflect();
};

// A part the garage lists: spoiler, hood, rim or tyre.
class PartProperties : public Component {
  public:
    std::string partNo;
    int price = 0;
    std::string name;

    static void Reflect();
};

// A rim family (authored).
class RimKeeper : public Component {
  public:
    std::string rimType;
    std::vector<Ref<GameObject>> rims;

    static void Reflect();
};

}  // namespace dg
