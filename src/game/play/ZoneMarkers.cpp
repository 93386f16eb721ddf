/*
 * Passes the car's entry into and exit from a volume on to the MenuController given with the call.
 * InteractiveTrigger finds its operation by name through the type registry, while the other
 * markers call a fixed method with their stored data. None of them remembers whether the car is
 * inside.
 */
#include "game/play/ZoneMarkers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "game/play/MenuController.h"

namespace dg {

// An empty name means nothing to run on that side, and is skipped silently. Other names are looked
// up on each call, so one that cannot be resolved logs its warning at each crossing.
void InteractiveTrigger::Run(MenuController& play, const std::string& name) {
    if (name.empty()) return;
    const TypeInfo* type = TypeRegistry::Find("MenuController");
    const OperationInfo* op = type ? type->FindOperation(name) : nullptr;
    // Operations with parameters are refused because the call below passes an empty argument list.
    if (!op || !op->params.empty()) {
        Log::Warning("A trigger names \"" + name + "\", which is no play operation without arguments");
        return;
    }
    // Operations are invoked on the component base, as every binding does.
    op->invoke(static_cast<Component*>(&play), {});
}

void InteractiveTrigger::OnCarEnter(MenuController& play) {
    Run(play, voidEnterName);
}

void InteractiveTrigger::OnCarExit(MenuController& play) {
    Run(play, voidExitName);
}

void InteractiveTrigger::Reflect() {
    TypeBuilder<InteractiveTrigger>("InteractiveTrigger")
        .Field("voidEnterName", &InteractiveTrigger::voidEnterName)
        .Field("voidExitName", &InteractiveTrigger::voidExitName);
}

void ShopEntrance::OnCarEnter(MenuController& play) {
    play.ShopTrigger(shopName, true);
}

void ShopEntrance::OnCarExit(MenuController& play) {
    play.ShopTrigger(shopName, false);
}

void ShopEntrance::Reflect() {
    TypeBuilder<ShopEntrance>("ShopEntrance").Field("shopName", &ShopEntrance::shopName);
}

void LockedBorder::OnCarEnter(MenuController& play) {
    play.LockedMapInfo(mapName);
}

void LockedBorder::Reflect() {
    TypeBuilder<LockedBorder>("LockedBorder").Field("mapName", &LockedBorder::mapName);
}

void RestartZoneMarker::OnCarEnter(MenuController& play) {
    // A reference that resolves to no object leaves the car where it is.
    if (GameObject* p = point.Get()) play.RestartZone(&p->transform());
}

void RestartZoneMarker::Reflect() {
    // The registered type name is "RestartZone", which differs from the class name, so lookups by
    // name must use the shorter form.
    TypeBuilder<RestartZoneMarker>("RestartZone").Field("point", &RestartZoneMarker::point);
}

}  // namespace dg
