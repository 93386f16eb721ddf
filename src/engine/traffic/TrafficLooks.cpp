/*
 * Builds the shared car looks from a JSON text asset, loading the prefabs and materials it names.
 * A missing asset or malformed entry throws, and one handler logs it and gives up the whole table,
 * so a caller gets either a filled table or null.
 */
#include "engine/traffic/TrafficLooks.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"

namespace dg {

std::shared_ptr<TrafficLooks> TrafficLooks::Load(std::string_view resourcePath) {
    const std::string where(resourcePath);
    auto text = Resources::Load<TextAsset>(resourcePath);
    if (!text) {
        Log::Error("Traffic looks " + where + " not found");
        return nullptr;
    }
    auto looks = std::make_shared<TrafficLooks>();
    // The JSON library's parse, type and missing-key errors derive from std::exception, as do the
    // errors thrown here, so one catch covers them.
    try {
        const auto j = nlohmann::json::parse(text->text());
        for (const auto& c : j.at("cars")) {
            const std::string path = c.get<std::string>();
            auto prefab = Resources::Load<Prefab>(path);
            if (!prefab) throw std::runtime_error("car " + path + " not found");
            looks->cars.push_back(std::move(prefab));
        }
        auto material = [&](const char* field) {
            const std::string path = j.at(field).get<std::string>();
            auto m = Resources::Load<Material>(path);
            if (!m) throw std::runtime_error(std::string(field) + " " + path + " not found");
            return m;
        };
        looks->basePaint = material("basePaint");
        looks->headLamp = material("headLamp");
        looks->tailLamp = material("tailLamp");
        for (const auto& p : j.at("paints")) {
            auto m = Resources::Load<Material>(p.get<std::string>());
            if (!m) throw std::runtime_error("paint " + p.get<std::string>() + " not found");
            looks->paints.push_back(std::move(m));
        }
        // Unlike the fields read with at(), the brightnesses may be left out: the struct's
        // defaults, passed as fallbacks, then stay.
        looks->headLampDay = j.value("headLampDay", looks->headLampDay);
        looks->headLampNight = j.value("headLampNight", looks->headLampNight);
        looks->tailLampDay = j.value("tailLampDay", looks->tailLampDay);
        looks->tailLampNight = j.value("tailLampNight", looks->tailLampNight);
        // Only the car list has to hold an entry; an empty paints list is accepted.
        if (looks->cars.empty()) throw std::runtime_error("no cars");
    } catch (const std::exception& e) {
        Log::Error("Traffic looks " + where + ": " + e.what());
        return nullptr;
    }
    return looks;
}

}  // namespace dg
