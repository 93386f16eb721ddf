#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class Transform;
class UiLabel;

// The floating icon over an event starter: created from "Events/Icons/<iconNameToSpawn>" when the starter
// wakes, as its child.
class EventIconSpawner : public Component {
  public:
    std::string iconNameToSpawn;
    void Awake() override;
    static void Reflect();
};

// Turns every event icon the way the vehicle camera looks, so all of them face the player.
class EventIconRotator : public Component {
  public:
    static Ref<Transform> ct;
    void Update() override;
    static void Reflect();
};

// Fills a speed camera's icon: its name, the required speed in the player's unit and its cash. Other
// event kinds keep the labels authored in the icon.
class EventIconKeeper : public Component {
  public:
    Ref<UiLabel> eventNameLabel;
    Ref<UiLabel> eventPurposeLabel;
    Ref<UiLabel> eventCashLabel;
    void Start() override;
    static void Reflect();
};

}  // namespace dg
