/*
 * Holds the traffic's bodies and paints as two function-local lists, built on the first call and
 * handed out by const reference, so callers may keep the reference for the whole run.
 */
#include "TrafficCarTable.h"

namespace dg::traffic_content {

// Everyday cars, not the garage's: plain bodies, a little longer and softer, in common colours.
const std::vector<TrafficCarDef>& TrafficCars() {
    static const std::vector<TrafficCarDef> cars = {
        {"Hatchback", "hatchback", {{"length", 4.05}}, 1150.0f},
        {"Sedan", "sedan", nlohmann::json::object(), 1400.0f},
        {"Wagon", "wagon", nlohmann::json::object(), 1450.0f},
        {"Suv", "suv", nlohmann::json::object(), 1800.0f},
        {"Van", "van", nlohmann::json::object(), 2000.0f},
        {"Pickup", "pickup", nlohmann::json::object(), 1900.0f},
    };
    return cars;
}

// A colour's position is the number in its material's file name, so reordering the list changes
// what Paint0 to Paint9 look like.
const std::vector<Color>& TrafficPaints() {
    static const std::vector<Color> paints = {
        Color(0.92f, 0.92f, 0.93f, 1), Color(0.08f, 0.08f, 0.09f, 1), Color(0.55f, 0.57f, 0.60f, 1),
        Color(0.30f, 0.32f, 0.35f, 1), Color(0.12f, 0.20f, 0.42f, 1), Color(0.55f, 0.07f, 0.07f, 1),
        Color(0.80f, 0.74f, 0.60f, 1), Color(0.15f, 0.30f, 0.20f, 1), Color(0.35f, 0.55f, 0.75f, 1),
        Color(0.85f, 0.55f, 0.10f, 1),
    };
    return paints;
}

}  // namespace dg::traffic_content
