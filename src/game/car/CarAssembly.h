#pragma once

#include <string>

namespace dg {

class PartKeeperSimple;
class Transform;

// Builds the current car (TheManager's stored choices) from the resource folder: the car object, its
// body parts, rims, tyres, lights and shadow. What it builds is kept in TheManager's run-time fields.
// Scripts and data reach these operations by their names on TheManager.
class CarAssembly {
  public:
    CarAssembly() = delete;

    // The play build: the current car, ready to drive, at `carPrefabPosition`. False (logged) when a
    // resource it needs is missing; the build stops there.
    static bool CreateCarForGamePlay(Transform* carPrefabPosition);
    // The display build: the simple parts of the current car with its rims, tyres and shadow.
    static bool CreateCarForMenu(Transform* carPartsPosition, bool getCar);
    static bool InstantiateCarPartsSimple(Transform* simplePartPosition);
    static void InstantiateCarParts(const std::string& carID, PartKeeperSimple* partKeeper);
    static bool InstantiateCarPrefab(Transform* carPosition);
    static bool InstantiateBodyParts(bool menu);
    static void SetSuspension(float camberValue, float heightValue);
    static float CurrentRimSize(const std::string& tireSizeID);
};

}  // namespace dg
