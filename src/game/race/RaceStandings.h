#pragma once

#include <span>
#include <string>

namespace dg::race {

// One lap of the kit's circuit, metres.
inline constexpr float kLapLength = 1860.0f;

// Where a car stands in the race.
struct Standing {
    float progress = 0.0f;  // metres along the circuit, over all laps
    float ahead = 0.0f;     // how far along the circuit the car really is (breaks a tie of `progress`)
    int finishOrder = 0;    // 1 for the first car over the line after its last lap; 0 while racing
};

// The lap a car is on: 1 until it has driven one lap length, then 2, ...
int CurrentLap(float progressDistance);
// The place (1 = first) of `who`: a finished car keeps the place it finished in and is ahead of every car
// still racing; racing cars go by progress, and equal progress by who is really ahead (then the lower index).
int PlaceOf(std::span<const Standing> cars, size_t who);
// "1st", "2nd", "3rd", "4th" ...
std::string Ordinal(int place);
// The speed read-out of the race HUD: a whole number padded to three digits ("007", "042", "180").
std::string PaddedSpeed(float speed);
// "You finished 2nd."
std::string FinalText(int place);
// A race time as "m:ss.cc" ("1:05.42"); "--" when none.
std::string RaceTime(float seconds);

}  // namespace dg::race
