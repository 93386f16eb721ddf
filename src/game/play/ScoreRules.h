#pragma once

#include <string_view>

#include "engine/math/Color.h"

namespace dg::score {

// What the pop-up says about a jump or drift of so many metres. `changes` is false in the gaps between
// tiers, where the pop-up keeps the text it had.
struct Tier {
    bool changes = false;
    std::string_view text;
    Color color;
    bool startsBonus = false;  // past the length from which the metres pay cash
};

Tier JumpTier(float metres);
Tier DriftTier(float metres);

// Whole numbers round to the nearest integer, halves to the even neighbour.
int RoundHalfEven(float value);

// Cash a jump pays: three per metre of its whole length.
int JumpBonusCash(float jumpMetres);
// Cash a drift pays: one per metre gained since its bonus started.
int DriftBonusCash(float driftMetres, float bonusStartedMetres);

// "12,345 m": metres with thousands separators and no decimals.
void FormatMetres(float metres, char* out, int size);
// "12,345": money with thousands separators.
void FormatMoney(long long amount, char* out, int size);
// "1,234.56": a distance with thousands separators and two decimals.
void FormatDistance(float value, char* out, int size);

}  // namespace dg::score
