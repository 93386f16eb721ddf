/*
 * Checks how amounts become text with thousands separators, both as strings and in a caller's
 * fixed buffer.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "game/core/MoneyFormat.h"

namespace dg::money {
namespace {

TEST(MoneyFormat, ThousandsSeparatorsAndHalvesToEven) {
    struct Case {
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {0, "0"},        {999, "999"}, {1000, "1,000"}, {12000, "12,000"}, {1234567, "1,234,567"},
        {62.1371, "62"}, {2.5, "2"},   {3.5, "4"},      {-1500, "-1,500"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatN0(c.value), c.shown) << c.value;
}

TEST(MoneyFormat, TheBufferWriterStopsAtItsSizeAndTakesTheWholeRange) {
    // Room for five characters and the terminator: digits that do not fit are dropped, and the
    // returned 5 leaves the terminator out.
    char small[6];
    EXPECT_EQ(WriteGrouped(1234567, small, sizeof small), 5);
    EXPECT_STREQ(small, "1,234");
    // The lowest long long has no positive counterpart, so negating it in that type would
    // overflow.
    char text[40];
    WriteGrouped(LLONG_MIN, text, sizeof text);
    EXPECT_STREQ(text, "-9,223,372,036,854,775,808");
}

}  // namespace
}  // namespace dg::money
