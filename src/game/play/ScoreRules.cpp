/*
 * Turns jump and drift lengths into pop-up tiers, cash and display text. These are free functions
 * with no shared state, so they may be called in any order. Cash and metre texts pass through the
 * same rounding, and every formatted number goes through money::WriteGrouped before its unit or
 * decimals are added.
 */
#include "game/play/ScoreRules.h"

#include "game/core/MoneyFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace dg::score {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kYellow{1.0f, 0.92f, 0.016f, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kMagenta{1, 0, 1, 1};
constexpr Color kCyan{0, 1, 1, 1};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

}  // namespace

Tier JumpTier(float m) {
    // Rows tested in order, the last matching one wins.
    Tier t;
    // Exactly 10 m matches neither this row nor the next, so `changes` stays false and the pop-up
    // keeps its text.
    if (m < 10) t = {true, "JUMP", kWhite, false};
    if (m > 10) t = {true, "GOOD JUMP!", kYellow, true};
    if (m > 20) t = {true, "AWESOME JUMP!", kGreen, false};
    if (m > 50) t = {true, "AMAZING JUMP!", kRed, false};
    if (m > 100) t = {true, "INSANE JUMP!", kMagenta, false};
    if (m > 200) t = {true, "OUTRAGEOUS JUMP!", kCyan, false};
    if (m > 500) t = {true, "YOU ARE FLYING!", kGrey, false};
    // The row that starts the bonus acts whenever it matches, even when a later row sets the text.
    t.startsBonus = m > 10;
    return t;
}

Tier DriftTier(float m) {
    Tier t;
    // From 5 m to 20 m inclusive no row matches, which leaves the gap where nothing changes.
    if (m < 5) t = {true, "DRIFT", kWhite, false};
    if (m > 20) t = {true, "GOOD DRIFT!", kYellow, true};
    if (m > 50) t = {true, "AWESOME DRIFT!", kGreen, false};
    if (m > 100) t = {true, "AMAZING DRIFT!", kRed, false};
    if (m > 200) t = {true, "INSANE DRIFT!", kMagenta, false};
    if (m > 500) t = {true, "OUTRAGEOUS DRIFT!", kCyan, false};
    if (m > 1000) t = {true, "WOW!!!", kRed, false};
    t.startsBonus = m > 20;
    return t;
}

int RoundHalfEven(float value) {
    const double floor = std::floor(static_cast<double>(value));
    const double diff = static_cast<double>(value) - floor;
    double r = floor;
    // For 2.5 the floor 2 is even and stays 2; for 3.5 the floor 3 is odd and gives 4. A negative
    // -2.5 has floor -3, so it gives -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0.0)) r = floor + 1.0;
    return static_cast<int>(r);
}

int JumpBonusCash(float jumpMetres) {
    return RoundHalfEven(jumpMetres * 3.0f);
}

int DriftBonusCash(float driftMetres, float bonusStartedMetres) {
    return RoundHalfEven(driftMetres - bonusStartedMetres);
}

void FormatMetres(float metres, char* out, int size) {
    const int w = money::WriteGrouped(RoundHalfEven(metres), out, size);
    std::snprintf(out + w, static_cast<size_t>(size - w), " m");
}

void FormatMoney(long long amount, char* out, int size) {
    money::WriteGrouped(amount, out, size);
}

void FormatDistance(float value, char* out, int size) {
    // Rounding to hundredths before the split lets a carry reach the whole part: 1.999 becomes 200
    // and prints as "2.00".
    const long long hundredths = std::llround(static_cast<double>(value) * 100.0);
    const long long whole = hundredths / 100;
    const int w = money::WriteGrouped(whole, out, size);
    std::snprintf(out + w, static_cast<size_t>(size - w), ".%02lld", std::llabs(hundredths % 100));
}

}  // namespace dg::score
