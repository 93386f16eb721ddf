/*
 * Holds the car catalogue and the tables of rims, spoilers and hoods, and hands each out as a
 * reference to a list built on first use. Cars() passes its rows through CheckedCars, which looks
 * up rims in Rims(), tyre sizes in TyreSizeIds() and body figures in CarBodyParams, so a change in
 * any of those can make a car row fail. The first fault throws a ContentError and no list is
 * returned. Cars point to rims and tyres by id string, not by position, so those ids have to stay
 * in step across the tables.
 */
#include "CarTable.h"

#include <algorithm>
#include <cctype>

#include "engine/core/ContentError.h"
#include "game/car/geometry/CarBodyParams.h"
#include "game/car/geometry/TyreMesh.h"

namespace dg::content {
namespace {

// The catalogue, one row a car, in the garage's order. A row names the figures where it differs from the
// defaults in CarTable.h.
// clang-format off
const CarDef kCarRows[] = {
    {.id = "010", .name = "KESTREL HATCH", .preset = "hatchback", .price = 0, .carLevel = 1, .torque = 1250,
     .topSpeed = 170, .handling = 0.16f, .gearDelay = 0.42f, .offroad = 1.0f, .weight = 1050,
     .color = Rgb(236, 180, 20), .rimID = "010", .tireSizeID = "040", .viewDistance = 5.6f,
     .carType = "HATCHBACK", .fuelType = "PETROL", .cylinders = 4, .engineFrequency = 58,
     .pitchAtLevel0 = 1.55f},
    {.id = "020", .name = "VIREO SEDAN", .preset = "sedan", .price = 12000, .carLevel = 1, .torque = 1400,
     .topSpeed = 185, .handling = 0.18f, .gearDelay = 0.4f, .weight = 1300, .color = Rgb(30, 70, 150),
     .rimID = "020", .tireSizeID = "040", .viewDistance = 6.0f, .pointMultiplier = 1.05f, .carType = "SEDAN",
     .fuelType = "PETROL", .engineFrequency = 52},
    {.id = "030", .name = "CARGO VAN", .preset = "van", .price = 20000, .carLevel = 2, .torque = 1450,
     .topSpeed = 165, .handling = 0.12f, .gearDelay = 0.48f, .offroad = 1.3f, .weight = 1750,
     .color = Rgb(235, 235, 235), .rimID = "100", .tireSizeID = "060", .viewDistance = 7.0f,
     .pointMultiplier = 1.1f, .carType = "VAN", .fuelType = "DIESEL", .engineFrequency = 44,
     .pitchAtLevel0 = 1.4f},
    {.id = "040", .name = "FALCO COUPE", .preset = "coupe", .price = 28000, .carLevel = 2, .torque = 1650,
     .topSpeed = 210, .handling = 0.24f, .gearDelay = 0.36f, .offroad = 0.9f, .weight = 1250,
     .color = Rgb(200, 20, 30), .rimID = "030", .tireSizeID = "030", .camber = 2.0f,
     .suspensionHeight = 0.12f, .viewDistance = 5.8f, .pointMultiplier = 1.15f, .carType = "COUPE",
     .fuelType = "PETROL", .cylinders = 6, .engineFrequency = 50, .pitchAtLevel0 = 1.6f},
    {.id = "050", .name = "MESA WAGON", .preset = "wagon", .price = 36000, .carLevel = 2, .torque = 1600,
     .topSpeed = 200, .handling = 0.2f, .gearDelay = 0.4f, .offroad = 1.2f, .weight = 1450,
     .color = Rgb(40, 110, 70), .rimID = "040", .tireSizeID = "040", .viewDistance = 6.2f,
     .pointMultiplier = 1.15f, .carType = "ESTATE", .fuelType = "DIESEL", .engineFrequency = 47},
    {.id = "060", .name = "BISON PICKUP", .preset = "pickup", .price = 48000, .carLevel = 3, .torque = 2000,
     .topSpeed = 190, .handling = 0.14f, .gearDelay = 0.46f, .offroad = 1.8f, .weight = 1900,
     .color = Rgb(120, 30, 25), .rimID = "050", .tireSizeID = "060", .suspensionHeight = 0.22f,
     .viewDistance = 7.2f, .pointMultiplier = 1.2f, .carType = "PICKUP", .fuelType = "DIESEL", .cylinders = 8,
     .engineFrequency = 38, .pitchAtLevel0 = 1.35f},
    {.id = "070", .name = "RIDGE SUV", .preset = "suv", .price = 65000, .carLevel = 3, .torque = 2150,
     .topSpeed = 205, .handling = 0.17f, .gearDelay = 0.42f, .offroad = 2.0f, .weight = 2000,
     .color = Rgb(25, 25, 28), .rimID = "060", .tireSizeID = "050", .suspensionHeight = 0.22f,
     .viewDistance = 7.0f, .pointMultiplier = 1.25f, .carType = "SUV", .fuelType = "HYBRID", .cylinders = 6,
     .engineFrequency = 45, .pitchAtLevel0 = 1.45f},
    {.id = "080", .name = "THUNDER V8", .preset = "muscle", .price = 90000, .carLevel = 4, .torque = 2500,
     .topSpeed = 240, .handling = 0.2f, .gearDelay = 0.34f, .offroad = 0.9f, .weight = 1600,
     .color = Rgb(250, 110, 10), .rimID = "070", .tireSizeID = "030", .suspensionHeight = 0.13f,
     .viewDistance = 6.4f, .pointMultiplier = 1.35f, .carType = "MUSCLE", .fuelType = "PETROL",
     .cylinders = 8, .engineFrequency = 36, .pitchAtLevel0 = 1.5f},
    {.id = "090", .name = "BREEZE ROADSTER", .preset = "roadster", .price = 120000, .carLevel = 4,
     .torque = 2200, .topSpeed = 235, .handling = 0.32f, .gearDelay = 0.3f, .offroad = 0.8f, .weight = 1100,
     .color = Rgb(0, 150, 170), .rimID = "080", .tireSizeID = "030", .camber = 1.0f,
     .suspensionHeight = 0.11f, .viewDistance = 5.4f, .pointMultiplier = 1.4f, .carType = "ROADSTER",
     .fuelType = "PETROL", .cylinders = 6, .engineFrequency = 55, .pitchAtLevel0 = 1.7f},
    {.id = "100", .name = "DRIFT KING R", .preset = "coupe",
     .bodyOverrides = {{"length", 4.45}, {"width", 1.84}, {"height", 1.30}, {"archFlare", 0.05},
                       {"groundClearance", 0.11}},
     .price = 160000, .carLevel = 5, .torque = 2700, .topSpeed = 260, .handling = 0.3f, .gearDelay = 0.28f,
     .offroad = 0.85f, .weight = 1280, .color = Rgb(240, 240, 245), .rimColor = Rgb(30, 30, 32),
     .rimID = "090", .tireSizeID = "020", .camber = 4.0f, .suspensionHeight = 0.1f, .viewDistance = 5.8f,
     .pointMultiplier = 1.5f, .carType = "DRIFT COUPE", .fuelType = "PETROL", .cylinders = 6,
     .engineFrequency = 60, .pitchAtLevel0 = 1.8f},
    {.id = "110", .name = "STILETTO GT", .preset = "supercar", .price = 250, .diamondPrice = true,
     .carLevel = 6, .torque = 3000, .topSpeed = 300, .handling = 0.33f, .gearDelay = 0.22f, .offroad = 0.8f,
     .weight = 1400, .color = Rgb(255, 210, 0), .rimColor = Rgb(25, 25, 25), .caliperColor = Rgb(230, 180, 0),
     .rimID = "040", .tireSizeID = "020", .suspensionHeight = 0.09f, .viewDistance = 5.8f,
     .pointMultiplier = 1.7f, .carType = "SUPERCAR", .fuelType = "PETROL", .cylinders = 10,
     .engineFrequency = 62, .pitchAtLevel0 = 1.9f,
     .gearRatios = {3.1f, 2.2f, 1.65f, 1.3f, 1.08f, 0.92f, 0.8f}},
    {.id = "120", .name = "APEX HYPER", .preset = "supercar",
     .bodyOverrides = {{"length", 4.70}, {"width", 2.04}, {"height", 1.12}, {"wheelbase", 2.75},
                       {"track", 1.70}},
     .price = 600, .diamondPrice = true, .carLevel = 7, .torque = 3400, .topSpeed = 330, .handling = 0.36f,
     .gearDelay = 0.18f, .offroad = 0.8f, .weight = 1350, .color = Rgb(90, 20, 160),
     .rimColor = Rgb(180, 180, 190), .caliperColor = Rgb(20, 160, 230), .rimID = "060", .tireSizeID = "010",
     .suspensionHeight = 0.08f, .viewDistance = 6.0f, .pointMultiplier = 2.0f, .carType = "HYPERCAR",
     .fuelType = "HYBRID", .cylinders = 12, .engineFrequency = 66, .pitchAtLevel0 = 2.0f,
     .gearRatios = {3.0f, 2.15f, 1.62f, 1.3f, 1.08f, 0.93f, 0.82f}},

};
// clang-format on

void Require(bool ok, const CarDef& car, const std::string& what) {
    // Stops at the first failed check, so one run reports one fault. Callers build the message
    // even when the check passes, so its text must not rely on the condition being false.
    if (!ok) throw ContentError("car " + car.id + " (" + car.name + "): " + what);
}

// Linear search by ==, so the list's elements and the id may be of different types as long as they
// compare.
template <class List, class Id>
bool Lists(const List& list, const Id& id) {
    return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e == id; });
}

// Every row checked once, when the table is first read: a fault names the car and the figure.
std::vector<CarDef> CheckedCars() {
    std::vector<std::string> rimIds;
    // Only the ids are collected, because Lists compares whole elements and a RimDef is more than
    // its id. Rims() must not call Cars() in turn, or the first use would re-enter a static still
    // being built.
    for (const RimDef& r : Rims())
        rimIds.push_back(r.id);
    std::vector<CarDef> cars;
    for (const CarDef& c : kCarRows) {
        // The fixed width matters to the next check, which compares ids as text: "090" sorts
        // before "100", but "90" would sort after it.
        Require(c.id.size() == 3 && std::all_of(c.id.begin(), c.id.end(), ::isdigit), c,
                "the id is three digits");
        // Strictly less, so a repeated id fails as well as one out of order. The first row has
        // nothing before it and passes. A new car has to be inserted at its place in the order,
        // not just appended.
        Require(cars.empty() || cars.back().id < c.id, c, "ids rise from row to row");
        Require(!c.name.empty() && !c.carType.empty() && !c.fuelType.empty(), c,
                "name, type and fuel are given");
        // Zero is a valid price, as in the first row. The check is the same whether or not
        // diamondPrice is set.
        Require(c.price >= 0 && c.carLevel >= 1, c, "price >= 0 and carLevel >= 1");
        Require(c.torque > 0 && c.topSpeed > 0 && c.weight > 0 && c.cylinders > 0, c,
                "torque, topSpeed, weight and cylinders are positive");
        // A rim taken out of Rims() while a car still names it is caught here: without rim "100",
        // the row "030" would fail.
        Require(Lists(rimIds, c.rimID), c, "rimID \"" + c.rimID + "\" is not a rim");
        Require(Lists(TyreSizeIds(), c.tireSizeID), c,
                "tireSizeID \"" + c.tireSizeID + "\" is not a tyre size");
        Require(!c.gearRatios.empty(), c, "gearRatios lists the gears");
        // The first gear has no earlier one to compare with, and g == 0 also keeps g - 1 from
        // wrapping round. Equal neighbours fail: 3.1, 2.2, 2.2 stops at the third gear, while 3.1,
        // 2.2, 1.65 passes.
        for (size_t g = 0; g < c.gearRatios.size(); ++g)
            Require(c.gearRatios[g] > 0.0f && (g == 0 || c.gearRatios[g] < c.gearRatios[g - 1]), c,
                    "gearRatios are positive and fall gear by gear");
        // Works on a copy, so the preset added below does not end up in the row's own
        // bodyOverrides.
        nlohmann::json body = c.bodyOverrides;
        // Has to come before the preset is set, since indexing an array or a number by a string
        // key makes the JSON library throw its own error, which would not name the car.
        Require(body.is_object(), c, "bodyOverrides is an object of body figures");
        // Set after the overrides are copied, so the row's preset wins over a "preset" key among
        // them.
        body["preset"] = c.preset;
        try {
            // Called only for its checks; the parsed result is thrown away. A ContentError is
            // caught and raised again through Require, which puts the car's id and name in front
            // of the message. Other kinds of exception pass through unchanged.
            CarBodyParams::FromJson(body);
        } catch (const ContentError& e) {
            Require(false, c, e.what());
        }
        // Reached only when the checks above have passed, so cars.back() is always a checked row
        // when the next id is compared with it.
        cars.push_back(c);
    }
    return cars;
}

}  // namespace

// The list is built on the first call, and later calls return the same one. If a check throws, the
// static stays unset, so the next call runs the checks again and throws again.
const std::vector<CarDef>& Cars() {
    static const std::vector<CarDef> cars = CheckedCars();
    return cars;
}

// The first field is the id that a car's rimID must match: "040" on the MESA WAGON row is Y-SPOKE.
// Changing an id here means changing the car rows that use it, while the order of the rims does
// not affect that lookup.
const std::vector<RimDef>& Rims() {
    static const std::vector<RimDef> rims = {
        {"010", "steelie", "STEEL", 300},     {"020", "fiveStar", "STAR 5", 900},
        {"030", "split", "SPLIT", 1500},      {"040", "ySpoke", "Y-SPOKE", 2200},
        {"050", "dish", "DEEP DISH", 2800},   {"060", "turbine", "TURBINE", 3500},
        {"070", "straight", "CLASSIC", 4200}, {"080", "twisted", "TWISTER", 5000},
        {"090", "mesh", "MESH", 6500},        {"100", "multi", "MULTI", 8000},
        {"110", "disc", "AERO DISC", 9500},
    };
    return rims;
}

// Unlike the car rows, these go out as written, with no check on ids or prices, so a repeated id
// would not be reported here.
const std::vector<PartDef>& Spoilers() {
    static const std::vector<PartDef> parts = {
        {"010", "", "NONE", 0},        {"020", "lip", "LIP", 800},     {"030", "ducktail", "DUCKTAIL", 1500},
        {"040", "wing", "WING", 2600}, {"050", "gt", "GT WING", 4200},
    };
    return parts;
}

// Ids are numbered separately in each table: "020" is VENTED here, LIP among the spoilers and STAR
// 5 among the rims, so an id means something only together with its table.
const std::vector<PartDef>& Hoods() {
    static const std::vector<PartDef> parts = {
        {"010", "stock", "STOCK", 0},
        {"020", "vented", "VENTED", 1200},
        {"030", "scooped", "SCOOPED", 2000},
        {"040", "carbon", "CARBON", 3500},
    };
    return parts;
}

}  // namespace dg::content
