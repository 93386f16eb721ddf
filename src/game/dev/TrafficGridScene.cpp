/*
 * Registers a scene that builds the traffic scenario, drawn and with forty cars, whenever it is
 * loaded.
 */
#include "game/dev/TrafficGridScene.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "game/core/TheManager.h"
#include "scenarios/TrafficScenario.h"

namespace dg {

void RegisterTrafficGridScene() {
    SceneManager::Register(std::string(traffic_scenario::kSceneName), [](Scene&) {
        traffic_scenario::Options o;
        o.draw = true;
        o.cars = 40;
        // Row-major index of the middle junction: 5 columns and 5 rows give 5 * 2 + 2 = 12.
        o.viewJunction = o.grid.columns * (o.grid.rows / 2) + o.grid.columns / 2;
        o.hour = TheManager::theGameHour > 0.0f ? TheManager::theGameHour : 12.0f;
        traffic_scenario::Build(o);
    });
}

}  // namespace dg
