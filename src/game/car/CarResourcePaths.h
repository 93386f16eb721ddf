/*
 * Keeps the resource paths of cars, wheels, vinyls and shared materials in one place. Functions
 * build the paths that depend on an ID, while constants hold the fixed ones. The constants kRims
 * and kCarPrefabs are also the folders from which Rim and CarPrefab build their results.
 */
#pragma once

#include <string>
#include <string_view>

namespace dg::carpaths {

// Where the parts of a car live in the resource folder.
std::string CarPrefab(std::string_view carID);
// The ID becomes part of the resource name: "010" gives "CarPartsSimple/010_PartsSimple".
std::string CarPartsSimple(std::string_view carID);
// Spoilers, Hoods, Tires and Vinyls return a folder with a trailing slash, unlike the functions
// that name a single resource.
std::string Spoilers(std::string_view carID);
std::string Hoods(std::string_view carID);
std::string Rim(std::string_view rimID);
std::string Tire(std::string_view tireType, std::string_view tireSizeID);
std::string Tires(std::string_view tireType);
std::string BrakeLightMaterial(std::string_view carID);
std::string CarShadow(std::string_view carID);
// Type "Plain" and name "000" give "Vinyls/Plain/000".
std::string Vinyl(std::string_view vinylType, std::string_view vinylName);
std::string Vinyls(std::string_view vinylType);

// No trailing slash on these two folders: Rim and CarPrefab add their own, and a second one would
// change the path.
inline constexpr std::string_view kRims = "Wheels/Rims";
inline constexpr std::string_view kCarPrefabs = "CarPrefabs";
inline constexpr std::string_view kDrivoCamera = "DrivoCamera";
inline constexpr std::string_view kHeadLight = "Misc/HeadLight";
inline constexpr std::string_view kCinematicCameraPositions = "Misc/CinematicCameraPositions";
inline constexpr std::string_view kOffroadSound = "Misc/OffroadSound";
inline constexpr std::string_view kWheelSand = "Misc/DrivoWheelSandDefault";
inline constexpr std::string_view kSkidMat = "Misc/SkidMat";
inline constexpr std::string_view kSmokeParticleMat = "Misc/SmokeParticle";

// These material paths contain no car ID, so the same ones serve whichever car is loaded.
inline constexpr std::string_view kCarPaintMain = "CarMaterials/carpaint_main";
inline constexpr std::string_view kCarPaintHood = "CarMaterials/carpaint_hood";
inline constexpr std::string_view kCarPaintRoof = "CarMaterials/carpaint_roof";
inline constexpr std::string_view kCarPaintSpoiler = "CarMaterials/carpaint_spoiler";
inline constexpr std::string_view kCaliper = "CarMaterials/caliper";
inline constexpr std::string_view kWindows = "CarMaterials/carpaint_windows";
inline constexpr std::string_view kWindowsSideBack = "CarMaterials/carpaint_windows_sideback";
inline constexpr std::string_view kRimMaterial = "CarMaterials/rim";
inline constexpr std::string_view kTireSide = "CarMaterials/tire_side";
inline constexpr std::string_view kDisk = "CarMaterials/disk";
inline constexpr std::string_view kDiskDiffuse = "CarMaterials/diskDiffuse";
inline constexpr std::string_view kWheelsLOD = "CarMaterials/WheelsLOD";
inline constexpr std::string_view kCarLed = "CarMaterials/carled";

}  // namespace dg::carpaths
