#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/garage/GaragePurchase.h"

namespace dg {

class GameObject;
class Transform;
class UiLabel;
class UiSlider;
class UiSprite;

// Rims and tyre size on all four wheels, the stance (camber and ride height), and the body parts the
// car's content offers (spoilers, hoods). Each previews on the shown car and is paid through the
// confirmation; leaving unpaid shows the stored wheels, stance and parts again.
class WheelShop {
  public:
    enum class Mode { None, Rims, Stance, Spoilers, Hoods };
    struct Item {
        std::string id;
        std::string name;
        int price = 0;
    };

    Ref<GameObject> rimSizePanel;
    Ref<UiLabel> rimSizeLabel;
    Ref<GameObject> smallerRimButton;
    Ref<GameObject> largerRimButton;
    Ref<GameObject> stancePanel;
    Ref<UiSlider> camberSlider;
    Ref<UiSlider> heightSlider;
    Ref<UiLabel> camberPercentage;
    Ref<UiLabel> heightPercentage;
    Ref<GameObject> partsPanel;  // the PARTS menu: spoilers or hoods

    Mode mode = Mode::None;
    std::vector<Item> items;  // rims, spoilers or hoods
    int index = 0;
    int installedIndex = -1;
    std::string storedTireSizeID;
    std::string selectedTireSizeID;
    int rimSizeLevel = 3;
    float camber = 0.0f;
    float height = 0.1f;

    void Build(Transform* ui, GameObject* controller);
    // Rims: the list of the game's rims, opened at the stored rim and the stored tyre size.
    void OpenRims();
    void StepItem(int direction);
    void ChangeRimSize(int step);
    void OpenStance();
    void OnStanceSlider();
    void OpenParts(Mode which);
    // Leaves the open editor; `paid` keeps the new choice, otherwise the stored one is shown again.
    void Close(bool paid);
    int price() const;
    std::string title() const;
    std::string selectorText() const;
    bool atInstalled() const;
    garage::PendingPurchase Purchase(std::string& reason) const;

  private:
    Ref<UiSprite> rimSizeFill_;
    void ShowPreview();
    void ClearPreview();
    std::vector<Ref<GameObject>> preview_;
};

}  // namespace dg
