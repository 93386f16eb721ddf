#pragma once

#include <string_view>

namespace dg {

class StockCarProperties;

// What a new profile gets on the very first garage start, and what every newly owned car gets.
namespace first_run {

// The global settings, car "010" owned and current, its stock choices, then "GameStatus" 1: all at once.
void WriteFirstRunProfile(const StockCarProperties& firstCar);
// The stock choices of a car from its catalogue entry (the first-run column of the per-car keys).
void WriteStockChoices(std::string_view carID, const StockCarProperties& entry);
// Writes a car's stock choices when the profile holds none for it (a car chosen outside the shop).
void EnsureStockChoices(std::string_view carID);

inline constexpr std::string_view kFirstCarID = "010";

}  // namespace first_run
}  // namespace dg
