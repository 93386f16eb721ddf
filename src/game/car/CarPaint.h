#pragma once

namespace dg {

// The current car's shared materials and lights: loads them, paints them from the stored colours,
// switches brake lights and lens flares. Scripts and data reach these operations by their names on
// TheManager.
class CarPaint {
  public:
    CarPaint() = delete;

    static void GetMaterials();
    static void SetPartColors();
    static void SetBrakeMaterial(float emmissive);
    static void SetActiveLensFlares(bool active);
    static float stockCarViewDistance();
};

}  // namespace dg
