#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace dg {

class GameObject;
class Transform;
class UiLabel;
class UiTexture;

// The garage's frame and its main screens: the top bar (title, cash, diamonds), the back button and
// the corner buttons, the first menu, the drive panel, look mode, and the fades. Which main screen is up
// is the controller's menu state; this class shows the matching widgets.
class GarageNavigation {
  public:
    Ref<GameObject> topBar;
    Ref<UiLabel> titleLabel;
    Ref<UiLabel> cashLabel;
    Ref<UiLabel> diamondLabel;
    Ref<GameObject> backButtonObject;
    Ref<GameObject> topLeftButtons;
    Ref<GameObject> settingsButton;
    Ref<GameObject> marketButton;
    Ref<GameObject> firstMenu;
    Ref<UiLabel> carNameLabel;
    Ref<UiLabel> totalDriveLabel;
    Ref<UiLabel> totalDriveUnitLabel;
    Ref<GameObject> drivePanel;
    Ref<GameObject> lookPanel;
    Ref<GameObject> orbitArea;
    Ref<UiTexture> frozenView;
    Ref<GameObject> fadeStart;
    Ref<GameObject> fadeLoading;
    Ref<GameObject> fadeClose;
    bool onFirstMenu = true;

    void Build(Transform* ui, GameObject* controller);
    void ShowFirstMenu();
    void ShowDrive();
    void ShowLook(bool on);
    // Hides the first menu and drive panel, for an editor or the showroom.
    void HideMainScreens();
    void ShowBack(bool on);
    void SetTitle(const std::string& text);
    void SetBalances(int cash, int diamonds);
    void SetCornerButtonsEnabled(bool enabled);
    void StartFade(bool firstOpening);
    void FadeClose();
};

}  // namespace dg
