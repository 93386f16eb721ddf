/*
 * Builds resource paths by joining fixed folder names with car, rim, tyre and vinyl IDs; nothing
 * here checks that a resource exists.
 */
#include "game/car/CarResourcePaths.h"

namespace dg::carpaths {
namespace {
// Takes views, so literals, constants and IDs mix freely; the returned string owns its text and
// may outlive the arguments.
std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (auto p : parts)
        s.append(p);
    return s;
}
}  // namespace

// Car "010" gives "CarPrefabs/010_Car".
std::string CarPrefab(std::string_view carID) {
    return Cat({kCarPrefabs, "/", carID, "_Car"});
}
std::string CarPartsSimple(std::string_view carID) {
    return Cat({"CarPartsSimple/", carID, "_PartsSimple"});
}
// Ends in a slash, ready for a part's name to be appended.
std::string Spoilers(std::string_view carID) {
    return Cat({"CarParts/", carID, "/Spoilers/"});
}
std::string Hoods(std::string_view carID) {
    return Cat({"CarParts/", carID, "/Hoods/"});
}
std::string Rim(std::string_view rimID) {
    return Cat({kRims, "/", rimID});
}
// Type "Standard" and size "A" give "Wheels/Tires/Standard/A_Tire".
std::string Tire(std::string_view tireType, std::string_view tireSizeID) {
    return Cat({"Wheels/Tires/", tireType, "/", tireSizeID, "_Tire"});
}
std::string Tires(std::string_view tireType) {
    return Cat({"Wheels/Tires/", tireType, "/"});
}
std::string BrakeLightMaterial(std::string_view carID) {
    return Cat({"BrakeLightMaterials/", carID});
}
std::string CarShadow(std::string_view carID) {
    return Cat({"CarShadows/", carID});
}
std::string Vinyl(std::string_view vinylType, std::string_view vinylName) {
    return Cat({"Vinyls/", vinylType, "/", vinylName});
}
std::string Vinyls(std::string_view vinylType) {
    return Cat({"Vinyls/", vinylType, "/"});
}

}  // namespace dg::carpaths
