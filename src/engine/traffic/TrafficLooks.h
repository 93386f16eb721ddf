#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dg {

class Material;
class Prefab;

// The traffic's car looks, read from data ("Traffic/CarLooks"): the car prefabs, the paints they are given
// in turn, and the lamp materials all traffic cars share, which light up at night.
struct TrafficLooks {
    std::vector<std::shared_ptr<Prefab>> cars;
    // The material the prefabs are painted with, which each car swaps for one of `paints`.
    std::shared_ptr<Material> basePaint;
    std::vector<std::shared_ptr<Material>> paints;
    std::shared_ptr<Material> headLamp, tailLamp;
    float headLampDay = 0.4f, headLampNight = 2.5f;
    float tailLampDay = 0.3f, tailLampNight = 1.6f;

    // Null (logged) when the table or any prefab it names is missing.
    static std::shared_ptr<TrafficLooks> Load(std::string_view resourcePath);
};

}  // namespace dg
