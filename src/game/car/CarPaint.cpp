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

void Paint(const std::shared_ptr<Material>& m, const Color& c) {
    if (m) m->SetColor(c);
}

void SetFloat(const std::shared_ptr<Material>& m, std::string_view property, float v) {
    if (m) m->SetFloat(property, v);
}

}  // namespace

void TheManager::GetMaterials() {
    carMainMaterial = LoadMaterial(carpaths::kCarPaintMain);
    hoodMat = LoadMaterial(carpaths::kCarPaintHood);
    roofMat = LoadMaterial(carpaths::kCarPaintRoof);
    spoilerMat = LoadMaterial(carpaths::kCarPaintSpoiler);
    caliperMat = LoadMaterial(carpaths::kCaliper);
    windowMat = LoadMaterial(carpaths::kWindows);
    sideBackWindowMat = LoadMaterial(carpaths::kWindowsSideBack);
    rimMat = LoadMaterial(carpaths::kRimMaterial);
    tireSideMat = LoadMaterial(carpaths::kTireSide);
    diskMat = LoadMaterial(carpaths::kDisk);
    diskMatDiffuse = LoadMaterial(carpaths::kDiskDiffuse);
    wheelsLOD = LoadMaterial(carpaths::kWheelsLOD);
    carLedMat = LoadMaterial(carpaths::kCarLed);
    brakeLightMat = LoadMaterial(carpaths::BrakeLightMaterial(Prefs::GetString(keys::kCurrentCarID)));
}

void TheManager::SetPartColors() {
    auto key = [](std::string_view name) { return keys::PerCar(currentCarID, name); };
    auto color = [&](std::string_view name) { return Prefs::GetColor(key(name)); };
    auto number = [&](std::string_view name) { return Prefs::GetFloat(key(name)); };

    Paint(carMainMaterial, color(keys::kCurrentBodyColor));
    Paint(hoodMat, color(keys::kCurrentHoodColor));
    Paint(roofMat, color(keys::kCurrentRoofColor));
    Paint(spoilerMat, color(keys::kCurrentSpoilerColor));
    Paint(caliperMat, color(keys::kCurrentCaliperColor));

    const std::shared_ptr<Texture> vinyl = Resources::Load<Texture>(carpaths::Vinyl(
        Prefs::GetString(key(keys::kCurrentVinylType)), Prefs::GetString(key(keys::kCurrentVinylName))));
    const Color vinylColor = color(keys::kCurrentVinylColor);
    for (const auto& m : {carMainMaterial, hoodMat, roofMat}) {
        if (!m) continue;
        m->SetTexture("_OverlayMainTex", vinyl);
        m->SetColor("_OverlayColor", vinylColor);
    }

    const Color window = color(keys::kCurrentWindowColor);
    Paint(windowMat, window);
    Paint(sideBackWindowMat, window);

    Paint(rimMat, color(keys::kCurrentRimColor));
    SetFloat(rimMat, "_Glossiness", number(keys::kCurrentRimSoftness));
    SetFloat(rimMat, "_Metallic", number(keys::kCurrentRimMetallic));

    struct Zone {
        const std::shared_ptr<Material>& material;
        std::string_view softness;
        std::string_view metallic;
        bool reflects;
    };
    const Zone zones[] = {
        {carMainMaterial, keys::kCurrentBodySoftness, keys::kCurrentBodyMetallic, true},
        {hoodMat, keys::kCurrentHoodSoftness, keys::kCurrentHoodMetallic, true},
        {roofMat, keys::kCurrentRoofSoftness, keys::kCurrentRoofMetallic, true},
        {spoilerMat, keys::kCurrentSpoilerSoftness, keys::kCurrentSpoilerMetallic, true},
        {caliperMat, keys::kCurrentCaliperSoftness, keys::kCurrentCaliperMetallic, false},
    };
    for (const Zone& z : zones) {
        const float softness = number(z.softness);
        SetFloat(z.material, "_Glossiness", softness * softnessMultiplier);
        if (z.reflects) SetFloat(z.material, "_ReflectionGlossiness", softness);
        SetFloat(z.material, "_Metallic", number(z.metallic));
    }

    if (Prefs::GetInt(key(keys::kCarLedEnabled)) == 1) Paint(carLedMat, color(keys::kCurrentCarLedColor));
}

void TheManager::SetBrakeMaterial(float emmissive) {
    SetFloat(brakeLightMat, "_Intensity", 2.0f * emmissive);
}

void TheManager::SetActiveLensFlares(bool active) {
    const int direction = drivo_controller ? drivo_controller->direction : 1;
    GameObject* brake = brakeLensFlares.Get();
    GameObject* reverse = reverseLensFlares.Get();
    if (direction == 1 && brake) brake->SetActive(active);
    if (reverse) reverse->SetActive(false);
    if (direction == -1) {
        if (reverse) reverse->SetActive(active);
        if (brake) brake->SetActive(false);
    }
}

float TheManager::stockCarViewDistance() {
    GameObject* car = carObject.Get();
    if (!car) return 0.0f;
    auto* entry = car->GetComponent<StockCarProperties>();
    return entry ? entry->stockCarViewDistance : 0.0f;
}

}  // namespace dg
