#pragma once

#include <string>
#include <string_view>

#include "game/events/EventRun.h"

namespace dg {

enum class SpeedPass { Nothing, TooSlow, Captured };

// At or above the requirement captures; from 30 km/h up a slower pass is told it was too slow.
SpeedPass JudgeSpeed(float speedKmh, float requiredKmh);
// The player's bought 10 km/h steps off a camera: "<eventLevel>SpeedCamera<no>LowerSpeed".
std::string LowerSpeedKey(int eventLevel, std::string_view eventNo);
float LoweredRequirement(float requiredKmh, int eventLevel, std::string_view eventNo);
// Pays a capture: the cash, the slot's stage, a win, the cups and the level points.
void PaySpeedCamera(const EventValues& v);

// A camera counts one pass per entry, and only once the car has left it since it was armed or placed.
struct PassGate {
    bool armed = true;
    bool inside = false;
    bool Enter() {
        inside = true;
        if (!armed) return false;
        armed = false;
        return true;
    }
    void Exit() {
        inside = false;
        armed = true;
    }
};

}  // namespace dg
