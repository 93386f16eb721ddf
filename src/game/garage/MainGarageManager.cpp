/*
 * Runs the garage scene: it owns the screens, shops, dialogs, settings and camera rig, and
 * receives the button operations that the widgets call by name. Start prepares the profile, the
 * car and the sound and then opens the first menu. From there currentMenu,
 * currentCustomizationMenu, currentTuningType and currentAltMenu record what is open, and
 * BackButton reads them to decide which layer to leave. Purchases are described by a
 * PendingPurchase, charged and stored in BuyNow, and shown by the purchase's own callback.
 * Customisation previews are dropped by reloading the stored values, so a change lasts only once
 * it has been stored.
 */
#include "game/garage/MainGarageManager.h"
#include "game/car/CarPaint.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/sky/SkyController.h"
#include "engine/tween/ObjectTween.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTween.h"
#include "game/car/CarCatalogue.h"
#include "game/car/FirstRun.h"
#include "game/car/StockCarProperties.h"
#include "game/core/GameScenes.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/garage/GarageCameraRig.h"
#include "game/garage/GarageDialogs.h"
#include "game/garage/GarageMarket.h"
#include "game/garage/GarageNavigation.h"
#include "game/garage/GarageRewardedVideo.h"
#include "game/garage/GarageSettings.h"
#include "game/garage/GarageUiKit.h"
#include "game/garage/MapMenu.h"
#include "game/garage/PaintShop.h"
#include "game/garage/Showroom.h"
#include "game/garage/UpgradeShop.h"
#include "game/garage/WheelShop.h"

namespace dg {

Ref<MainGarageManager> MainGarageManager::instance;
// Static, so it outlives a garage instance: the first garage sets noon, later ones restore the
// hour kept in TheManager.
bool MainGarageManager::hourSet = false;

namespace {
constexpr const char* kNotEnoughCash = "Not enough cash for this. The market trades diamonds for cash.";
constexpr const char* kNotEnoughDiamonds =
    "Not enough diamonds for this. Collect more in the world or visit the market.";

// A missing entry gives an empty name; an entry without a type falls back to its ID, so ID "07"
// reads "CAR 07".
std::string CarName(const StockCarProperties* e) {
    if (!e) return "";
    return e->carType.empty() ? "CAR " + e->carID : e->carType;
}
}  // namespace

MainGarageManager::MainGarageManager()
    : rig_(std::make_unique<GarageCameraRig>()),
      navigation_(std::make_unique<GarageNavigation>()),
      dialogs_(std::make_unique<GarageDialogs>()),
      showroom_(std::make_unique<Showroom>()),
      upgrades_(std::make_unique<UpgradeShop>()),
      paint_(std::make_unique<PaintShop>()),
      wheels_(std::make_unique<WheelShop>()),
      maps_(std::make_unique<MapMenu>()),
      settings_(std::make_unique<GarageSettings>()),
      video_(std::make_unique<GarageRewardedVideo>()) {}

// Defined here, where the component headers are included, because unique_ptr needs the complete
// types to destroy them.
MainGarageManager::~MainGarageManager() = default;

void MainGarageManager::SetMarket(std::unique_ptr<IGarageMarket> market) {
    market_ = std::move(market);
}

void MainGarageManager::Awake() {
    instance = this;
    // A market handed over through SetMarket before this point is kept; the shared one is just the
    // default. Later code uses market_ without a null check, so it must be set from here on.
    if (!market_) market_ = std::make_unique<SharedGarageMarket>();
}

void MainGarageManager::OnDestroy() {
    // Clears the pointer only while it still refers to this object, so a newer garage that has
    // already registered itself stays reachable.
    if (instance == this) instance = nullptr;
}

// Builds the screens under one root, with this object as the controller their buttons call. The
// navigation must come first: the video button is placed in its top left corner, and the rig takes
// its frozen view and orbit area.
void MainGarageManager::BuildScreens(Transform* uiRoot) {
    GameObject* self = &gameObject();
    navigation_->Build(uiRoot, self);
    showroom_->Build(uiRoot, self);
    upgrades_->Build(uiRoot, self);
    paint_->Build(uiRoot, self);
    wheels_->Build(uiRoot, self);
    maps_->Build(uiRoot, self);
    settings_->Build(uiRoot, self);
    dialogs_->Build(uiRoot, self);
    if (GameObject* corner = navigation_->topLeftButtons.Get())
        video_->Build(uiRoot, self, &corner->transform());
    rig_->frozenView = navigation_->frozenView;
    // Dragging on the orbit area needs a pivot to turn, and the rig owns it, so the two are joined
    // here after both exist.
    if (GameObject* area = navigation_->orbitArea.Get())
        if (auto* b = area->GetComponent<CameraRotateButton>()) b->pivot = rig_->orbit;
}

// Brings the profile into a state the rest of Start can rely on. It counts this visit, writes the
// starting profile when the game status is 0, and then checks the current car even for an existing
// profile.
void MainGarageManager::FirstRun() {
    currentGameStatus = Prefs::GetInt(keys::kGameStatus);
    const std::string opened(keys::kMainGarageOpenedNew);
    Prefs::SetInt(opened, Prefs::GetInt(opened) + 1);
    if (currentGameStatus == 0) {
        auto entry = CarCatalogue::ReadEntry(first_run::kFirstCarID);
        if (!entry) {
            Log::Warning(
                "garage: the first car is missing from the resource folder; its stock choices use defaults");
            // An empty entry carrying just the ID stands in for the missing one, so the first
            // profile is still written instead of leaving the game without a car.
            entry = std::make_unique<StockCarProperties>();
            entry->carID = std::string(first_run::kFirstCarID);
        }
        first_run::WriteFirstRunProfile(*entry);
    }
    // The current car is always an owned car of the catalogue.
    const std::string current = Prefs::GetString(keys::kCurrentCarID);
    // Both conditions matter: a car may be marked as owned but be gone from the catalogue, or
    // exist there without being owned. Either case falls back to the first car.
    if (!CarCatalogue::LoadCar(current) || Prefs::GetInt(keys::CarOwned(current)) != 1) {
        Log::Info("garage: the stored current car \"" + current + "\" is not an owned car; using " +
                  std::string(first_run::kFirstCarID));
        // The current car, its ownership and its stock choices belong together, so they are
        // written inside one transaction that ends at Commit.
        Prefs::Transaction t;
        Prefs::SetString(keys::kCurrentCarID, first_run::kFirstCarID);
        Prefs::SetInt(keys::CarOwned(first_run::kFirstCarID), 1);
        first_run::EnsureStockChoices(first_run::kFirstCarID);
        t.Commit();
    }
}

// The order matters. FirstRun makes sure that there is an owned car before its values are read,
// the showroom is loaded before a car is shown, and the distance multiplier is set before
// OpenFirstMenu writes distances with it.
void MainGarageManager::Start() {
    instance = this;
    if (SkyController* sky = SkyController::current()) {
        if (hourSet) {
            sky->SetHour(TheManager::theGameHour);
        } else {
            sky->SetHour(12.0f);
            TheManager::theGameHour = 12.0f;
            hourSet = true;
        }
    } else if (!hourSet) {
        // Without a sky there is nothing to light, but the hour is still set once so that other
        // code reads noon.
        TheManager::theGameHour = 12.0f;
        hourSet = true;
    }
    TheManager::menu = true;
    garageLoaded = false;
    currentMenu = "Garage";
    TheManager::currentPlayerName = "";
    Application::SetTargetFrameRate(60);
    TheManager::currentScene = std::string(scenes::kMainGarage);
    FirstRun();
    TheManager::GetCurrentCarValues(true);
    CarPaint::GetMaterials();
    ++TheManager::mainGarageOpenedCount;
    // The counter has just been raised, so the comparison holds only for the visit that takes it
    // from 0 to 1.
    navigation_->StartFade(TheManager::mainGarageOpenedCount == 1);
    AudioListener::SetPause(false);
    clickClip_ = Resources::Load<AudioClip>("Audios/GeneralClick");
    installClip_ = Resources::Load<AudioClip>("Audios/PickupCash");
    purchasedClip_ = Resources::Load<AudioClip>("Audios/PickupDiamond");
    GarageSettings::ApplyAudioVolume();
    rig_->Capture();
    showroom_->Load(turntable.Get() ? &turntable.Get()->transform() : nullptr);
    garageLoaded = true;
    // Read again now that the showroom has loaded its car; the first read came before there was
    // one to show.
    TheManager::GetCurrentCarValues(true);
    mileMultiplier = GarageSettings::ApplyStoredUnit();
    CarPaint::SetBrakeMaterial(0.5f);
    ambientOcclusionEnabled = settings_->ApplyGraphics();
    settings_->Refresh();
    UpdateMainLabels();
    OpenFirstMenu();
    StartRoutine(PlayLoop());
    const std::string scene = SceneManager::ActiveSceneName();
    // An entrance set beforehand wins. Otherwise the scene's name decides: "CarShop" or
    // "TuningShop" opens that screen, and another name leaves the first menu up. OpenFirstMenu has
    // already run, so both shops start from a car on show.
    if (entrance.empty()) entrance = scene == "CarShop" || scene == "TuningShop" ? scene : "";
    if (entrance == "CarShop")
        OpenCars();
    else if (entrance == "TuningShop")
        OpenUpgrade();
}

void MainGarageManager::Update() {
    if (Input::GetKeyDown(Key::Escape)) BackButton();
    // The car turns slowly on the turntable while the garage's main screens are up.
    if (GameObject* t = turntable.Get()) {
        // The step is 8 times the unscaled frame time, about 0.133 at 60 frames per second, so a
        // changed time scale does not alter the speed. "Garage" covers the car shop too, because
        // OpenCars keeps that name.
        if (currentMenu == "Garage" || currentMenu == "Drive")
            t->transform().Rotate(Vec3(0.0f, 8.0f * Time::unscaledDeltaTime(), 0.0f), true);
        else if (!Tween::IsRotating(t) && t->transform().eulerAngles().y != 0.0f)
            Tween::RotateTo(t, Vec3(0.0f), 0.8f, TweenOptions{});
    }
}

// Plays the intro once and then hands the same source over to the loop. Either clip may be
// missing: without an intro the loop starts straight away, and without a loop the music ends after
// the intro.
Routine MainGarageManager::PlayLoop() {
    co_await WaitForSecondsRealtime{0.1f};
    AudioSource* music = backgroundMusicSource.Get();
    if (!music) co_return;
    auto intro = Resources::Load<AudioClip>("Audios/Music/Intro");
    auto loop = Resources::Load<AudioClip>("Audios/Music/Loop");
    if (intro) {
        music->clip = intro;
        music->loop = false;
        music->Play();
        // The wait ends 0.02 seconds early so that the loop takes over without a gap: a 12.5
        // second intro waits 12.48. The lower bound of 0 covers a clip shorter than that.
        co_await WaitForSecondsRealtime{std::max(intro->length() - 0.02f, 0.0f)};
    }
    // After the intro the loop plays for as long as the garage is open.
    if (loop && backgroundMusicSource.Get()) {
        // Fetched again because the source may have been destroyed during the wait; the pointer
        // from before it could be stale.
        music = backgroundMusicSource.Get();
        music->clip = loop;
        music->loop = true;
        music->Play();
    }
}

// A missing source or clip just means silence, so callers need not check whether their sound was
// loaded.
void MainGarageManager::PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (AudioSource* s = effectAudioSource.Get(); s && clip) s->PlayOneShot(clip, volume);
}

void MainGarageManager::PlayInstallSound() {
    PlayEffect(installClip_, 0.7f);
}

void MainGarageManager::PlayClick() {
    if (AudioSource* s = clickAudioSource.Get(); s && clickClip_) s->PlayOneShot(clickClip_, 0.8f);
}

// --- navigation ---

void MainGarageManager::StoreCurrentCarFromShowroom() {
    // Only an owned car becomes the current one.
    if (!showroom_->showingOwned()) return;
    const std::string id = showroom_->showingID();
    // The profile is written only when the car really changes, while TheManager's copy is set
    // regardless. Callers then reload the car's values from it.
    if (Prefs::GetString(keys::kCurrentCarID) != id) Prefs::SetString(keys::kCurrentCarID, id);
    TheManager::currentCarID = id;
}

// The common way home from the other screens. It shows the stored current car rather than the one
// last browsed, so a car that was viewed but not owned disappears here. The labels are filled
// afterwards, because they depend on the shown car and on TheManager's current values.
void MainGarageManager::OpenFirstMenu() {
    currentMenu = "Garage";
    if (GameObject* p = showroom_->panel.Get()) p->SetActive(false);
    navigation_->ShowFirstMenu();
    navigation_->ShowLook(false);
    rig_->FirstMenuView();
    showroom_->ShowCar(Prefs::GetString(keys::kCurrentCarID));
    TheManager::GetCurrentCarValues(true);
    const StockCarProperties* e = showroom_->showing();
    if (UiLabel* l = navigation_->carNameLabel.Get()) l->SetText(CarName(e));
    // The stored distance is scaled just for display: 1000 with the miles multiplier 0.621371
    // gives 621.371 before formatting. The unit's name comes from TheManager and must match the
    // multiplier.
    if (UiLabel* l = navigation_->totalDriveLabel.Get())
        l->SetText(garage::FormatN0(
            Prefs::GetFloat(keys::PerCar(TheManager::currentCarID, keys::kTotalDrive)) * mileMultiplier));
    if (UiLabel* l = navigation_->totalDriveUnitLabel.Get())
        l->SetText(TheManager::currentDistanceUnit + " DRIVEN");
    UpdateMainLabels();
    ChangeTitle("GARAGE");
}

void MainGarageManager::OpenCars() {
    // The car shop keeps the name "Garage"; BackButton tells it from the first menu by
    // navigation_->onFirstMenu.
    currentMenu = "Garage";
    navigation_->HideMainScreens();
    navigation_->ShowBack(true);
    if (GameObject* p = showroom_->panel.Get()) garage::ui::FadeIn(p);
    rig_->ShowroomView();
    showroom_->RefreshPanel(mileMultiplier);
    UpdateMainLabels();
    ChangeTitle("CAR SHOP");
}

void MainGarageManager::NextCar() {
    showroom_->Step(1);
    showroom_->RefreshPanel(mileMultiplier);
}

void MainGarageManager::PreviousCar() {
    showroom_->Step(-1);
    showroom_->RefreshPanel(mileMultiplier);
}

void MainGarageManager::SelectCarButton() {
    // Confirming a car that is not owned stores nothing, and OpenFirstMenu then shows the previous
    // current car again.
    StoreCurrentCarFromShowroom();
    OpenFirstMenu();
}

void MainGarageManager::DriveButton() {
    currentMenu = "Drive";
    navigation_->ShowDrive();
    rig_->DriveView();
    ChangeTitle("DRIVE");
}

void MainGarageManager::FreeModeButton() {
    // Free and traffic mode start the same default scene and differ in the flag alone, so it must
    // be set before the scene loads. Parking and race name their own scenes.
    TheManager::trafficMode = false;
    StartRoutine(DriveCo());
}

void MainGarageManager::TrafficModeButton() {
    TheManager::trafficMode = true;
    StartRoutine(DriveCo());
}

void MainGarageManager::ParkingModeButton() {
    TheManager::trafficMode = false;
    StartRoutine(DriveCo(std::string(scenes::kParking)));
}

void MainGarageManager::RaceButton() {
    TheManager::trafficMode = false;
    StartRoutine(DriveCo(std::string(scenes::kRace)));
}

// Fades out and loads the scene once the fade has had 0.3 seconds. The name is taken by value
// because the coroutine outlives the caller's string.
Routine MainGarageManager::DriveCo(std::string sceneName) {
    // Further presses during the fade end here, so the scene is not loaded twice.
    if (driving_) co_return;
    driving_ = true;
    navigation_->FadeClose();
    co_await WaitForSecondsRealtime{0.3f};
    scenes::LoadThroughLoader(sceneName);
}

void MainGarageManager::LookButton() {
    currentMenu = "LookCar";
    navigation_->ShowLook(true);
    rig_->LookView();
}

void MainGarageManager::CloseLook() {
    navigation_->ShowLook(false);
    OpenFirstMenu();
}

// Spread over frames: the picture is taken after one frame, and the camera stops a frame later,
// once the still image can stand in for it.
Routine MainGarageManager::FreezeFrame() {
    co_await NextFrame{};
    rig_->FreezeIntoTexture();
    co_await NextFrame{};
    rig_->StopCamera();
}

void MainGarageManager::DisableBlur() {
    // A freeze still under way has to be stopped first; otherwise it could stop the camera just
    // after Unfreeze has started it again.
    if (freezeCo_) StopRoutine(freezeCo_);
    freezeCo_ = {};
    rig_->Unfreeze();
}

void MainGarageManager::OpenSettings() {
    // Kept apart from currentMenu, so the screen underneath is remembered and BackButton can
    // return to it.
    currentAltMenu = "SettingsMenu";
    // Settings and market share one frozen background. The test avoids a second capture when the
    // other has already frozen it or is about to.
    if (!freezeCo_ && !rig_->frozen()) freezeCo_ = StartRoutine(FreezeFrame());
    settings_->Open();
    navigation_->ShowBack(true);
}

// Can be reached from the message about missing money, so open dialogs are put away first. The
// callback handed to the market refreshes the balances in the top bar, and the market is placed
// beside that bar, or without a parent if there is none.
void MainGarageManager::OpenMarket() {
    dialogs_->HideMessage();
    dialogs_->HideConfirm();
    if (!freezeCo_ && !rig_->frozen()) freezeCo_ = StartRoutine(FreezeFrame());
    market_->Open(navigation_->topBar.Get() ? navigation_->topBar.Get()->transform().parent() : nullptr,
                  [this] { UpdateMainLabels(); });
}

void MainGarageManager::OpenMarketFromMessage() {
    OpenMarket();
}

void MainGarageManager::CloseMarket() {
    market_->Close();
    // The market may have been opened over the settings, which still need the frozen background;
    // in that case it stays until they close.
    if (!settings_->isOpen()) DisableBlur();
    UpdateMainLabels();
}

void MainGarageManager::TweenCamera(float cameraCenterRotationY, float cameraObjectPositionZ,
                                    float cameraObjectPositionY, float cameraObjectPositionX,
                                    float cameraCenterRotationX) {
    rig_->TweenCamera(cameraCenterRotationY, cameraObjectPositionZ, cameraObjectPositionY,
                      cameraObjectPositionX, cameraCenterRotationX);
}

// The text is copied into the coroutine, so a temporary string may be passed.
void MainGarageManager::ChangeTitle(const std::string& text) {
    StartRoutine(ChangeTitleCo(text));
}

Routine MainGarageManager::ChangeTitleCo(std::string text) {
    // The fade is restarted first and the text swapped 0.05 seconds later, so the change happens
    // while the title is fading.
    if (UiLabel* l = navigation_->titleLabel.Get()) UiTween::Replay<AlphaTween>(&l->gameObject());
    co_await WaitForSecondsRealtime{0.05f};
    navigation_->SetTitle(text);
}

void MainGarageManager::OpenMessage(const std::string& message) {
    dialogs_->ShowMessage(message, false);
}

void MainGarageManager::CloseMessage() {
    dialogs_->HideMessage();
}

void MainGarageManager::MainWarning(const std::string& warningMessage) {
    dialogs_->ShowMessage(warningMessage, false);
}

void MainGarageManager::CloseCareerCreatedParent() {
    OpenMessage(
        "  This is your test car to help you start driving. Complete the available challenges and drive to "
        "the Car "
        "Shop to buy your first car. Good luck!");
}

void MainGarageManager::SetActiveAllButtons(bool active) {
    navigation_->SetCornerButtonsEnabled(active);
}

void MainGarageManager::ShowRewardedVideo() {
    // The callback looks the garage up through instance instead of capturing this: if the garage
    // is gone when the video ends, instance is null and nothing is touched.
    video_->ShowRewardedVideo([] {
        if (MainGarageManager* g = instance.Get()) g->UpdateMainLabels();
    });
}

void MainGarageManager::CloseRewardedAdSucces() {
    video_->CloseRewardedAdSucces();
}

void MainGarageManager::UpdateMainLabels() {
    navigation_->SetBalances(garage::Balance(garage::Currency::Cash),
                             garage::Balance(garage::Currency::Diamond));
}

// The confirmation is hidden first so that the two dialogs do not overlap. A currency other than
// diamonds gets the cash message.
void MainGarageManager::ShowNotEnough(garage::Currency currency) {
    dialogs_->HideConfirm();
    dialogs_->ShowMessage(currency == garage::Currency::Diamond ? kNotEnoughDiamonds : kNotEnoughCash, true);
}

void MainGarageManager::NotEnoughCash() {
    ShowNotEnough(garage::Currency::Cash);
}

// --- purchases ---

void MainGarageManager::AskToBuy(garage::PendingPurchase purchase) {
    if (!purchase.valid()) return;
    UpdateMainLabels();
    if (!garage::CanAfford(purchase.currency, purchase.price)) {
        pending_ = {};
        ShowNotEnough(purchase.currency);
        return;
    }
    pending_ = std::move(purchase);
    dialogs_->ShowConfirm(pending_);
}

// The one place where the manager charges. The store action goes to ChargeAndStore together with
// the price, and the purchase's after callback runs only on Done, so it may assume that the change
// is paid for and stored. Too little money shows the message; other failures return false quietly.
bool MainGarageManager::BuyNow(const garage::PendingPurchase& purchase) {
    if (!purchase.valid()) return false;
    const garage::ChargeResult r = garage::ChargeAndStore(purchase.currency, purchase.price, purchase.store);
    if (r == garage::ChargeResult::NotEnough) {
        ShowNotEnough(purchase.currency);
        return false;
    }
    if (r != garage::ChargeResult::Done) return false;
    UpdateMainLabels();
    if (purchase.after) purchase.after();
    return true;
}

void MainGarageManager::ConfirmYes() {
    // Taken out of pending_ before buying, so a second yes finds an invalid purchase and does
    // nothing.
    garage::PendingPurchase p = std::move(pending_);
    pending_ = {};
    // Must come before BuyNow. A customisation purchase ends in BackButton, which would treat a
    // confirmation still open as the layer to close and would not leave the editor.
    dialogs_->HideConfirm();
    BuyNow(p);
    UpdateMainLabels();
}

void MainGarageManager::BuyNo() {
    pending_ = {};
    dialogs_->HideConfirm();
}

// Prepares the purchase of the car on show; an invalid one, with nothing to sell, ends here. The
// name is copied out first, because the callback runs after p has been moved into pending_.
void MainGarageManager::CarBuy() {
    garage::PendingPurchase p = showroom_->Purchase();
    if (!p.valid()) return;
    const std::string name = p.what;
    // Runs after payment: the car is rebuilt and its values reloaded before the panel is redrawn,
    // so that the panel shows it as owned.
    p.after = [this, name] {
        showroom_->RebuildShowing();
        TheManager::GetCurrentCarValues(true);
        showroom_->RefreshPanel(mileMultiplier);
        dialogs_->ShowCelebration(name + " IS YOURS");
        PlayEffect(purchasedClip_, 1.0f);
    };
    AskToBuy(std::move(p));
}

void MainGarageManager::BuyCarYes() {
    // Without a waiting purchase one is made from the car on show. If CarBuy cannot offer it,
    // pending_ stays empty and ConfirmYes buys nothing.
    if (!pending_.valid()) CarBuy();
    ConfirmYes();
}

void MainGarageManager::ClosePurchased() {
    dialogs_->HideCelebration();
    SetActiveAllButtons(true);
}

// --- upgrades ---

void MainGarageManager::OpenUpgrade() {
    // Upgrades apply to the current car, so a browsed car is stored if it is owned, and ShowCar
    // then puts the current one back on the turntable if it was not.
    StoreCurrentCarFromShowroom();
    TheManager::GetCurrentCarValues(true);
    showroom_->ShowCar(TheManager::currentCarID);
    currentMenu = "Upgrade";
    navigation_->HideMainScreens();
    if (GameObject* p = showroom_->panel.Get()) p->SetActive(false);
    navigation_->ShowBack(true);
    rig_->UpgradeView();
    upgrades_->Open();
    ChangeTitle("UPGRADE");
}

namespace {
// Buys the next step of one kind for the current car without a confirmation, which is why it calls
// BuyNow and not AskToBuy. An invalid purchase means that the last level has been reached. The
// callback may hold a reference to the manager, because BuyNow runs it before returning.
void Upgrade(MainGarageManager& m, garage::UpgradeKind kind) {
    if (m.currentMenu != "Upgrade") return;
    garage::PendingPurchase p = UpgradeShop::Step(TheManager::currentCarID, kind);
    if (!p.valid()) {
        Log::Info("garage: " + std::string(garage::UpgradeRowOf(kind).title) + " is at its last level");
        return;
    }
    p.after = [&m] {
        m.upgrades().Refresh();
        m.showroom().UpdatePerformanceBars();
        m.PlayInstallSound();
    };
    m.BuyNow(p);
}
}  // namespace

void MainGarageManager::UpgradeEngine() {
    Upgrade(*this, garage::UpgradeKind::Engine);
}
void MainGarageManager::UpgradeTurbo() {
    Upgrade(*this, garage::UpgradeKind::Turbo);
}
void MainGarageManager::UpgradeTires() {
    Upgrade(*this, garage::UpgradeKind::Tires);
}
void MainGarageManager::UpgradeTransmission() {
    Upgrade(*this, garage::UpgradeKind::Transmission);
}
void MainGarageManager::UpgradeChassis() {
    Upgrade(*this, garage::UpgradeKind::Chassis);
}
void MainGarageManager::UpgradeSuspension() {
    Upgrade(*this, garage::UpgradeKind::Suspension);
}

// --- customisation ---

void MainGarageManager::OpenVisual() {
    // As for upgrades, the current car is settled and shown first, since the editors work on that
    // car.
    StoreCurrentCarFromShowroom();
    TheManager::GetCurrentCarValues(true);
    showroom_->ShowCar(TheManager::currentCarID);
    currentMenu = "Visual";
    currentCustomizationMenu = "Main";
    navigation_->HideMainScreens();
    if (GameObject* p = showroom_->panel.Get()) p->SetActive(false);
    navigation_->ShowBack(true);
    rig_->CustomizeView();
    if (GameObject* p = paint_->panel.Get()) garage::ui::FadeIn(p);
    // A previous visit may have left an editor or a sub strip up, so the panel starts from its
    // main strip.
    paint_->CloseEditor();
    paint_->ShowMainStrip();
    ChangeTitle("CUSTOMIZE");
}

namespace {
// Guard for the editor operations: a press that arrives after the screen has changed must not open
// an editor elsewhere.
bool InCustomization(const MainGarageManager& m) {
    return m.currentMenu == "Visual";
}
}  // namespace

void MainGarageManager::OpenPaint() {
    if (!InCustomization(*this)) return;
    // The names ending in "Main" stand for the strips of choices. BackButton forms them by adding
    // "Main" to an editor's name, so "Paint" and "PaintMain" have to stay a pair.
    currentCustomizationMenu = "PaintMain";
    paint_->ShowSubStrip(paint_->paintStrip.Get());
    rig_->BackToSubMenuView();
}
void MainGarageManager::OpenVinyls() {
    if (!InCustomization(*this)) return;
    currentCustomizationMenu = "VinylsMain";
    paint_->ShowSubStrip(paint_->vinylStrip.Get());
    rig_->BackToSubMenuView();
}
void MainGarageManager::OpenMetal() {
    if (!InCustomization(*this)) return;
    currentCustomizationMenu = "MetalMain";
    paint_->ShowSubStrip(paint_->metalStrip.Get());
    rig_->BackToSubMenuView();
}

namespace {
// A camera position in the order of TweenCamera's parameters, so a row can be passed on field by
// field.
struct View {
    float rotY, camZ, camY, camX, rotX;
};
// Indexed by the numeric value of PaintShop::Part, so the rows must follow the order of that enum,
// and a new part needs a row here. Part number 2 gives rotation -140, z -3.4, y 1, x 0 and tilt 5.
constexpr View kPaintViews[] = {{-140, -4.6f, 0.2f, 1, 5}, {-155, -4.4f, 0.45f, 0.6f, 5},
                                {-140, -3.4f, 1, 0, 5},    {-20, -4.8f, 0.5f, 0, 5},
                                {-120, -4.2f, 0.1f, 1, 5}, {-100, -4.4f, 0.1f, 0.8f, 5}};
}  // namespace

// To be called before an editor opens. The type set here decides whether the shared selector, the
// purchase and the clean-up go to the wheel shop ("Parts") or the paint shop ("Visual").
void MainGarageManager::PrepareEditor(bool parts) {
    // An editor opened over another one first leaves it unpaid.
    if (!currentTuningType.empty()) LeaveCustomizationEditor();
    // Set after the old editor has been left, because LeaveCustomizationEditor clears it.
    currentTuningType = parts ? "Parts" : "Visual";
}

// Shared by the paint and metal buttons of the six parts. The editor is prepared first, so an
// unpaid preview of another part is gone before this one opens. The menu name, "Paint" or "Metal",
// tells BackButton which strip to return to.
void MainGarageManager::OpenPartEditor(int part, bool metal) {
    if (!InCustomization(*this)) return;
    PrepareEditor(false);
    const View& v = kPaintViews[part];
    TweenCamera(v.rotY, v.camZ, v.camY, v.camX, v.rotX);
    if (metal) {
        paint_->OpenMetal(static_cast<PaintShop::Part>(part));
        currentCustomizationMenu = "Metal";
    } else {
        paint_->OpenPaint(static_cast<PaintShop::Part>(part));
        currentCustomizationMenu = "Paint";
    }
    // Read after the editor has opened, since opening it is what sets the name.
    currentCustomizationName = paint_->name;
}

void MainGarageManager::OpenFullPaint() {
    OpenPartEditor(static_cast<int>(PaintShop::Part::Body), false);
}
void MainGarageManager::OpenHoodPaint() {
    OpenPartEditor(static_cast<int>(PaintShop::Part::Hood), false);
}
void MainGarageManager::OpenRoofPaint() {
    OpenPartEditor(static_cast<int>(PaintShop::Part::Roof), false);
}
void MainGarageManager::OpenSpoilerPaint() {
    OpenPartEditor(static_cast<int>(PaintShop::Part::Spoiler), false);
}
void MainGarageManager::OpenRimPaint() {
    OpenPartEditor(static_cast<int>(PaintShop::Part::Rim), false);
}
void MainGarageManager::OpenCaliperPaint() {
    OpenPartEditor(static_cast<int>(PaintShop::Part::Caliper), false);
}
void MainGarageManager::OpenFullMetal() {
    OpenPartEditor(static_cast<int>(PaintShop::Part::Body), true);
}
void MainGarageManager::OpenHoodMetal() {
    OpenPartEditor(static_cast<int>(PaintShop::Part::Hood), true);
}
void MainGarageManager::OpenRoofMetal() {
    OpenPartEditor(static_cast<int>(PaintShop::Part::Roof), true);
}
void MainGarageManager::OpenSpoilerMetal() {
    OpenPartEditor(static_cast<int>(PaintShop::Part::Spoiler), true);
}
void MainGarageManager::OpenRimMetal() {
    OpenPartEditor(static_cast<int>(PaintShop::Part::Rim), true);
}
void MainGarageManager::OpenCaliperMetal() {
    OpenPartEditor(static_cast<int>(PaintShop::Part::Caliper), true);
}

// LEDs and window tint have no strip of their own: BackButton sends them straight back to the main
// customisation buttons.
void MainGarageManager::OpenLeds() {
    if (!InCustomization(*this)) return;
    PrepareEditor(false);
    currentCustomizationMenu = "Leds";
    TweenCamera(-130, -4.6f, 0.2f, 1.1f, 5);
    paint_->OpenLeds();
    showroom_->ShowLed(true);
    currentCustomizationName = paint_->name;
}

void MainGarageManager::OpenWindowTint() {
    if (!InCustomization(*this)) return;
    PrepareEditor(false);
    currentCustomizationMenu = "WindowTint";
    TweenCamera(-130, -4.6f, 0.5f, 0.6f, 9);
    paint_->OpenTint();
    currentCustomizationName = paint_->name;
}

// The three vinyl editors share a camera view and a menu name, so they also share the way back;
// they differ in the set, the number and the title given to the paint shop.
void MainGarageManager::OpenPlainVinyls() {
    if (!InCustomization(*this)) return;
    PrepareEditor(false);
    currentCustomizationMenu = "Vinyls";
    TweenCamera(-130, -5.2f, 0.2f, 1.1f, 9);
    paint_->OpenVinyls("Plain", 600, "PLAIN VINYLS");
    currentCustomizationName = paint_->name;
}
void MainGarageManager::OpenColorfulVinyls() {
    if (!InCustomization(*this)) return;
    PrepareEditor(false);
    currentCustomizationMenu = "Vinyls";
    TweenCamera(-130, -5.2f, 0.2f, 1.1f, 9);
    paint_->OpenVinyls("Colorful", 700, "COLORFUL VINYLS");
    currentCustomizationName = paint_->name;
}
void MainGarageManager::OpenCamouflageVinyls() {
    if (!InCustomization(*this)) return;
    PrepareEditor(false);
    currentCustomizationMenu = "Vinyls";
    TweenCamera(-130, -5.2f, 0.2f, 1.1f, 9);
    paint_->OpenVinyls("Camouflage", 700, "CAMOUFLAGE VINYLS");
    currentCustomizationName = paint_->name;
}

namespace {
// Shows the wheel shop's state in the paint shop's widgets, which both shops share. Call it after
// each change of item, size or stance, because the price and the installed mark follow from the
// present choice.
void ShowPartSelector(PaintShop& paint, WheelShop& wheels) {
    if (GameObject* b = paint.editorBack.Get()) b->SetActive(true);
    if (UiLabel* l = paint.selectorLabel.Get()) l->SetText(wheels.selectorText());
    const int n = static_cast<int>(wheels.items.size());
    // The arrows stop at the ends of the list: with 5 items, index 4 turns up off and leaves down
    // on. An empty list at index 0 turns both off.
    garage::ui::SetButtonEnabled(paint.selectorUp.Get(), wheels.index + 1 < n);
    garage::ui::SetButtonEnabled(paint.selectorDown.Get(), wheels.index > 0);
    const bool installed = wheels.atInstalled();
    if (UiLabel* l = paint.costLabel.Get()) l->SetText(garage::FormatN0(wheels.price()));
    // The price and the install button give way to the installed mark when the choice is already
    // on the car, so it is not offered for sale again.
    for (auto* g : {&paint.costParent, &paint.installButton})
        if (GameObject* o = g->Get()) o->SetActive(!installed);
    if (GameObject* o = paint.installedSprite.Get()) o->SetActive(installed);
}
}  // namespace

// One pair of arrows serves both shops. The paint shop updates its own widgets when stepping,
// while the wheel shop needs ShowPartSelector for that.
void MainGarageManager::SelectorUp() {
    if (currentTuningType == "Parts") {
        wheels_->StepItem(1);
        ShowPartSelector(*paint_, *wheels_);
    } else {
        paint_->StepVinyl(1);
    }
}

void MainGarageManager::SelectorDown() {
    if (currentTuningType == "Parts") {
        wheels_->StepItem(-1);
        ShowPartSelector(*paint_, *wheels_);
    } else {
        paint_->StepVinyl(-1);
    }
}

void MainGarageManager::ChooseMetal(int swatch) {
    paint_->ChooseMetal(swatch);
}
void MainGarageManager::SetHue(float hue) {
    paint_->SetHue(hue);
    // For vinyls a new hue leaves the install button as it was; in the other editors it makes the
    // choice purchasable and shows the button.
    if (paint_->editor == PaintShop::Editor::Vinyl) return;
    if (GameObject* o = paint_->installButton.Get()) o->SetActive(true);
}
void MainGarageManager::SetSaturationBrightness(float saturation, float brightness) {
    paint_->SetSaturationBrightness(saturation, brightness);
}
void MainGarageManager::OnSoftnessSlider() {
    paint_->OnSoftness();
}
void MainGarageManager::OnTintSlider() {
    paint_->OnTint();
}

void MainGarageManager::ConfirmationAskCustomization() {
    std::string reason;
    // The shop that owns the open editor describes the purchase. If there is none it may give a
    // reason, which is shown as a message; with no reason the press has no effect.
    garage::PendingPurchase p =
        currentTuningType == "Parts" ? wheels_->Purchase(reason) : paint_->Purchase(reason);
    if (!p.valid()) {
        if (!reason.empty()) OpenMessage(reason);
        return;
    }
    p.after = [this] { ApplyChanges(); };
    AskToBuy(std::move(p));
}

void MainGarageManager::ApplyChanges() {
    // Reached after a paid purchase has stored its change: show it and leave the editor.
    PlayInstallSound();
    // The stored values are read first, so that the rebuilt car and the part colours below use
    // what has just been paid for.
    TheManager::GetCurrentCarValues(true);
    const bool rebuild = currentTuningType == "Parts";
    // The paid path passes true, unlike LeaveCustomizationEditor, which passes false. It has to
    // come before BackButton, since that goes through LeaveCustomizationEditor as well.
    if (currentTuningType == "Parts") wheels_->Close(true);
    if (rebuild) showroom_->RebuildShowing();
    CarPaint::SetPartColors();
    // No dialog is open at this point, so this leaves the editor and goes up one level.
    BackButton();
}

// --- parts ---

void MainGarageManager::OpenRims() {
    if (!InCustomization(*this)) return;
    PrepareEditor(true);
    currentCustomizationMenu = "Rims";
    currentCustomizationName = "RIMS";
    TweenCamera(-130, -4.5f, 0.2f, 0, 5);
    paint_->ShowSubStrip(nullptr);
    wheels_->OpenRims();
    if (GameObject* s = paint_->selector.Get()) s->SetActive(true);
    if (UiLabel* l = paint_->editorTitle.Get()) l->SetText("RIMS");
    if (UiLabel* l = paint_->installCaption.Get()) l->SetText("INSTALL");
    ShowPartSelector(*paint_, *wheels_);
}

void MainGarageManager::SmallerRimButton() {
    // A size change can alter the price and whether the choice matches the installed one, so the
    // selector is redrawn.
    wheels_->ChangeRimSize(-1);
    ShowPartSelector(*paint_, *wheels_);
}

void MainGarageManager::LargerRimButton() {
    wheels_->ChangeRimSize(1);
    ShowPartSelector(*paint_, *wheels_);
}

void MainGarageManager::OpenTuningStance() {
    if (!InCustomization(*this)) return;
    PrepareEditor(true);
    currentCustomizationMenu = "TuningStance";
    currentCustomizationName = "TUNING STANCE";
    TweenCamera(-140, -4.8f, 0.2f, 0, 5);
    paint_->ShowSubStrip(nullptr);
    wheels_->OpenStance();
    if (UiLabel* l = paint_->editorTitle.Get()) l->SetText("");
    if (UiLabel* l = paint_->installCaption.Get()) l->SetText("INSTALL");
    ShowPartSelector(*paint_, *wheels_);
    // Stance is set with sliders, so there is no list to step through and the selector is hidden.
    // ShowPartSelector is still needed for the price and the installed mark.
    if (GameObject* s = paint_->selector.Get()) s->SetActive(false);
}

void MainGarageManager::OnStanceSlider() {
    wheels_->OnStanceSlider();
    ShowPartSelector(*paint_, *wheels_);
}

// Opens the parts list directly from outside the customisation strips, with the same start as
// OpenVisual. It ends in "PartsMain", from which BackButton goes to the first menu and not to the
// main strip.
void MainGarageManager::OpenParts() {
    StoreCurrentCarFromShowroom();
    TheManager::GetCurrentCarValues(true);
    showroom_->ShowCar(TheManager::currentCarID);
    currentMenu = "Visual";
    currentCustomizationMenu = "Main";
    navigation_->HideMainScreens();
    navigation_->ShowBack(true);
    rig_->CustomizeView();
    if (GameObject* p = paint_->panel.Get()) garage::ui::FadeIn(p);
    paint_->CloseEditor();
    paint_->ShowSubStrip(nullptr);
    if (GameObject* p = wheels_->partsPanel.Get()) p->SetActive(true);
    currentCustomizationMenu = "PartsMain";
    ChangeTitle("PARTS");
}

void MainGarageManager::OpenSpoilers() {
    if (!InCustomization(*this)) return;
    PrepareEditor(true);
    currentCustomizationMenu = "Parts";
    currentCustomizationName = "SPOILERS";
    TweenCamera(-20, -5.0f, 0.5f, 0, 5);
    wheels_->OpenParts(WheelShop::Mode::Spoilers);
    // The parts fitted to the car are hidden so that they do not overlap the preview;
    // LeaveCustomizationEditor shows them again.
    showroom_->ShowFittedParts(false);
    if (UiLabel* l = paint_->installCaption.Get()) l->SetText("INSTALL");
    if (GameObject* p = wheels_->partsPanel.Get()) p->SetActive(false);
    if (GameObject* s = paint_->selector.Get()) s->SetActive(true);
    if (UiLabel* l = paint_->editorTitle.Get()) l->SetText("SPOILERS");
    ShowPartSelector(*paint_, *wheels_);
}

// Same steps as OpenSpoilers with another mode and camera view. The parts list is hidden while the
// editor is up, and BackButton brings it back.
void MainGarageManager::OpenHoods() {
    if (!InCustomization(*this)) return;
    PrepareEditor(true);
    currentCustomizationMenu = "Parts";
    currentCustomizationName = "HOODS";
    TweenCamera(-155, -4.6f, 0.6f, 0.6f, 5);
    wheels_->OpenParts(WheelShop::Mode::Hoods);
    showroom_->ShowFittedParts(false);
    if (UiLabel* l = paint_->installCaption.Get()) l->SetText("INSTALL");
    if (GameObject* p = wheels_->partsPanel.Get()) p->SetActive(false);
    if (GameObject* s = paint_->selector.Get()) s->SetActive(true);
    if (UiLabel* l = paint_->editorTitle.Get()) l->SetText("HOODS");
    ShowPartSelector(*paint_, *wheels_);
}

// --- the back button ---

void MainGarageManager::LeaveCustomizationEditor() {
    paint_->CloseEditor();
    // Must be tested before the type is cleared below. The wheel shop is closed only if it was the
    // one in use.
    if (currentTuningType == "Parts") wheels_->Close(false);
    showroom_->ShowFittedParts(true);
    // Unpaid previews go: the stored look, wheels and stance are shown again.
    TheManager::GetCurrentCarValues(true);
    CarPaint::SetPartColors();
    // An empty type means that no editor is open, which PrepareEditor relies on.
    currentTuningType.clear();
}

// Undoes one layer per call, from the top down: market, then dialogs, then settings, then the
// screen itself. The order is what matters, since a screen closed under an open dialog would leave
// that dialog behind. Besides the on-screen button, the Escape key and ApplyChanges call it.
void MainGarageManager::BackButton() {
    if (market_->isOpen()) {
        CloseMarket();
        return;
    }
    if (dialogs_->confirmOpen()) {
        BuyNo();
        return;
    }
    if (dialogs_->messageOpen()) {
        CloseMessage();
        return;
    }
    if (dialogs_->celebrationOpen()) {
        ClosePurchased();
        return;
    }
    if (dialogs_->ratingOpen()) {
        DisableEnyingAsk();
        return;
    }
    if (dialogs_->followOpen()) {
        DisableFollowAsk();
        return;
    }
    if (dialogs_->exitOpen()) {
        ExitGameNo();
        return;
    }
    // Reached only with the market and the dialogs closed, so the corner buttons may be used again
    // and the view returns from a dragged orbit.
    SetActiveAllButtons(true);
    rig_->ResetOrbit();
    if (currentAltMenu == "SettingsMenu") {
        settings_->Close();
        DisableBlur();
        currentAltMenu.clear();
        // Settings come back to the screen they were opened over.
        const bool backShown = currentMenu != "Garage" || !navigation_->onFirstMenu;
        // Over the drive screen or the car shop the back button stays visible; over the first menu
        // it goes away, as there is nothing further back.
        navigation_->ShowBack(backShown);
        if (currentMenu == "Garage" && navigation_->onFirstMenu) navigation_->ShowFirstMenu();
        UpdateMainLabels();
        return;
    }
    if (currentMenu == "Upgrade") {
        upgrades_->Close();
        rig_->BackFromUpgradeView();
        OpenFirstMenu();
        return;
    }
    if (currentMenu == "Visual") {
        // A reference, so it changes when currentCustomizationMenu is assigned. The branches
        // therefore finish their tests on it before writing the new state.
        const std::string& state = currentCustomizationMenu;
        if (state == "Main") {
            if (GameObject* p = paint_->panel.Get()) p->SetActive(false);
            rig_->BackFromCustomizeView();
            OpenFirstMenu();
        } else if (state == "PaintMain" || state == "VinylsMain" || state == "MetalMain" ||
                   state == "PartsMain") {
            if (GameObject* p = wheels_->partsPanel.Get()) p->SetActive(false);
            // The parts list is opened from outside the strips, so it leaves the customisation
            // altogether, while the paint, vinyl and metal strips return to the main strip.
            if (state == "PartsMain") {
                if (GameObject* p = paint_->panel.Get()) p->SetActive(false);
                rig_->BackFromCustomizeView();
                OpenFirstMenu();
                return;
            }
            paint_->ShowMainStrip();
            currentCustomizationMenu = "Main";
            rig_->BackFromWheelsView();
        } else if (state == "Paint" || state == "Vinyls" || state == "Metal") {
            // The preview is dropped first, then the strip that the editor came from is shown. The
            // new state is the old name plus "Main", so "Metal" becomes "MetalMain".
            LeaveCustomizationEditor();
            paint_->ShowSubStrip(state == "Paint"   ? paint_->paintStrip.Get()
                                 : state == "Metal" ? paint_->metalStrip.Get()
                                                    : paint_->vinylStrip.Get());
            currentCustomizationMenu = state + "Main";
            rig_->BackToSubMenuView();
        } else if (state == "Parts") {
            LeaveCustomizationEditor();
            if (GameObject* p = wheels_->partsPanel.Get()) p->SetActive(true);
            currentCustomizationMenu = "PartsMain";
            rig_->BackFromWheelsView();
        } else {
            // "Leds", "WindowTint", "Rims", "TuningStance": back to the customisation buttons.
            LeaveCustomizationEditor();
            // Rims replace parts of the car model, so the stored look alone does not bring the old
            // ones back and the car is rebuilt before the look is applied.
            if (state == "Rims") showroom_->RebuildShowing();
            showroom_->ApplyLook();
            paint_->ShowMainStrip();
            currentCustomizationMenu = "Main";
            rig_->BackFromWheelsView();
        }
        return;
    }
    if (currentMenu == "LookCar") {
        CloseLook();
        return;
    }
    if (currentMenu == "Maps") {
        BackToCarsButton();
        return;
    }
    if (currentMenu == "Drive") {
        OpenFirstMenu();
        return;
    }
    // "Garage": the showroom goes back to the first menu; the first menu asks before quitting.
    if (!navigation_->onFirstMenu) {
        OpenFirstMenu();
        return;
    }
    ExitGameButton();
}

// --- maps ---

void MainGarageManager::OpenMaps() {
    currentMenu = "Maps";
    navigation_->HideMainScreens();
    navigation_->ShowBack(true);
    if (GameObject* p = showroom_->panel.Get()) p->SetActive(false);
    // The car makes room for the maps. BackToCarsButton has to switch the turntable on again, so
    // the map screen should be left through it.
    if (GameObject* t = turntable.Get()) t->SetActive(false);
    maps_->Open(mileMultiplier);
    ChangeTitle("MAPS");
}

void MainGarageManager::BackToCarsButton() {
    maps_->Close();
    if (GameObject* t = turntable.Get()) t->SetActive(true);
    OpenFirstMenu();
}

void MainGarageManager::ClickedMapArrowRight() {
    // Step only moves the choice; Refresh redraws the screen for the map now chosen.
    maps_->Step(1);
    maps_->Refresh(mileMultiplier);
}

void MainGarageManager::ClickedMapArrowLeft() {
    maps_->Step(-1);
    maps_->Refresh(mileMultiplier);
}

void MainGarageManager::UnlockMap() {
    // Ignores a press that arrives after the map screen has been left.
    if (currentMenu != "Maps") return;
    garage::PendingPurchase p = maps_->Purchase();
    if (!p.valid()) return;
    const std::string what = p.what;
    // The name is captured by value, because p is moved away before the player answers the
    // confirmation.
    p.after = [this, what] {
        maps_->Refresh(mileMultiplier);
        dialogs_->ShowCelebration(what + " UNLOCKED");
    };
    AskToBuy(std::move(p));
}

void MainGarageManager::SelectMap() {
    const std::string scene = maps_->Start();
    // An empty scene name means that the chosen map cannot be started, and the garage stays as it
    // is.
    if (scene.empty()) return;
    ChangeTitle("START");
    navigation_->FadeClose();
    // The load is handed to Invoke, so the lambda keeps its own copy of the scene name; the local
    // one ends with this method.
    Invoke([scene] { scenes::LoadThroughLoader(scene); }, 0.0f);
}

// --- settings and prompts ---

void MainGarageManager::ActivateArrowsController() {
    settings_->SetController(0);
}
void MainGarageManager::ActivateSteeringController() {
    settings_->SetController(1);
}
void MainGarageManager::ActivateTiltController() {
    settings_->SetController(2);
}
void MainGarageManager::LowGraphics() {
    // The three levels go through SetGraphics, and its result keeps the flag in step with the
    // effect on the camera.
    ambientOcclusionEnabled = settings_->SetGraphics(0);
}
void MainGarageManager::MediumGraphics() {
    ambientOcclusionEnabled = settings_->SetGraphics(1);
}
void MainGarageManager::HighGraphics() {
    ambientOcclusionEnabled = settings_->SetGraphics(2);
}
void MainGarageManager::SetGraphicsQuality() {
    ambientOcclusionEnabled = settings_->ApplyGraphics();
}

void MainGarageManager::UseKM() {
    mileMultiplier = settings_->SetUnit(false);
    UpdateMainLabels();
    showroom_->RefreshPanel(mileMultiplier);
    // The driven distance on the first menu is written only by OpenFirstMenu, so that menu is
    // reopened to show the new unit. Other screens keep their place.
    if (currentMenu == "Garage" && navigation_->onFirstMenu) OpenFirstMenu();
}

void MainGarageManager::UseMile() {
    // From here on displayed distances are multiplied by 0.621371; the stored ones stay unchanged.
    mileMultiplier = settings_->SetUnit(true);
    UpdateMainLabels();
    showroom_->RefreshPanel(mileMultiplier);
    if (currentMenu == "Garage" && navigation_->onFirstMenu) OpenFirstMenu();
}

void MainGarageManager::SetCameraViewDistance() {
    settings_->OnViewDistance();
}
void MainGarageManager::SetAudioVolume() {
    settings_->OnAudioVolume();
}
void MainGarageManager::AskForRating() {
    // The rating prompt moves through numbered steps: 0 asks, 1 and 2 follow a yes or a no, and 3
    // follows the review question whichever way it is answered. DisableEnyingAsk passes -1 to put
    // the prompt away.
    dialogs_->ShowRatingStep(0);
}
void MainGarageManager::EnyingButton() {
    dialogs_->ShowRatingStep(1);
}
void MainGarageManager::NotEnyingButton() {
    dialogs_->ShowRatingStep(2);
}
void MainGarageManager::ReviewButton() {
    OpenStore();
    dialogs_->ShowRatingStep(3);
}
void MainGarageManager::NoReviewButton() {
    dialogs_->ShowRatingStep(3);
}
void MainGarageManager::AskForFollowing() {
    dialogs_->ShowFollow(true);
}
void MainGarageManager::OpenFacebook() {
    GarageSettings::OpenAddress(GarageSettings::firstSocialAddress);
}
void MainGarageManager::OpenTwitter() {
    GarageSettings::OpenAddress(GarageSettings::secondSocialAddress);
}
void MainGarageManager::OpenStore() {
    GarageSettings::OpenAddress(GarageSettings::storeAddress);
}
void MainGarageManager::OpenPrivacyPolicy() {
    GarageSettings::OpenAddress(GarageSettings::privacyAddress);
}
void MainGarageManager::DisableEnyingAsk() {
    dialogs_->ShowRatingStep(-1);
}
void MainGarageManager::DisableFollowAsk() {
    dialogs_->ShowFollow(false);
}
void MainGarageManager::ExitGameButton() {
    // Leaving takes two presses: this one opens the question, and ExitGame quits once it is
    // confirmed.
    dialogs_->ShowExit(true);
}
void MainGarageManager::ExitGameNo() {
    dialogs_->ShowExit(false);
}
void MainGarageManager::ExitGame() {
    Application::Quit();
}

}  // namespace dg
