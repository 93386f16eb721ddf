/*
 * Registers the fields of the car's keeper components by name with the type builder. Each name is
 * a separate string beside its member pointer, so renaming a member does not rename the registered
 * field, and a new member stays unregistered until it gets its own line.
 */
#include "game/car/CarKeepers.h"

#include "engine/core/TypeBuilder.h"

namespace dg {

void CarKeeper::Reflect() {
    using T = CarKeeper;
    // The car build also writes ledProjector and both lens pivots at run time, replacing whatever
    // they held.
    TypeBuilder<T>("CarKeeper")
        .Field("hoodCameraTransform", &T::hoodCameraTransform)
        .Field("insideCameraTransform", &T::insideCameraTransform)
        .Field("wheelTransforms", &T::wheelTransforms)
        .Field("shadowProjector", &T::shadowProjector)
        .Field("ledProjector", &T::ledProjector)
        .Field("skidAudioPitch", &T::skidAudioPitch)
        .Field("updateEnginePitch", &T::updateEnginePitch)
        .Field("enginePitch", &T::enginePitch)
        .Field("rearLensPivot", &T::rearLensPivot)
        .Field("headLensPivot", &T::headLensPivot);
}

void PartKeeperSimple::Reflect() {
    using T = PartKeeperSimple;
    // The order of wheelPositions matters: the car build takes even indices as left and odd as
    // right, with 0 and 1 in front.
    TypeBuilder<T>("PartKeeperSimple")
        .Field("partsParentPosition", &T::partsParentPosition)
        .Field("wheelPositions", &T::wheelPositions)
        .Field("roofScoopPosition", &T::roofScoopPosition);
}

void LensFlaresArray::Reflect() {
    using T = LensFlaresArray;
    TypeBuilder<T>("LensFlaresArray")
        .Field("brakelights", &T::brakelights)
        .Field("headlights", &T::headlights)
        .Field("reverselights", &T::reverselights)
        .Field("indicators", &T::indicators)
        .Field("backlights", &T::backlights);
}

void PartProperties::Reflect() {
    using T = PartProperties;
    TypeBuilder<T>("PartProperties")
        .Field("partNo", &T::partNo)
        .Field("price", &T::price)
        .Field("name", &T::name);
}

void RimKeeper::Reflect() {
    using T = RimKeeper;
    TypeBuilder<T>("RimKeeper").Field("rimType", &T::rimType).Field("rims", &T::rims);
}

}  // namespace dg
