#pragma once

#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "game/garage/GaragePurchase.h"
#include "game/garage/GarageRules.h"

namespace dg {

class GameObject;
class Transform;
class UiLabel;
class UiSprite;

// The upgrade menu: six rows (engine, turbo, tyres, transmission, chassis, suspension), each a level
// 0 ... 20 of the current car bought one step per tap for cash.
class UpgradeShop {
  public:
    struct Row {
        Ref<UiLabel> levelLabel;
        Ref<UiLabel> priceLabel;
        Ref<UiSprite> fill;
        Ref<GameObject> button;
        Ref<GameObject> maxMarker;
    };
    Ref<GameObject> panel;
    std::array<Row, garage::kUpgradeKindCount> rows;

    void Build(Transform* ui, GameObject* controller);
    void Open();
    void Close();
    static int Level(const std::string& carID, garage::UpgradeKind kind);
    static int NextPrice(const std::string& carID, garage::UpgradeKind kind);
    // One step of `kind` for the car, captured now; invalid at the last level.
    static garage::PendingPurchase Step(const std::string& carID, garage::UpgradeKind kind);
    // Shows every row for the current car.
    void Refresh();
};

}  // namespace dg
