#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/garage/GaragePurchase.h"

namespace dg {

class AudioClip;
class AudioSource;
class GameObject;
class Transform;
class UiLabel;
class GarageCameraRig;
class GarageNavigation;
class GarageDialogs;
class GarageRewardedVideo;
class Showroom;
class UpgradeShop;
class PaintShop;
class WheelShop;
class MapMenu;
class GarageSettings;
class IGarageMarket;

// The garage scene's controller: a facade that keeps the operations the garage's buttons, small
// components and scripts call, and hands each to the capability that owns it (camera rig and menu
// navigation, showroom and purchase, upgrades, paint, wheels and stance, maps, settings and prompts).
// Published in `instance` while the scene lives.
class MainGarageManager : public Component {
  public:
    MainGarageManager();
    ~MainGarageManager() override;

    static Ref<MainGarageManager> instance;
    // Whether the garage has chosen the day hour in this run of the game.
    static bool hourSet;
    // Where the scene opens: "" (the first menu), "CarShop" (the showroom) or "TuningShop" (upgrades).
    std::string entrance;

    // --- menu state ---
    std::string currentMenu = "Garage";
    std::string currentAltMenu;
    std::string currentCustomizationMenu = "Main";
    std::string currentTuningType;
    std::string currentCustomizationName;
    float mileMultiplier = 1.0f;
    int currentGameStatus = 0;
    bool garageLoaded = false;
    // Whether the garage camera's ambient occlusion is on (it follows the graphics level both ways).
    bool ambientOcclusionEnabled = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- navigation (Garage, Drive, LookCar; the back button) ---
    void BackButton();
    void OpenCars();
    void OpenFirstMenu();
    void SelectCarButton();
    void DriveButton();
    void FreeModeButton();
    // The parking levels (a mode of their own, opened from the drive panel).
    void ParkingModeButton();
    void TrafficModeButton();
    // The race circuit (a mode of its own, through the loading scene).
    void RaceButton();
    void LookButton();
    void CloseLook();
    void OpenSettings();
    void OpenMarket();
    void CloseMarket();
    void TweenCamera(float cameraCenterRotationY, float cameraObjectPositionZ, float cameraObjectPositionY,
                     float cameraObjectPositionX, float cameraCenterRotationX);
    void ChangeTitle(const std::string& text);
    void OpenMessage(const std::string& message);
    void CloseMessage();
    void MainWarning(const std::string& warningMessage);
    void CloseCareerCreatedParent();
    void SetActiveAllButtons(bool active);
    void UpdateMainLabels();
    void PlayClick();
    // The sound of a part or paint going on.
    void PlayInstallSound();

    // --- showroom and purchase ---
    void NextCar();
    void PreviousCar();
    void CarBuy();
    void BuyCarYes();
    void BuyNo();
    void ConfirmYes();
    void NotEnoughCash();
    void ClosePurchased();
    void OpenMarketFromMessage();

    // --- upgrades ---
    void OpenUpgrade();
    void UpgradeEngine();
    void UpgradeTurbo();
    void UpgradeTires();
    void UpgradeTransmission();
    void UpgradeChassis();
    void UpgradeSuspension();

    // --- visual customisation ---
    void OpenVisual();
    void OpenPaint();
    void OpenVinyls();
    void OpenMetal();
    void OpenFullPaint();
    void OpenRimPaint();
    void OpenCaliperPaint();
    void OpenHoodPaint();
    void OpenRoofPaint();
    void OpenSpoilerPaint();
    void OpenFullMetal();
    void OpenRimMetal();
    void OpenHoodMetal();
    void OpenRoofMetal();
    void OpenSpoilerMetal();
    void OpenCaliperMetal();
    void OpenLeds();
    void OpenWindowTint();
    void OpenPlainVinyls();
    void OpenColorfulVinyls();
    void OpenCamouflageVinyls();
    void SelectorUp();
    void SelectorDown();
    void ChooseMetal(int swatch);
    void SetHue(float hue);
    void SetSaturationBrightness(float saturation, float brightness);
    void OnSoftnessSlider();
    void OnTintSlider();
    void ConfirmationAskCustomization();
    void ApplyChanges();

    // --- parts: rims, tyre size, stance, spoilers and hoods ---
    void OpenRims();
    void SmallerRimButton();
    void LargerRimButton();
    void OpenTuningStance();
    void OnStanceSlider();
    void OpenParts();
    void OpenSpoilers();
    void OpenHoods();

    // --- maps ---
    void OpenMaps();
    void BackToCarsButton();
    void ClickedMapArrowRight();
    void ClickedMapArrowLeft();
    void UnlockMap();
    void SelectMap();

    // --- settings and prompts ---
    void ActivateArrowsController();
    void ActivateSteeringController();
    void ActivateTiltController();
    void LowGraphics();
    void MediumGraphics();
    void HighGraphics();
    void SetGraphicsQuality();
    void UseKM();
    void UseMile();
    void SetCameraViewDistance();
    void SetAudioVolume();
    void AskForRating();
    void EnyingButton();
    void NotEnyingButton();
    void ReviewButton();
    void NoReviewButton();
    void AskForFollowing();
    void OpenFacebook();
    void OpenTwitter();
    void OpenStore();
    void OpenPrivacyPolicy();
    void DisableEnyingAsk();
    void DisableFollowAsk();
    void ExitGameButton();
    void ExitGameNo();
    void ExitGame();
    // The rewarded-video panels: the video for the garage's reward, and the success panel's close.
    void ShowRewardedVideo();
    void CloseRewardedAdSucces();

    // Opens the Yes/No confirmation for a purchase captured now; too little money says so and offers
    // the market instead.
    void AskToBuy(garage::PendingPurchase purchase);
    // Runs a purchase at once (upgrades: one tap, one step). False when it was not bought.
    bool BuyNow(const garage::PendingPurchase& purchase);
    void ShowNotEnough(garage::Currency currency);

    // The capabilities (for each other and for tests).
    GarageCameraRig& rig() { return *rig_; }
    GarageNavigation& navigation() { return *navigation_; }
    GarageDialogs& dialogs() { return *dialogs_; }
    Showroom& showroom() { return *showroom_; }
    UpgradeShop& upgrades() { return *upgrades_; }
    PaintShop& paint() { return *paint_; }
    WheelShop& wheels() { return *wheels_; }
    MapMenu& maps() { return *maps_; }
    GarageSettings& settings() { return *settings_; }
    GarageRewardedVideo& video() { return *video_; }
    IGarageMarket& market() { return *market_; }
    void SetMarket(std::unique_ptr<IGarageMarket> market);

    // Builds the garage's screens under `uiRoot`, and finds the rig under `rigRoot`.
    void BuildScreens(Transform* uiRoot);

    Ref<AudioSource> clickAudioSource;
    Ref<AudioSource> effectAudioSource;
    Ref<AudioSource> backgroundMusicSource;
    Ref<GameObject> turntable;

    static void Reflect();

  private:
    void FirstRun();
    void StoreCurrentCarFromShowroom();
    void LeaveCustomizationEditor();
    void OpenPartEditor(int part, bool metal);
    void PrepareEditor(bool parts);
    Routine PlayLoop();
    Routine DriveCo(std::string sceneName = "Freeroam");
    Routine ChangeTitleCo(std::string text);
    Routine FreezeFrame();
    void DisableBlur();
    RoutineHandle freezeCo_;

    std::unique_ptr<GarageCameraRig> rig_;
    std::unique_ptr<GarageNavigation> navigation_;
    std::unique_ptr<GarageDialogs> dialogs_;
    std::unique_ptr<Showroom> showroom_;
    std::unique_ptr<UpgradeShop> upgrades_;
    std::unique_ptr<PaintShop> paint_;
    std::unique_ptr<WheelShop> wheels_;
    std::unique_ptr<MapMenu> maps_;
    std::unique_ptr<GarageSettings> settings_;
    std::unique_ptr<GarageRewardedVideo> video_;
    std::unique_ptr<IGarageMarket> market_;
    void PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume);
    std::shared_ptr<AudioClip> clickClip_;
    std::shared_ptr<AudioClip> installClip_;
    std::shared_ptr<AudioClip> purchasedClip_;
    garage::PendingPurchase pending_;
    bool driving_ = false;
};

}  // namespace dg
