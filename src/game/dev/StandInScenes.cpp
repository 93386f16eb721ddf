#include "game/dev/StandInScenes.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/sky/SkyController.h"
#include "engine/ui/UiLabel.h"
#include "game/car/CarAssembly.h"
#include "game/car/CarCatalogue.h"
#include "game/car/CarPaint.h"
#include "game/car/CarResourcePaths.h"
#include "game/car/FirstRun.h"
#include "game/car/StockCarProperties.h"
#include "game/core/GameScenes.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/dev/SceneFlowStubs.h"
#include "game/dev/TestDrive.h"

namespace dg {

Ref<StandInShowroom> StandInShowroom::current;

namespace {

void BuildShowroom(Scene&) {
    GameObject::Create("MainGarageManager")->AddComponent<MainGarageFlow>();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(Vec3(-4.2f, 1.7f, 4.6f));
    cam->transform().LookAt(Vec3(0.0f, 0.55f, 0.0f));
    cam->AddComponent<Camera>()->fieldOfView = 45.0f;
    TheManager::cameraPosition = &cam->transform();

    GameObject* sunObj = GameObject::Create("Sun");
    auto* sun = sunObj->AddComponent<Light>();
    sun->shadows = LightShadows::Soft;
    auto* sky = sunObj->AddComponent<SkyController>();
    sky->sun = sun;
    sky->SetHour(TheManager::theGameHour > 0.0f ? TheManager::theGameHour : 12.0f);
    for (const Vec3& at : {Vec3(3, 3.5f, 3), Vec3(-3, 3.5f, -2)}) {
        GameObject* lamp = GameObject::Create("Lamp");
        lamp->transform().SetPosition(at);
        auto* l = lamp->AddComponent<Light>();
        l->type = LightType::Point;
        l->range = 12.0f;
        l->intensity = 1.2f;
    }
    auto floorMat = Material::Create("Standard");
    floorMat->SetColor(Color(0.16f, 0.17f, 0.19f, 1.0f));
    floorMat->SetFloat("_Glossiness", 0.7f);
    GameObject* floor = GameObject::Create("Turntable");
    auto* r = floor->AddComponent<MeshRenderer>();
    r->mesh = meshgen::Cylinder(3.4f, 0.06f, 64);
    r->materials = {floorMat};
    floor->transform().SetPosition(Vec3(0.0f, -0.03f, 0.0f));
    auto* showroom = floor->AddComponent<StandInShowroom>();

    if (auto ui = Resources::Load<Prefab>("UI/GarageStandIn")) {
        GameObject* screen = Resources::Instantiate(*ui);
        if (Transform* name = screen->transform().Find("CarName"))
            showroom->carNameLabel = name->gameObject().GetComponent<UiLabel>();
        if (Transform* info = screen->transform().Find("CarInfo"))
            showroom->carInfoLabel = info->gameObject().GetComponent<UiLabel>();
    }
}

void BuildPlayWorld(Scene& scene) {
    proving::BuildTestDrive(scene);
    GameObject::Create("MenuController")->AddComponent<FreeroamFlow>();
    if (auto ui = Resources::Load<Prefab>("UI/PlayStandIn")) Resources::Instantiate(*ui);
}

}  // namespace

void StandInButton::OnClick() {
    if (action == "Drive") {
        if (GameObject* m = GameObject::Find("MainGarageManager"))
            if (auto* flow = m->GetComponent<MainGarageFlow>()) flow->Drive();
    } else if (action == "Garage") {
        if (GameObject* m = GameObject::Find("MenuController"))
            if (auto* flow = m->GetComponent<FreeroamFlow>()) flow->BackToGarage();
    } else if (StandInShowroom* room = StandInShowroom::current.Get()) {
        room->ShowCar(action == "NextCar" ? 1 : -1);
    }
}

void StandInShowroom::Start() {
    current = this;
    ShowCar(0);
}

void StandInShowroom::OnDestroy() {
    if (current == this) current = nullptr;
}

void StandInShowroom::Update() {
    if (GameObject* car = shown_.Get())
        car->transform().Rotate(Vec3(0.0f, degreesPerSecond * Time::deltaTime(), 0.0f), true);
}

void StandInShowroom::ShowCar(int step) {
    const auto cars = CarCatalogue::Entries();
    if (cars.empty()) return;
    const std::string stored = Prefs::GetString(keys::kCurrentCarID);
    int at = 0;
    for (size_t i = 0; i < cars.size(); ++i)
        if (cars[i]->carID == stored) at = static_cast<int>(i);
    const int n = static_cast<int>(cars.size());
    const StockCarProperties& entry = *cars[static_cast<size_t>(((at + step) % n + n) % n)];
    const std::string id = entry.carID;
    // The stand-in lets the player try any car; the garage proper sells them.
    first_run::EnsureStockChoices(id);
    Prefs::SetString(keys::kCurrentCarID, id);
    if (GameObject* old = shown_.Get()) GameObject::Destroy(old);
    CarPaint::GetMaterials();
    TheManager::GetCurrentCarValues(true);
    CarPaint::SetPartColors();
    CarPaint::SetBrakeMaterial(TheManager::brakeLightsOnDefaultEmmision);
    if (!CarAssembly::CreateCarForMenu(&transform(), false)) return;
    shown_ = TheManager::carPartsSimple;
    if (UiLabel* l = carNameLabel.Get()) l->SetText(entry.carType + "  " + id);
    if (UiLabel* l = carInfoLabel.Get())
        l->SetText(std::to_string(static_cast<int>(entry.stockTopSpeed)) + " KM/H   " +
                   std::to_string(static_cast<int>(entry.weight)) + " KG   " + entry.fuelType);
}

void StandInButton::Reflect() {
    TypeBuilder<StandInButton>("StandInButton")
        .Field("action", &StandInButton::action)
        .Operation("OnClick", &StandInButton::OnClick);
}

void StandInShowroom::Reflect() {
    TypeBuilder<StandInShowroom>("StandInShowroom")
        .Field("degreesPerSecond", &StandInShowroom::degreesPerSecond)
        .Field("carNameLabel", &StandInShowroom::carNameLabel)
        .Field("carInfoLabel", &StandInShowroom::carInfoLabel)
        .Operation("ShowCar", &StandInShowroom::ShowCar);
}

namespace proving {

void RegisterStandInScenes() {
    StandInButton::Reflect();
    StandInShowroom::Reflect();
    SceneManager::Register(std::string(scenes::kMainGarage), BuildShowroom);
    SceneManager::Register(std::string(scenes::kFreeroam), BuildPlayWorld);
}

}  // namespace proving
}  // namespace dg
