/*
 * Builds the garage's main screens and switches between them: the top bar, the first menu, the
 * drive panel, the camera-look panel and the black fades. Build creates everything once and keeps
 * Refs; the other methods only toggle, fill or replay those objects, and skip a Ref that is empty.
 * onFirstMenu follows the first menu's visibility and is changed together with it. Buttons carry
 * operation names for the controller, which calls back into these methods.
 */
#include "game/garage/GarageNavigation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"
#include "engine/ui/UiTween.h"
#include "game/garage/GarageCameraRig.h"
#include "game/garage/GarageRules.h"
#include "game/garage/GarageUiKit.h"

namespace dg {

using namespace garage::ui;

namespace {

// Makes a black cover at depth 90, above the garage's dialogs, with an alpha tween between the two
// given values. An alpha of 1 is fully black and 0 is clear.
GameObject* Fade(Transform* ui, const char* name, float seconds, float from, float to, bool active) {
    GameObject* g = Group(ui, name, 90, active);
    Cover(&g->transform(), "Black", Color(0.0f, 0.0f, 0.0f, 1.0f), 0);
    auto* t = g->AddComponent<AlphaTween>();
    t->from = from;
    t->to = to;
    t->duration = seconds;
    t->easing = Ease::EaseInOutCubic;
    return g;
}

}  // namespace

// Depth orders the layers: the orbit area at -10, the screens at 5, the frozen picture at 40, the
// top bar at 55 and the fades at 90. The bar thus stays visible over the frozen picture.
void GarageNavigation::Build(Transform* ui, GameObject* controller) {
    // The free area behind every panel: dragging it orbits the camera.
    GameObject* orbit = Group(ui, "OrbitArea", -10);
    // A bare widget draws nothing but still takes touches. Anchors from 0 to 1 stretch it over the
    // whole screen, and its low depth lets the panels in front receive their touches first.
    auto* area = orbit->AddComponent<UiWidget>();
    area->hitArea = true;
    area->anchor.target = UiAnchorTarget::Screen;
    area->anchor.min = Vec2(0.0f);
    area->anchor.max = Vec2(1.0f);
    orbitArea = orbit;
    orbit->AddComponent<CameraRotateButton>();

    // The frozen, blurred picture of the garage behind the settings and the market.
    GameObject* frozen = Group(ui, "RenderedTextureObject", 40);
    auto* view = GameObject::Create("FrozenView", &frozen->transform())->AddComponent<UiTexture>();
    view->anchor.target = UiAnchorTarget::Screen;
    view->anchor.min = Vec2(0.0f);
    view->anchor.max = Vec2(1.0f);
    frozenView = view;
    // Only the view is switched off, while its group stays active, so showing the picture later
    // takes just the view itself.
    view->gameObject().SetActive(false);

    GameObject* bar = Group(ui, "TopBar", 55);
    topBar = bar;
    Transform* b = &bar->transform();
    // The width of 10 is provisional: the anchors below span the full width, and the offsets of
    // -72 and 0 keep the strip 72 high at the top of any screen.
    UiSprite* strip = Box(b, "Strip", {{0.5f, 1.0f}, {0, -36}, {10, 72}}, palette::kPanel, "Bar", 0);
    strip->anchor.min = Vec2(0.0f, 1.0f);
    strip->anchor.max = Vec2(1.0f, 1.0f);
    strip->anchor.offsetMin = Vec2(0.0f, -72.0f);
    strip->anchor.offsetMax = Vec2(0.0f, 0.0f);
    titleLabel = Text(b, "Title", "GARAGE", {{0.5f, 1.0f}, {0, -36}, {240, 56}}, 34, palette::kText,
                      UiTextAlign::Center, true);
    Box(b, "CashBox", {{1.0f, 1.0f}, {-262, -36}, {176, 50}}, palette::kPanelLight);
    Icon(b, "CashIcon", "Cash", {{1.0f, 1.0f}, {-328, -36}, {34, 34}}, palette::kCash);
    cashLabel = Text(b, "CashLabel", "0", {{1.0f, 1.0f}, {-250, -36}, {130, 44}}, 26, palette::kText,
                     UiTextAlign::Right, true);
    Box(b, "DiamondBox", {{1.0f, 1.0f}, {-90, -36}, {150, 50}}, palette::kPanelLight);
    Icon(b, "DiamondIcon", "Diamond", {{1.0f, 1.0f}, {-143, -36}, {30, 30}}, palette::kDiamond);
    diamondLabel = Text(b, "DiamondLabel", "0", {{1.0f, 1.0f}, {-80, -36}, {100, 44}}, 26, palette::kText,
                        UiTextAlign::Right, true);

    // Settings and market share a group so that ShowBack can swap both for the back button with
    // one switch.
    GameObject* corner = Group(b, "TopLeftButtons", 0);
    topLeftButtons = corner;
    settingsButton = Button(&corner->transform(), "SettingsButton", "", {{0.0f, 1.0f}, {44, -36}, {60, 56}},
                            controller, "OpenSettings", palette::kButton, "Gear");
    marketButton = Button(&corner->transform(), "MarketButton", "", {{0.0f, 1.0f}, {112, -36}, {60, 56}},
                          controller, "OpenMarket", palette::kButton, "Cash");
    // Sits on the bar rather than in the corner group, since it has to show while that group is
    // hidden. It covers x from 14 to 154 and the corner buttons 14 to 142, so the two must not be
    // visible together.
    backButtonObject = Button(b, "BackButton", "BACK", {{0.0f, 1.0f}, {84, -36}, {140, 56}}, controller,
                              "BackButton", palette::kAccent, "Back", 22);
    backButtonObject->SetActive(false);

    // The first menu: the current car's name and distance, the garage's doors and the drive button.
    GameObject* first = Group(ui, "FirstMenu", 5);
    firstMenu = first;
    Transform* f = &first->transform();
    Box(f, "CarPlate", {{0.5f, 1.0f}, {0, -112}, {420, 64}}, palette::kPanel);
    carNameLabel = Text(f, "CarName", "", {{0.5f, 1.0f}, {0, -102}, {400, 36}}, 28, palette::kText,
                        UiTextAlign::Center, true);
    totalDriveLabel = Text(f, "TotalDrive", "0", {{0.5f, 1.0f}, {-70, -130}, {200, 24}}, 18, palette::kMuted,
                           UiTextAlign::Right);
    totalDriveUnitLabel = Text(f, "TotalDriveUnit", "KM DRIVEN", {{0.5f, 1.0f}, {125, -130}, {160, 24}}, 18,
                               palette::kMuted, UiTextAlign::Left);
    // One row for each door: object name, caption, controller operation and icon. A new door needs
    // only a new row, as long as the column still fits the screen.
    struct Door {
        const char* name;
        const char* caption;
        const char* op;
        const char* icon;
    };
    const Door doors[] = {{"CarShopButton", "CAR SHOP", "OpenCars", "Car"},
                          {"UpgradeButton", "UPGRADE", "OpenUpgrade", "Wrench"},
                          {"CustomizeButton", "CUSTOMIZE", "OpenVisual", "Brush"},
                          {"PartsButton", "PARTS", "OpenParts", "Star"},
                          {"MapsButton", "MAPS", "OpenMaps", "Pin"}};
    float y = 170.0f;
    for (const Door& d : doors) {
        Button(f, d.name, d.caption, {{0.0f, 0.5f}, {140, y}, {240, 64}}, controller, d.op, palette::kButton,
               d.icon);
        // Buttons 64 high at steps of 78 leave gaps of 14; the five centres fall at 170, 92, 14,
        // -64 and -142.
        y -= 78.0f;
    }
    Button(f, "LookButton", "LOOK", {{1.0f, 0.0f}, {-340, 60}, {150, 72}}, controller, "LookButton",
           palette::kButton, "Disc");
    Button(f, "DriveButton", "DRIVE", {{1.0f, 0.0f}, {-140, 60}, {230, 84}}, controller, "DriveButton",
           palette::kGo, "Play", 30);

    // The drive panel: two ways to drive, and the map menu.
    GameObject* drive = Group(ui, "DrivePanel", 5, false);
    drivePanel = drive;
    Transform* d = &drive->transform();
    Box(d, "DriveBack", {{1.0f, 0.5f}, {-190, -36}, {340, 432}}, palette::kPanel);
    Text(d, "DriveTitle", "CHOOSE A DRIVE", {{1.0f, 0.5f}, {-190, 140}, {300, 40}}, 26, palette::kText,
         UiTextAlign::Center, true);
    Button(d, "FreeDriveButton", "FREE", {{1.0f, 0.5f}, {-190, 60}, {280, 72}}, controller, "FreeModeButton",
           palette::kGo, "Play", 28);
    Button(d, "TrafficDriveButton", "TRAFFIC", {{1.0f, 0.5f}, {-190, -24}, {280, 72}}, controller,
           "TrafficModeButton", palette::kAccent, "Car", 28);
    Button(d, "DriveMapsButton", "MAPS", {{1.0f, 0.5f}, {-190, -108}, {280, 64}}, controller, "OpenMaps",
           palette::kButton, "Pin");
    Button(d, "RaceButton", "RACE", {{1.0f, 0.5f}, {-265, -180}, {130, 56}}, controller, "RaceButton");
    Button(d, "ParkingDriveButton", "PARKING", {{1.0f, 0.5f}, {-115, -180}, {130, 56}}, controller,
           "ParkingModeButton");

    GameObject* look = Group(ui, "LookPanel", 5, false);
    lookPanel = look;
    Text(&look->transform(), "LookHint", "DRAG TO TURN THE CAMERA", {{0.5f, 0.0f}, {0, 120}, {600, 36}}, 22,
         palette::kMuted);
    Button(&look->transform(), "LookDoneButton", "DONE", {{0.5f, 0.0f}, {0, 60}, {200, 64}}, controller,
           "CloseLook", palette::kAccent, "Check");

    // The first two fades go from black to clear, for the first opening (1 s) and for later ones
    // (0.5 s). The third goes from clear to black. All wait inactive until StartFade or FadeClose
    // plays them.
    fadeStart = Fade(ui, "FadeStart", 1.0f, 1.0f, 0.0f, false);
    fadeLoading = Fade(ui, "FadeLoading", 0.5f, 1.0f, 0.0f, false);
    fadeClose = Fade(ui, "FadeClose", 0.3f, 0.0f, 1.0f, false);
}

// Returns to the first menu from the drive panel or from a screen that called HideMainScreens. It
// does not bring back the top bar, which ShowLook controls.
void GarageNavigation::ShowFirstMenu() {
    onFirstMenu = true;
    if (GameObject* g = firstMenu.Get()) g->SetActive(true);
    if (GameObject* g = drivePanel.Get()) g->SetActive(false);
    if (GameObject* g = topLeftButtons.Get()) g->SetActive(true);
    ShowBack(false);
}

void GarageNavigation::ShowDrive() {
    onFirstMenu = false;
    if (GameObject* g = firstMenu.Get()) g->SetActive(false);
    // Unlike the first menu, which is simply switched on, this panel fades in at each visit.
    if (GameObject* g = drivePanel.Get()) FadeIn(g);
    ShowBack(true);
}

// Look mode hides the bar and the main screens so that little covers the car. Turning it off
// restores only the bar; the caller must then choose a screen, for instance with ShowFirstMenu.
void GarageNavigation::ShowLook(bool on) {
    if (GameObject* g = lookPanel.Get()) g->SetActive(on);
    if (GameObject* g = topBar.Get()) g->SetActive(!on);
    if (on) HideMainScreens();
}

// Clears the way for another screen. The back button is left as it is, so the caller sets it with
// ShowBack.
void GarageNavigation::HideMainScreens() {
    onFirstMenu = false;
    if (GameObject* g = firstMenu.Get()) g->SetActive(false);
    if (GameObject* g = drivePanel.Get()) g->SetActive(false);
}

// The back button and the corner buttons take the same place, so exactly one of the two is
// switched on.
void GarageNavigation::ShowBack(bool on) {
    if (GameObject* g = backButtonObject.Get()) g->SetActive(on);
    if (GameObject* g = topLeftButtons.Get()) g->SetActive(!on);
}

void GarageNavigation::SetTitle(const std::string& text) {
    if (UiLabel* l = titleLabel.Get()) l->SetText(text);
}

void GarageNavigation::SetBalances(int cash, int diamonds) {
    if (UiLabel* l = cashLabel.Get()) l->SetText(garage::FormatN0(cash));
    if (UiLabel* l = diamondLabel.Get()) l->SetText(garage::FormatN0(diamonds));
}

// Changes whether the two buttons are enabled, not whether they are visible; visibility belongs to
// ShowBack.
void GarageNavigation::SetCornerButtonsEnabled(bool enabled) {
    SetButtonEnabled(settingsButton.Get(), enabled);
    SetButtonEnabled(marketButton.Get(), enabled);
}

// Plays the fade that uncovers the garage, the long one at the first opening and the short one
// afterwards.
void GarageNavigation::StartFade(bool firstOpening) {
    GameObject* show = firstOpening ? fadeStart.Get() : fadeLoading.Get();
    GameObject* hide = firstOpening ? fadeLoading.Get() : fadeStart.Get();
    // The other cover is switched off first, since two black layers would darken the picture
    // together.
    if (hide) hide->SetActive(false);
    if (show) {
        show->SetActive(true);
        // The tween is reused, so it has to be replayed; after an earlier run it would otherwise
        // rest at its end value.
        UiTween::Replay<AlphaTween>(show);
    }
}

// Darkens the screen in 0.3 seconds. The cover stays active and black at the end, and no method
// here removes it, so call this only when the garage is being left.
void GarageNavigation::FadeClose() {
    if (GameObject* g = fadeClose.Get()) {
        g->SetActive(true);
        UiTween::Replay<AlphaTween>(g);
    }
}

}  // namespace dg
