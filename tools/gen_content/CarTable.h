#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace dg::content {

// A colour from 0-255 channels.
inline Color Rgb(int r, int g, int b) {
    return Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                 static_cast<float>(b) / 255.0f, 1.0f);
}

// One car of the catalogue: its body (a preset and overrides) and its stock figures. A row of the table names
// only what differs from these defaults.
struct CarDef {
    std::string id;
    std::string name;
    std::string preset;
    nlohmann::json bodyOverrides = nlohmann::json::object();
    int price = 0;
    bool diamondPrice = false;
    int carLevel = 1;
    float torque = 0.0f;
    float topSpeed = 0.0f;
    float handling = 0.0f;
    float gearDelay = 0.0f;
    float offroad = 1.0f;
    float weight = 1200.0f;
    Color color;
    Color rimColor = Rgb(200, 200, 205);
    float rimSoftness = 0.9f;
    float rimMetallic = 0.6f;
    Color caliperColor = Rgb(170, 20, 20);
    float windowTint = 0.55f;
    std::string rimID;
    std::string tireSizeID;
    float camber = 0.0f;
    float suspensionHeight = 0.15f;
    float viewDistance = 6.0f;
    float pointMultiplier = 1.0f;
    float headLens = 1.0f;
    std::string carType;
    std::string fuelType;
    int cylinders = 4;
    float engineFrequency = 50.0f;
    float pitchAtLevel0 = 1.5f;
    std::vector<float> gearRatios = {3.4f, 2.3f, 1.7f, 1.3f, 1.05f, 0.88f};
    float steerAngle = 36.0f;
};

// The catalogue, every row checked when first read (throws ContentError naming the car and the figure).
const std::vector<CarDef>& Cars();

struct RimDef {
    std::string id;
    std::string design;
    std::string name;
    int price = 0;
};
const std::vector<RimDef>& Rims();

struct PartDef {
    std::string id;
    std::string style;  // "" = nothing fitted
    std::string name;
    int price = 0;
};
const std::vector<PartDef>& Spoilers();
const std::vector<PartDef>& Hoods();

}  // namespace dg::content
