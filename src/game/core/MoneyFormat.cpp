/*
 * Formats whole numbers as comma-grouped text in a fixed buffer.
 */
#include "game/core/MoneyFormat.h"

#include <cmath>
#include <cstdio>

namespace dg::money {

int WriteGrouped(long long whole, char* out, int size) {
    if (size <= 0) return 0;
    char digits[32];
    const bool negative = whole < 0;
    // Negating as unsigned keeps the lowest long long valid, where a signed negation would
    // overflow.
    const unsigned long long magnitude =
        negative ? 0ull - static_cast<unsigned long long>(whole) : static_cast<unsigned long long>(whole);
    const int n = std::snprintf(digits, sizeof digits, "%llu", magnitude);
    int w = 0;
    auto put = [&](char c) {
        // One place stays reserved for the terminator, so longer text is cut short.
        if (w < size - 1) out[w++] = c;
    };
    if (negative) put('-');
    for (int i = 0; i < n; ++i) {
        // 1234567 has n = 7, so commas precede i = 1 and i = 4.
        if (i > 0 && (n - i) % 3 == 0) put(',');
        put(digits[i]);
    }
    out[w] = '\0';
    return w;
}

std::string FormatN0(double value) {
    char text[40];
    // nearbyint in the default rounding mode takes halves to the even neighbour.
    WriteGrouped(static_cast<long long>(std::nearbyint(value)), text, sizeof text);
    return text;
}

}  // namespace dg::money
