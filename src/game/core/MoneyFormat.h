#pragma once

#include <string>

namespace dg::money {

// Writes `whole` with a comma every three digits (the game's "n0" look: 1,234,567) into `out` of `size`
// characters, never allocating, so per-frame read-outs can use it; returns the characters written.
int WriteGrouped(long long whole, char* out, int size);

// `value` rounded to the nearest whole number, halves to even, and grouped: 1234.5 -> "1,234".
std::string FormatN0(double value);

}  // namespace dg::money
