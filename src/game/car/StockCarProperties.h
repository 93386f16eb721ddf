#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace dg {

class GameObject;

// A car's catalogue entry: identity, prices, stock look, stock performance and display constants.
// It sits on the root of the car object "CarPrefabs/<id>_Car".
class StockCarProperties : public Component {
  public:
    std::string carID;
    int price = 0;
    bool diamondPrice = false;
    // The car's class for the garage's price formulas (paint, parts, upgrades): 1 for the cheapest cars.
    int carLevel = 1;
    Color stockColor = Color::White();
    float stockBodySoftness = 0.97f;
    Color stockRimColor = Color::White();
    float stockRimSoftness = 0.9f;
    float stockRimMetallic = 0.5f;
    Color stockCaliperColor = Color(0.6f, 0.1f, 0.1f, 1.0f);
    Color stockWindowColor = Color(0.1f, 0.1f, 0.1f, 0.6f);
    std::string stockTireSizeID = "040";
    std::string stockRimID = "010";
    float stockTorque = 0.0f;
    float stockTopSpeed = 0.0f;
    float stockHandling = 0.0f;
    float stockGearDelay = 0.0f;
    float stockOffroadAbility = 0.0f;
    float stockCamber = 0.0f;
    float stockSuspensionHeight = 0.1f;
    float stockLevelPointMultiplier = 1.0f;
    float stockCarViewDistance = 6.0f;
    std::string carType;
    std::string fuelType;
    float weight = 1200.0f;
    float stockFrontPositionX = 0.0f;
    float stockRearPositionX = 0.0f;
    std::array<Ref<GameObject>, 4> tiresFirst;
    std::array<Ref<GameObject>, 4> rimsFirst;
    float headLensStrenght = 1.0f;
    // Authored, read by nothing.
    int requiredLevel = 0;
    int electricLevel = 0;
    std::string stockTireType;
    std::string stockTransmissionType;
    std::string stockBuildType;

    static void Reflect();
};

}  // namespace dg
