/*
 * Hangs a named prefab under a shop object and turns signs by a small step each frame, with the
 * spawner and the spin working independently.
 */
#include "game/play/ShopIcons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"

namespace dg {

void ShopIconSpawner::Awake() {
    Spawn();
}

void ShopIconSpawner::Spawn() {
    if (spawned_ || iconNameToSpawn.empty()) return;
    // Set before the load, so a missing prefab is not looked up again.
    spawned_ = true;
    auto icon = Resources::Load<Prefab>("Misc/" + iconNameToSpawn);
    if (!icon) return;
    Resources::Instantiate(*icon, transform().position(), Quat(1.0f, 0.0f, 0.0f, 0.0f), &transform());
}

void ShopIconSpawner::Reflect() {
    TypeBuilder<ShopIconSpawner>("ShopIconSpawner")
        .Field("iconNameToSpawn", &ShopIconSpawner::iconNameToSpawn);
}

void IconSpin::Update() {
    // At 45 degrees per second a 0.02 s frame turns 0.9 degrees, converted to radians for
    // angleAxis.
    const float step = degreesPerSecond * Time::deltaTime() * kDeg2Rad;
    transform().SetLocalRotation(glm::angleAxis(step, Vec3(0.0f, 1.0f, 0.0f)) * transform().localRotation());
}

void IconSpin::Reflect() {
    TypeBuilder<IconSpin>("IconSpin").Field("degreesPerSecond", &IconSpin::degreesPerSecond);
}

}  // namespace dg
