#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace dg::traffic_content {

// One traffic car body: a preset of the car body generator with overrides, and its weight.
struct TrafficCarDef {
    std::string name;
    std::string preset;
    nlohmann::json bodyOverrides = nlohmann::json::object();
    float weight = 1300.0f;
};

const std::vector<TrafficCarDef>& TrafficCars();
// The paints traffic cars are given in turn.
const std::vector<Color>& TrafficPaints();

}  // namespace dg::traffic_content
