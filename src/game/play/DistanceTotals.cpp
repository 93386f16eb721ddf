/*
 * Adds one visit's distances to totals read at its start. Begin has to run first, as it stores
 * those totals and the first position; UpdateDriveKM then adds a stretch per call, and
 * SaveCurrentValues writes start plus visit.
 */
#include "game/play/DistanceTotals.h"

#include "engine/core/TypeBuilder.h"
#include "engine/prefs/Prefs.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"

namespace dg {

void DistanceTotals::Begin(const Vec3& carPosition) {
    driveKM = 0.0f;
    startedDriveKM = Prefs::GetFloat(keys::PerPlayer(keys::kDriveKM));
    const std::string& car = TheManager::currentCarID;
    startedCarDriveKM = Prefs::GetFloat(keys::PerCar(car, keys::kTotalDrive));
    startedDriftKM = Prefs::GetFloat(keys::PerCar(car, keys::kTotalDrift));
    startedJumpKM = Prefs::GetFloat(keys::PerCar(car, keys::kTotalJump));
    lastCarPosition = currentCarPosition = carPosition;
}

void DistanceTotals::UpdateDriveKM(const Vec3& carPosition) {
    currentCarPosition = carPosition;
    // Straight line between two samples, from metres to kilometres: 25 m adds 0.025.
    driveKM += glm::distance(lastCarPosition, currentCarPosition) / 1000.0f;
    lastCarPosition = currentCarPosition;
}

void DistanceTotals::Skip(const Vec3& carPosition) {
    // Moving both points without adding anything makes the next stretch start here.
    lastCarPosition = currentCarPosition = carPosition;
}

void DistanceTotals::SaveCurrentValues(float driftKM, float jumpKM) const {
    // Must still be the car that Begin read, since the starting totals belong to it.
    const std::string& car = TheManager::currentCarID;
    // Writing start plus visit makes repeated saves harmless: 12 stored and 3 driven give 15 each
    // time.
    Prefs::SetFloat(keys::PerPlayer(keys::kDriveKM), startedDriveKM + driveKM);
    Prefs::SetFloat(keys::PerCar(car, keys::kTotalDrive), startedCarDriveKM + driveKM);
    Prefs::SetFloat(keys::PerCar(car, keys::kTotalDrift), startedDriftKM + driftKM);
    Prefs::SetFloat(keys::PerCar(car, keys::kTotalJump), startedJumpKM + jumpKM);
}

void DistanceTotals::Reflect() {
    TypeBuilder<DistanceTotals>("DistanceTotals")
        .Field("driveKM", &DistanceTotals::driveKM)
        .Field("startedDriveKM", &DistanceTotals::startedDriveKM)
        .Field("startedCarDriveKM", &DistanceTotals::startedCarDriveKM);
}

}  // namespace dg
