/*
 * Exposes the fields of a car's catalogue entry by name and contains no other logic. Default
 * values come from the member initialisers in the class, not from this list.
 */
#include "game/car/StockCarProperties.h"

#include "engine/core/TypeBuilder.h"

namespace dg {

void StockCarProperties::Reflect() {
    using T = StockCarProperties;
    // Every data member of the class is listed, including the last five that nothing reads. The
    // strings repeat the member names exactly, headLensStrenght with its spelling too; changing a
    // string alone would leave lookups by the old name without a match. tiresFirst and rimsFirst
    // are each registered as one field holding four references. A new member needs a line here
    // before it can be reached by name.
    TypeBuilder<T>("StockCarProperties")
        .Field("carID", &T::carID)
        .Field("price", &T::price)
        .Field("diamondPrice", &T::diamondPrice)
        .Field("carLevel", &T::carLevel)
        .Field("stockColor", &T::stockColor)
        .Field("stockBodySoftness", &T::stockBodySoftness)
        .Field("stockRimColor", &T::stockRimColor)
        .Field("stockRimSoftness", &T::stockRimSoftness)
        .Field("stockRimMetallic", &T::stockRimMetallic)
        .Field("stockCaliperColor", &T::stockCaliperColor)
        .Field("stockWindowColor", &T::stockWindowColor)
        .Field("stockTireSizeID", &T::stockTireSizeID)
        .Field("stockRimID", &T::stockRimID)
        .Field("stockTorque", &T::stockTorque)
        .Field("stockTopSpeed", &T::stockTopSpeed)
        .Field("stockHandling", &T::stockHandling)
        .Field("stockGearDelay", &T::stockGearDelay)
        .Field("stockOffroadAbility", &T::stockOffroadAbility)
        .Field("stockCamber", &T::stockCamber)
        .Field("stockSuspensionHeight", &T::stockSuspensionHeight)
        .Field("stockLevelPointMultiplier", &T::stockLevelPointMultiplier)
        .Field("stockCarViewDistance", &T::stockCarViewDistance)
        .Field("carType", &T::carType)
        .Field("fuelType", &T::fuelType)
        .Field("weight", &T::weight)
        .Field("stockFrontPositionX", &T::stockFrontPositionX)
        .Field("stockRearPositionX", &T::stockRearPositionX)
        .Field("tiresFirst", &T::tiresFirst)
        .Field("rimsFirst", &T::rimsFirst)
        .Field("headLensStrenght", &T::headLensStrenght)
        .Field("requiredLevel", &T::requiredLevel)
        .Field("electricLevel", &T::electricLevel)
        .Field("stockTireType", &T::stockTireType)
        .Field("stockTransmissionType", &T::stockTransmissionType)
        .Field("stockBuildType", &T::stockBuildType);
}

}  // namespace dg
