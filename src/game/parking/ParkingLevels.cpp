/*
 * Turns the level asset into level records, all or nothing. ReadLevels loads the text and hands it
 * to ParseLevels, which fills one record per entry. A missing required key, a wrong type or a
 * wrong sensor count throws, and one handler around the whole walk logs it, so callers must be
 * ready for an empty list.
 */
#include "game/parking/ParkingLevels.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Resources.h"

namespace dg::parking {
namespace {

Vec3 V3(const nlohmann::json& j) {
    return Vec3(j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>());
}

}  // namespace

std::vector<ParkingLevelData> ParseLevels(const std::string& json) {
    std::vector<ParkingLevelData> out;
    try {
        const auto j = nlohmann::json::parse(json);
        for (const auto& l : j.at("levels")) {
            ParkingLevelData d;
            d.number = l.at("number").get<int>();
            // Keys read with value() are optional and fall back to the default; those read with
            // at() are required and throw when absent.
            d.timed = l.value("timed", false);
            d.start = V3(l.at("start").at("position"));
            d.startHeading = l.at("start").value("heading", 0.0f);
            const auto& bay = l.at("bay");
            d.bay = V3(bay.at("position"));
            d.bayHeading = bay.value("heading", 0.0f);
            d.baySize = Vec2(bay.at("size").at(0).get<float>(), bay.at("size").at(1).get<float>());
            for (const auto& s : bay.at("sensors"))
                d.sensors.emplace_back(s.at("point").at(0).get<float>(), s.at("point").at(1).get<float>());
            // The controller needs all six flags at once to count the car as parked.
            if (d.sensors.size() != 6) throw std::runtime_error("a bay needs six sensors");
            for (const auto& o : l.at("obstacles"))
                d.obstacles.push_back({o.at("kind").get<std::string>(), V3(o.at("position")),
                                       o.value("heading", 0.0f), V3(o.at("size"))});
            out.push_back(std::move(d));
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("parking: the levels could not be read: ") + e.what());
        // Levels read before the error go too: damage in the twentieth entry also discards the
        // first nineteen.
        out.clear();
    }
    return out;
}

std::vector<ParkingLevelData> ReadLevels() {
    auto text = Resources::Load<TextAsset>("Parking/Levels");
    if (!text) {
        Log::Error("parking: there are no levels (Parking/Levels)");
        return {};
    }
    return ParseLevels(text->text());
}

}  // namespace dg::parking
