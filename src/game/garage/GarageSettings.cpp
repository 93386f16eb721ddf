/*
 * Shows the settings panel and puts the stored choices into effect. The preferences are the single
 * source: a setter writes its value first, then Refresh and the Apply methods read it back, so the
 * widgets and the engine follow what is stored. The two slider handlers update their own label and
 * skip the full Refresh. The Apply methods do not use the panel's widgets, so stored settings can
 * be applied without opening it.
 */
#include "game/garage/GarageSettings.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiSprite.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/garage/GarageRules.h"
#include "game/garage/GarageUiKit.h"

namespace dg {

using namespace garage::ui;

// These addresses are static: one set serves every instance and can be filled in before a panel is
// built.
std::string GarageSettings::storeAddress;
std::string GarageSettings::firstSocialAddress;
std::string GarageSettings::secondSocialAddress;
std::string GarageSettings::privacyAddress;

void GarageSettings::Build(Transform* ui, GameObject* controller) {
    GameObject* g = Group(ui, "SettingsParent", 50, false);
    panel = g;
    Transform* t = &g->transform();
    UiSprite* dim = Cover(t, "Dim", Color(0, 0, 0, 0.5f), 0);
    // Makes the dimmer take the touches that miss the box, so they do not reach the garage's
    // widgets behind the panel.
    dim->hitArea = true;
    Box(t, "SettingsBox", {{0.5f, 0.5f}, {0, -10}, {880, 520}}, Color(0.08f, 0.10f, 0.14f, 0.96f), "Panel",
        1);
    Text(t, "SettingsTitle", "SETTINGS", {{0.5f, 0.5f}, {0, 210}, {400, 44}}, 32, palette::kText,
         UiTextAlign::Center, true);
    auto row = [&](const char* caption, float y) {
        Text(t, std::string(caption) + "Caption", caption, {{0.5f, 0.5f}, {-330, y}, {200, 34}}, 20,
             palette::kMuted, UiTextAlign::Left, true);
    };
    row("CONTROLS", 140);
    const char* ctl[] = {"ARROWS", "WHEEL", "TILT"};
    const char* ctlOps[] = {"ActivateArrowsController", "ActivateSteeringController",
                            "ActivateTiltController"};
    const char* ctlNames[] = {"ArrowsActivateButton", "SteeringActivateButton", "TiltActivateButton"};
    // The loop index is also the stored controller type that Refresh compares against, so
    // reordering these buttons would change what a saved value highlights. Their centres are at x
    // = -90, 80 and 250.
    for (int i = 0; i < 3; ++i)
        controllerButtons[static_cast<size_t>(i)] =
            Button(t, ctlNames[i], ctl[i], {{0.5f, 0.5f}, {-90.0f + i * 170.0f, 140}, {160, 52}}, controller,
                   ctlOps[i]);
    row("GRAPHICS", 76);
    const char* gfx[] = {"LOW", "MEDIUM", "HIGH"};
    const char* gfxOps[] = {"LowGraphics", "MediumGraphics", "HighGraphics"};
    const char* gfxNames[] = {"LowGraphicsButton", "MediumGraphicsButton", "HighGraphicsButton"};
    // The index stands for the graphics level in the same way: 0 low, 1 medium, 2 high.
    // ApplyGraphics relies on high being 2.
    for (int i = 0; i < 3; ++i)
        graphicsButtons[static_cast<size_t>(i)] =
            Button(t, gfxNames[i], gfx[i], {{0.5f, 0.5f}, {-90.0f + i * 170.0f, 76}, {160, 52}}, controller,
                   gfxOps[i]);
    row("UNITS", 12);
    // Kilometres must stay at index 0 and miles at index 1, as Refresh tints them by those fixed
    // positions.
    unitButtons[0] = Button(t, "KmButton", "KM", {{0.5f, 0.5f}, {-90, 12}, {160, 52}}, controller, "UseKM");
    unitButtons[1] =
        Button(t, "MileButton", "MILES", {{0.5f, 0.5f}, {80, 12}, {160, 52}}, controller, "UseMile");
    row("VIEW DISTANCE", -52);
    viewDistanceSlider = Slider(t, "CameraViewDistanceSlider", {{0.5f, 0.5f}, {80, -52}, {330, 16}},
                                controller, "SetCameraViewDistance");
    viewDistanceLabel =
        Text(t, "ViewDistanceLabel", "", {{0.5f, 0.5f}, {320, -52}, {100, 30}}, 20, palette::kText);
    row("VOLUME", -110);
    audioVolumeSlider =
        Slider(t, "AudioVolumeSlider", {{0.5f, 0.5f}, {80, -110}, {330, 16}}, controller, "SetAudioVolume");
    audioVolumeLabel =
        Text(t, "AudioVolumeLabel", "", {{0.5f, 0.5f}, {320, -110}, {100, 30}}, 20, palette::kText);
    Button(t, "RateButton", "RATE US", {{0.5f, 0.5f}, {-300, -200}, {180, 52}}, controller, "AskForRating",
           palette::kButton, "Star", 18);
    Button(t, "FollowButton", "FOLLOW", {{0.5f, 0.5f}, {-105, -200}, {180, 52}}, controller,
           "AskForFollowing", palette::kButton, "", 18);
    Button(t, "PrivacyButton", "PRIVACY", {{0.5f, 0.5f}, {90, -200}, {180, 52}}, controller,
           "OpenPrivacyPolicy", palette::kButton, "", 18);
    Button(t, "QuitButton", "QUIT", {{0.5f, 0.5f}, {285, -200}, {180, 52}}, controller, "ExitGameButton",
           palette::kAccent, "", 18);
}

void GarageSettings::Open() {
    // Refreshing first means the panel already shows the stored values when it starts to fade in.
    Refresh();
    if (GameObject* g = panel.Get()) FadeIn(g);
}

void GarageSettings::Close() {
    if (GameObject* g = panel.Get()) g->SetActive(false);
}

bool GarageSettings::isOpen() const {
    const GameObject* g = panel.Get();
    return g && g->activeSelf();
}

// Redraws every choice from the preferences and writes nothing, so it can be called at any time.
// Widgets are fetched through their references, and the sliders and labels are skipped if they no
// longer exist.
void GarageSettings::Refresh() {
    const int ctl = Prefs::GetInt(keys::PerPlayer(keys::kCurrentControllerType));
    // The graphics level has one key for all players, unlike the other settings here, which are
    // stored per player.
    const int gfx = Prefs::GetInt(keys::kCurrentGraphicsLevel);
    const bool miles = Prefs::GetString(keys::PerPlayer(keys::kDistanceUnit)) == keys::kUnitMiles;
    // A stored value outside 0 ... 2 matches no index, and the whole row is then shown as
    // inactive.
    for (int i = 0; i < 3; ++i) {
        TintButton(controllerButtons[static_cast<size_t>(i)].Get(),
                   i == ctl ? palette::kActive : palette::kInactive);
        TintButton(graphicsButtons[static_cast<size_t>(i)].Get(),
                   i == gfx ? palette::kActive : palette::kInactive);
    }
    TintButton(unitButtons[0].Get(), miles ? palette::kInactive : palette::kActive);
    TintButton(unitButtons[1].Get(), miles ? palette::kActive : palette::kInactive);
    const float view = Prefs::GetFloat(keys::PerPlayer(keys::kCarViewDistanceMultiplier));
    // Setting the value without notifying keeps a redraw from counting as a change by the player,
    // which would write the preference again. A stored multiplier of 1.0 gives (1.0 - 0.9) / 0.25
    // = 0.4, shown as "% 40".
    if (UiSlider* s = viewDistanceSlider.Get())
        s->SetValueWithoutNotify(garage::SliderFromViewDistance(view));
    if (UiLabel* l = viewDistanceLabel.Get())
        l->SetText(garage::PercentLabel(garage::SliderFromViewDistance(view)));
    // The volume is stored as the slider's own value, so it needs no conversion, unlike the view
    // distance.
    const float vol = Prefs::GetFloat(keys::PerPlayer(keys::kAudioVolume));
    if (UiSlider* s = audioVolumeSlider.Get()) s->SetValueWithoutNotify(vol);
    if (UiLabel* l = audioVolumeLabel.Get()) l->SetText(garage::PercentLabel(vol));
}

void GarageSettings::SetController(int type) {
    Prefs::SetInt(keys::PerPlayer(keys::kCurrentControllerType), type);
    Refresh();
}

bool GarageSettings::SetGraphics(int level) {
    Prefs::SetInt(keys::kCurrentGraphicsLevel, level);
    // The level must be stored before this call, because ApplyGraphics takes it from the
    // preferences and not from an argument.
    const bool on = ApplyGraphics();
    Refresh();
    return on;
}

bool GarageSettings::ApplyGraphics() {
    const int level = Prefs::GetInt(keys::kCurrentGraphicsLevel);
    QualitySettings::SetLevel(level);
    // Both ways: high turns ambient occlusion back on within the same visit.
    AmbientOcclusionEffect* ao = ambientOcclusion.Get();
    if (ao) ao->SetEnabled(level >= 2);
    // The result tells whether ambient occlusion is now on. It is false without the effect, even
    // on high.
    return ao && level >= 2;
}

float GarageSettings::SetUnit(bool miles) {
    Prefs::SetString(keys::PerPlayer(keys::kDistanceUnit), miles ? keys::kUnitMiles : keys::kUnitKilometres);
    Refresh();
    // Reads back the unit written above, so a change by the player and a stored unit take the same
    // path.
    return ApplyStoredUnit();
}

float GarageSettings::ApplyStoredUnit() {
    // Anything other than the miles value, a missing one included, counts as kilometres.
    const bool miles = Prefs::GetString(keys::PerPlayer(keys::kDistanceUnit)) == keys::kUnitMiles;
    TheManager::currentDistanceUnit = miles ? "MI" : "KM";
    TheManager::currentSpeedUnit = miles ? "MPH" : "KMH";
    // Multiplies a metric figure into the shown unit: 100 km becomes about 62.1 miles, and
    // kilometres stay as they are. Both labels and the multiplier are set together so that they
    // agree.
    TheManager::mileMultiplier = miles ? garage::kMileMultiplier : 1.0f;
    return TheManager::mileMultiplier;
}

void GarageSettings::OnViewDistance() {
    if (UiSlider* s = viewDistanceSlider.Get()) {
        Prefs::SetFloat(keys::PerPlayer(keys::kCarViewDistanceMultiplier),
                        garage::ViewDistanceFromSlider(s->value));
        if (UiLabel* l = viewDistanceLabel.Get()) l->SetText(garage::PercentLabel(s->value));
    }
}

void GarageSettings::OnAudioVolume() {
    if (UiSlider* s = audioVolumeSlider.Get()) {
        Prefs::SetFloat(keys::PerPlayer(keys::kAudioVolume), s->value);
        if (UiLabel* l = audioVolumeLabel.Get()) l->SetText(garage::PercentLabel(s->value));
    }
    // Runs after the write because it reads the stored volume. Without a slider it simply applies
    // the volume already saved.
    ApplyAudioVolume();
}

void GarageSettings::ApplyAudioVolume() {
    AudioListener::SetVolume(Prefs::GetFloat(keys::PerPlayer(keys::kAudioVolume)));
}

bool GarageSettings::OpenAddress(const std::string& address) {
    // Only the engine's safe opener: http(s) addresses, anything else refused; empty opens nothing.
    return !address.empty() && Application::OpenURL(address);
}

}  // namespace dg
