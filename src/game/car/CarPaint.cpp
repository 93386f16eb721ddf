/*
 * Loads the car's shared materials into TheManager and writes the player's stored colours,
 * finishes and vinyl to them. GetMaterials has to run before SetPartColors, because a material
 * that is null is skipped without a message. The remaining methods work while the car is in use,
 * on the brake material and flare groups that were stored during the build.
 */
#include "game/car/CarPaint.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/vehicle/VehicleController.h"
#include "game/car/CarCatalogue.h"
#include "game/car/CarResourcePaths.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"

namespace dg {
namespace {

std::shared_ptr<Material> LoadMaterial(std::string_view path) {
    return Resources::Load<Material>(path);
}

// A null material is ignored, so one that failed to load does not stop the others from being
// painted.
void Paint(const std::shared_ptr<Material>& m, const Color& c) {
    if (m) m->SetColor(c);
}

void SetFloat(const std::shared_ptr<Material>& m, std::string_view property, float v) {
    if (m) m->SetFloat(property, v);
}

}  // namespace

void CarPaint::GetMaterials() {
    TheManager::carMainMaterial = LoadMaterial(carpaths::kCarPaintMain);
    TheManager::hoodMat = LoadMaterial(carpaths::kCarPaintHood);
    TheManager::roofMat = LoadMaterial(carpaths::kCarPaintRoof);
    TheManager::spoilerMat = LoadMaterial(carpaths::kCarPaintSpoiler);
    TheManager::caliperMat = LoadMaterial(carpaths::kCaliper);
    TheManager::windowMat = LoadMaterial(carpaths::kWindows);
    TheManager::sideBackWindowMat = LoadMaterial(carpaths::kWindowsSideBack);
    TheManager::rimMat = LoadMaterial(carpaths::kRimMaterial);
    TheManager::tireSideMat = LoadMaterial(carpaths::kTireSide);
    TheManager::diskMat = LoadMaterial(carpaths::kDisk);
    TheManager::diskMatDiffuse = LoadMaterial(carpaths::kDiskDiffuse);
    TheManager::wheelsLOD = LoadMaterial(carpaths::kWheelsLOD);
    TheManager::carLedMat = LoadMaterial(carpaths::kCarLed);
    // Takes the car ID straight from the preferences, because the play build calls this before
    // TheManager's current car values are read.
    TheManager::brakeLightMat =
        LoadMaterial(carpaths::BrakeLightMaterial(Prefs::GetString(keys::kCurrentCarID)));
}

void CarPaint::SetPartColors() {
    // All three helpers put the current car's ID into the key, so each car keeps its own paint.
    // TheManager::currentCarID must therefore be set before this runs.
    auto key = [](std::string_view name) { return keys::PerCar(TheManager::currentCarID, name); };
    auto color = [&](std::string_view name) { return Prefs::GetColor(key(name)); };
    auto number = [&](std::string_view name) { return Prefs::GetFloat(key(name)); };

    Paint(TheManager::carMainMaterial, color(keys::kCurrentBodyColor));
    Paint(TheManager::hoodMat, color(keys::kCurrentHoodColor));
    Paint(TheManager::roofMat, color(keys::kCurrentRoofColor));
    Paint(TheManager::spoilerMat, color(keys::kCurrentSpoilerColor));
    Paint(TheManager::caliperMat, color(keys::kCurrentCaliperColor));

    const std::shared_ptr<Texture> vinyl = Resources::Load<Texture>(carpaths::Vinyl(
        Prefs::GetString(key(keys::kCurrentVinylType)), Prefs::GetString(key(keys::kCurrentVinylName))));
    const Color vinylColor = color(keys::kCurrentVinylColor);
    // The body, hood and roof get the same overlay texture and tint, so the vinyl runs on across
    // them. The spoiler is not part of it.
    for (const auto& m : {TheManager::carMainMaterial, TheManager::hoodMat, TheManager::roofMat}) {
        if (!m) continue;
        m->SetTexture("_OverlayMainTex", vinyl);
        m->SetColor("_OverlayColor", vinylColor);
    }

    const Color window = color(keys::kCurrentWindowColor);
    Paint(TheManager::windowMat, window);
    Paint(TheManager::sideBackWindowMat, window);

    Paint(TheManager::rimMat, color(keys::kCurrentRimColor));
    SetFloat(TheManager::rimMat, "_Glossiness", number(keys::kCurrentRimSoftness));
    SetFloat(TheManager::rimMat, "_Metallic", number(keys::kCurrentRimMetallic));

    struct Zone {
        // A reference to TheManager's own pointer, so no copy is made. It is valid here because
        // the table lives only for this call.
        const std::shared_ptr<Material>& material;
        std::string_view softness;
        std::string_view metallic;
        bool reflects;
    };
    const Zone zones[] = {
        {TheManager::carMainMaterial, keys::kCurrentBodySoftness, keys::kCurrentBodyMetallic, true},
        {TheManager::hoodMat, keys::kCurrentHoodSoftness, keys::kCurrentHoodMetallic, true},
        {TheManager::roofMat, keys::kCurrentRoofSoftness, keys::kCurrentRoofMetallic, true},
        {TheManager::spoilerMat, keys::kCurrentSpoilerSoftness, keys::kCurrentSpoilerMetallic, true},
        {TheManager::caliperMat, keys::kCurrentCaliperSoftness, keys::kCurrentCaliperMetallic, false},
    };
    for (const Zone& z : zones) {
        const float softness = number(z.softness);
        // The stored softness is scaled for the surface gloss, but the reflection gloss takes it
        // unscaled. With a multiplier of 0.5, a softness of 0.8 gives 0.4 and 0.8. The caliper
        // gets no reflection value.
        SetFloat(z.material, "_Glossiness", softness * TheManager::softnessMultiplier);
        if (z.reflects) SetFloat(z.material, "_ReflectionGlossiness", softness);
        SetFloat(z.material, "_Metallic", number(z.metallic));
    }

    // The LED colour is applied only when this car's LED is switched on, the same condition under
    // which the body build makes the LED projector.
    if (Prefs::GetInt(key(keys::kCarLedEnabled)) == 1)
        Paint(TheManager::carLedMat, color(keys::kCurrentCarLedColor));
}

// Doubles the value it is given, so 0.5 sets an intensity of 1.
void CarPaint::SetBrakeMaterial(float emmissive) {
    SetFloat(TheManager::brakeLightMat, "_Intensity", 2.0f * emmissive);
}

// Lights one group according to the driving direction: the brake flares at 1, the reverse flares
// at -1, with the other group switched off. Without a vehicle the direction counts as 1. For any
// other direction the reverse flares go off and the brake flares stay as they were.
void CarPaint::SetActiveLensFlares(bool active) {
    const int direction = TheManager::drivo_controller ? TheManager::drivo_controller->direction : 1;
    GameObject* brake = TheManager::brakeLensFlares.Get();
    GameObject* reverse = TheManager::reverseLensFlares.Get();
    if (direction == 1 && brake) brake->SetActive(active);
    if (reverse) reverse->SetActive(false);
    if (direction == -1) {
        if (reverse) reverse->SetActive(active);
        if (brake) brake->SetActive(false);
    }
}

// Gives 0 both when no car is built and when the car has no catalogue entry, so a caller cannot
// tell the two apart.
float CarPaint::stockCarViewDistance() {
    GameObject* car = TheManager::carObject.Get();
    if (!car) return 0.0f;
    auto* entry = car->GetComponent<StockCarProperties>();
    return entry ? entry->stockCarViewDistance : 0.0f;
}

}  // namespace dg
