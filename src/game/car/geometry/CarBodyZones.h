#pragma once

namespace dg {

// The sub-meshes of a car body, always all of them and always in this order (some may be empty), so that
// a car prefab lists its materials in the same order for every body.
enum class CarBodyZone : int {
    Paint = 0,      // body paint ("CarMaterials/carpaint_main")
    Hood,           // bonnet panel ("CarMaterials/carpaint_hood")
    Roof,           // roof panel ("CarMaterials/carpaint_roof")
    FrontGlass,     // windscreen and front side windows ("CarMaterials/carpaint_windows")
    RearGlass,      // rear side windows and back window ("CarMaterials/carpaint_windows_sideback")
    HeadLights,     // head-light lenses
    TailLights,     // tail and brake-light lenses (the car's brake-light material)
    ReverseLights,  // reverse-light lenses
    Trim,           // black trim: bumper lips, sills, grille, cowl, B-pillars, mirrors, bed liner
    Chrome,         // metal trim: exhaust tips, mirror glass, handles
    Underside,      // underbody and the insides of the wheel arches
};
inline constexpr int kCarBodyZoneCount = 11;

}  // namespace dg
