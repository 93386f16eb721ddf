/*
 * Turns a car ID into its prefab and reads the StockCarProperties on the prefab's root without
 * placing a car in the scene. Returned entries belong to the caller.
 */
#include "game/car/CarCatalogue.h"

#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/car/CarResourcePaths.h"

namespace dg {

std::string CarCatalogue::CarPrefabPath(std::string_view carID) {
    return carpaths::CarPrefab(carID);
}

std::shared_ptr<Prefab> CarCatalogue::LoadCar(std::string_view carID) {
    return Resources::Load<Prefab>(CarPrefabPath(carID));
}

std::unique_ptr<StockCarProperties> CarCatalogue::ReadEntry(std::string_view carID) {
    auto prefab = LoadCar(carID);
    return prefab ? prefab->ReadRootComponent<StockCarProperties>() : nullptr;
}

std::vector<std::unique_ptr<StockCarProperties>> CarCatalogue::Entries() {
    std::vector<std::unique_ptr<StockCarProperties>> out;
    // A prefab whose root gives no entry is left out, so the list can be shorter than the folder.
    for (const auto& prefab : Resources::LoadAll<Prefab>(carpaths::kCarPrefabs))
        if (auto entry = prefab->ReadRootComponent<StockCarProperties>()) out.push_back(std::move(entry));
    return out;
}

}  // namespace dg
