#pragma once

#include <string>

namespace dg {

// The current car's performance: stock figures, upgrades, garage bars, the vehicle set-up and the small
// vehicle operations other screens call. Figures land in TheManager's performance fields; scripts and data
// reach these operations by their names on TheManager.
class CarPerformance {
  public:
    CarPerformance() = delete;

    static void GetCurrentPerformanceValues();
    static void GetStockPerformanceValues();
    static void GetPerformanceValues();
    static void GetNormalizedPerformanceValues(bool getRealStockValues);
    static void SetCarPerformance();
    static std::string defaultDrivelineTransmission();
    static void RefillNOSTank();
    static void RepairCarBody();
    static void EnableCarSounds(bool enabledSources);
    static int currentGearShiftingType();
};

}  // namespace dg
