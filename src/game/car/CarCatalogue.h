#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/car/StockCarProperties.h"

namespace dg {

class Prefab;

// The cars of the resource folder, found by ID.
class CarCatalogue {
  public:
    static std::string CarPrefabPath(std::string_view carID);
    static std::shared_ptr<Prefab> LoadCar(std::string_view carID);
    // The catalogue entry of a car, read without building the car; null when the car is missing.
    static std::unique_ptr<StockCarProperties> ReadEntry(std::string_view carID);
    // Every car of the resource folder's catalogue, in the folder's order (by ID).
    static std::vector<std::unique_ptr<StockCarProperties>> Entries();
};

}  // namespace dg
