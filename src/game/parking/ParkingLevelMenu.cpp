/*
 * Builds the level choice screen in code and answers its buttons. Build reads the coins, the
 * unlocked count and the stars from the profile once, so the screen shows their state at the
 * moment the scene is made. The buttons find the component's methods by the names registered in
 * Reflect. A chosen level reaches the level scene through the profile: SetSelectedLevel stores the
 * index, then loads the scene, whose controller reads it back.
 */
#include "game/parking/ParkingLevelMenu.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRoot.h"
#include "game/core/GameScenes.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/parking/ParkingRules.h"
#include "game/parking/ParkingScenes.h"
#include "game/parking/ParkingUi.h"

namespace dg {

void ParkingLevelMenu::ShowPage(int index) {
    // An index outside the range lands on the nearest page, so 7 shows the third page instead of
    // hiding all three.
    page = std::clamp(index, 0, 2);
    for (size_t i = 0; i < pages.size(); ++i)
        if (GameObject* g = pages[i].Get()) g->SetActive(static_cast<int>(i) == page);
}

void ParkingLevelMenu::SetSelectedLevel(int levelIndex) {
    if (levelIndex < 0 || levelIndex >= parking::kLevelCount) return;
    // The unlocked count doubles as the first locked index: with 3 levels open, indices 0 to 2
    // pass and 3 is refused. Locked buttons are wired like open ones, so this check is what makes
    // them do nothing.
    if (levelIndex >= parking::UnlockedLevels()) return;
    selected = levelIndex;
    // Must be stored before the load, because the level scene learns its level from this key.
    Prefs::SetInt(keys::kLevelIDSelected, levelIndex);
    scenes::LoadThroughLoader(parking::kLevelScene);
}

void ParkingLevelMenu::BackToGarage() {
    scenes::LoadThroughLoader(scenes::kMainGarage);
}

void ParkingLevelMenu::Build(Scene&) {
    using namespace parking::ui;
    TheManager::currentScene = std::string(parking::kMenuScene);
    TheManager::menu = true;
    Time::SetTimeScale(1.0f);
    GameObject* camObj = GameObject::Create("MenuCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = Color(0.10f, 0.12f, 0.16f, 1.0f);
    GameObject* controller = GameObject::Create("ParkingLevelMenu");
    auto* menu = controller->AddComponent<ParkingLevelMenu>();
    GameObject* uiObj = GameObject::Create("ParkingMenuUI");
    uiObj->AddComponent<UiRoot>();
    Transform* ui = &uiObj->transform();
    Text(ui, "MenuTitle", "PARKING", {{0.5f, 1.0f}, {0, -50}, {600, 70}}, 54, kGold);
    Text(ui, "CoinsLabel", "COINS " + std::to_string(std::max(0, Prefs::GetInt(keys::kCoins))),
         {{1.0f, 1.0f}, {-130, -50}, {240, 44}}, 28, kGold);
    Button(ui, "GarageButton", "GARAGE", {{0.0f, 1.0f}, {100, -50}, {170, 60}}, controller,
           "ParkingLevelMenu", "BackToGarage", kButton);
    const char* tabs[] = {"LEVELS 1-10", "TIME TRIAL 11-20", "EXPERT 21-25"};
    for (int i = 0; i < 3; ++i)
        Button(ui, std::string("PageButton") + std::to_string(i + 1), tabs[i],
               {{0.5f, 1.0f}, {(i - 1) * 300.0f, -130}, {280, 56}}, controller, "ParkingLevelMenu",
               "ShowPage", kAccent, i, 22);
    const int unlocked = parking::UnlockedLevels();
    const int firsts[] = {0, 10, 20};
    const int counts[] = {10, 10, 5};
    for (int p = 0; p < 3; ++p) {
        // The first page alone starts active, matching the initial value of `page`.
        GameObject* g = Group(ui, "Page" + std::to_string(p + 1), 2, p == 0);
        menu->pages[static_cast<size_t>(p)] = g;
        for (int k = 0; k < counts[p]; ++k) {
            // The operation takes the 0-based index, while captions and star keys use the 1-based
            // number: the first button of the second page has index 10 and number 11.
            const int index = firsts[p] + k;
            const int number = index + 1;
            const bool open = index < unlocked;
            // Five columns, 200 apart and centred: k = 7 gives column 2, so x = 0, in the second
            // row at y = -150.
            const Place at{{0.5f, 0.5f}, {(k % 5 - 2) * 200.0f, k < 5 ? 60.0f : -150.0f}, {170, 170}};
            GameObject* b =
                Button(&g->transform(), "Level" + std::to_string(number),
                       open ? std::to_string(number) : "LOCKED", at, controller, "ParkingLevelMenu",
                       "SetSelectedLevel", open ? kButton : kLocked, index, open ? 48.0f : 24.0f);
            const int stars = Prefs::GetInt(parking::StarKey(number));
            // Stars share the button's anchor, so their offsets are added to the button's own
            // centre.
            for (int s = 0; s < 3; ++s)
                Star(&b->transform(), "Star" + std::to_string(s + 1),
                     {at.anchor, at.center + Vec2((s - 1) * 46.0f, -58.0f), {40, 40}},
                     s < stars ? kGold : Color(0.4f, 0.4f, 0.42f, 1));
        }
    }
}

void ParkingLevelMenu::Reflect() {
    using T = ParkingLevelMenu;
    // These operation names must match the strings given to the buttons in Build.
    TypeBuilder<T>("ParkingLevelMenu")
        .Field("page", &T::page)
        .Field("selected", &T::selected)
        .Operation("ShowPage", &T::ShowPage)
        .Operation("SetSelectedLevel", &T::SetSelectedLevel)
        .Operation("BackToGarage", &T::BackToGarage);
}

}  // namespace dg
