#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/garage/GaragePurchase.h"

namespace dg {

class GameObject;
class Transform;
class UiLabel;
class UiSprite;
class StockCarProperties;
class PartKeeperSimple;

// The cars of the catalogue on the turntable. The showroom keeps its own "showing" car, apart from the
// stored current car (which is always an owned car): stepping only changes what is shown. Each car is
// built the first time it is shown and kept, hidden, for the rest of the visit.
class Showroom {
  public:
    struct BuiltCar {
        Ref<GameObject> root;
        Ref<PartKeeperSimple> keeper;
        std::array<Ref<GameObject>, 4> rims;
        std::array<Ref<GameObject>, 4> tires;
        Ref<GameObject> ledGlow;
        Ref<GameObject> spoiler;  // the fitted spoiler and hood, when not the stock ones
        Ref<GameObject> hood;
    };

    Ref<GameObject> panel;
    Ref<GameObject> leftArrow;
    Ref<GameObject> rightArrow;
    Ref<UiLabel> nameLabel;
    Ref<UiLabel> infoLabel;
    Ref<GameObject> lockedParent;
    Ref<GameObject> ownedParent;
    Ref<GameObject> cashPriceParent;
    Ref<UiLabel> priceLabel;
    Ref<GameObject> diamondPriceParent;
    Ref<UiLabel> diamondPriceLabel;
    Ref<UiLabel> totalDriveLabel;
    Ref<UiLabel> totalDriveUnitLabel;
    std::array<Ref<UiSprite>, 3> bars;  // acceleration, handling, off-road

    void Build(Transform* ui, GameObject* controller);
    // Reads the catalogue; shows the stored current car (which the caller has made sure is owned).
    void Load(Transform* turntable);
    int count() const { return static_cast<int>(entries_.size()); }
    int index() const { return index_; }
    // How many cars of the catalogue are built so far in this visit.
    int builtCount() const;
    const StockCarProperties* showing() const;
    std::string showingID() const;
    bool showingOwned() const;
    const StockCarProperties* Find(const std::string& carID) const;

    // Shows the car at `index` (clamped), building it on first use.
    void Show(int index);
    void Step(int direction);
    void ShowCar(const std::string& carID);
    // Builds the shown car again from its stored choices (after new rims, LEDs or parts).
    void RebuildShowing();
    const BuiltCar* showingCar() const;
    // Shows the stored look of an owned car, the stock look of any other, on the shared materials.
    void ApplyLook();
    // Shows or hides the LED under-glow of the shown car (lit with the shared LED material).
    void ShowLed(bool on);
    // Shows or hides the fitted spoiler and hood (hidden while another one is previewed).
    void ShowFittedParts(bool on);
    void RefreshPanel(float mileMultiplier);
    void UpdatePerformanceBars();
    // The purchase of the shown car at its own price, captured now.
    garage::PendingPurchase Purchase() const;
    // The purchase's store step: ownership, stock choices and the current car, in the caller's transaction.
    static void StoreBoughtCar(const StockCarProperties& entry);

  private:
    bool BuildCar(int i);
    void SetArrows();

    std::vector<std::unique_ptr<StockCarProperties>> entries_;
    std::vector<BuiltCar> built_;
    Ref<Transform> turntable_;
    int index_ = 0;
};

}  // namespace dg
