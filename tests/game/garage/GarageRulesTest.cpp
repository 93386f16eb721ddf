/*
 * Checks the garage's pure arithmetic: upgrade prices, rim size lookup, slider ranges, colour
 * conversion and list indexes. No engine or profile is set up, because the results depend on the
 * arguments alone. Most conversions come in pairs, so a change to one direction has to be matched
 * in the other.
 */
#include <gtest/gtest.h>

#include "game/garage/GarageRules.h"

namespace dg::garage {
namespace {

TEST(GarageRules, UpgradeStepPriceGrowsWithLevelAndCarLevelAndStopsAtTwenty) {
    EXPECT_EQ(UpgradePrice(500, 0, 1), 500);
    EXPECT_EQ(UpgradePrice(500, 1, 1), 1000);
    // The price is unit times next level times car level: 500 * 5 * 3 = 7500, and below it 300 *
    // 20 * 2 = 12000.
    EXPECT_EQ(UpgradePrice(500, 4, 3), 7500);
    EXPECT_EQ(UpgradePrice(300, 19, 2), 12000);
    EXPECT_EQ(UpgradePrice(500, 20, 1), 0) << "no step past the last level";
    EXPECT_EQ(UpgradeRowOf(UpgradeKind::Engine).priceUnit, 500);
    EXPECT_EQ(UpgradeRowOf(UpgradeKind::Turbo).priceUnit, 300);
    EXPECT_EQ(UpgradeRowOf(UpgradeKind::Tires).priceUnit, 350);
    EXPECT_EQ(UpgradeRowOf(UpgradeKind::Transmission).priceUnit, 400);
    EXPECT_EQ(UpgradeRowOf(UpgradeKind::Chassis).keyName, "CurrentChassisLevel");
    EXPECT_EQ(UpgradeRowOf(UpgradeKind::Suspension).priceUnit, 300);
}

TEST(GarageRules, RimSizeLevelsAndTyreSizesMapBothWaysWithDefaults) {
    // The position in this array is the level, so a higher level means a lower ID.
    const char* ids[] = {"070", "060", "050", "040", "030", "020", "010"};
    for (int level = 0; level <= kMaxRimSizeLevel; ++level) {
        EXPECT_EQ(TireSizeID(level), ids[level]);
        EXPECT_EQ(RimSizeLevel(ids[level]), level);
    }
    // An unknown ID falls back to level 3 and a level outside the list to "040", which is the same
    // entry from either side.
    EXPECT_EQ(RimSizeLevel("999"), 3);
    EXPECT_EQ(RimSizeLevel(""), 3);
    EXPECT_EQ(TireSizeID(7), "040");
    EXPECT_EQ(TireSizeID(-1), "040");
}

TEST(GarageRules, SlidersMapToTheStoredRangesAndBack) {
    // Softness covers 0.75 to 1, so 0.97 lies (0.97 - 0.75) / 0.25 = 0.88 along the slider.
    EXPECT_FLOAT_EQ(SliderFromSoftness(0.97f), 0.88f);
    EXPECT_EQ(PercentLabel(SliderFromSoftness(0.97f)), "% 88");
    EXPECT_FLOAT_EQ(SoftnessFromSlider(0.0f), 0.75f);
    EXPECT_FLOAT_EQ(SoftnessFromSlider(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(SliderFromTintAlpha(0.5f), 0.55f);
    EXPECT_NEAR(TintAlphaFromSlider(SliderFromTintAlpha(0.5f)), 0.5f, 1e-6f);
    // The slider is the alpha times 1.1, so a full slider gives 1 / 1.1, about 0.909, and not 1.
    EXPECT_NEAR(TintAlphaFromSlider(1.0f), 0.909f, 1e-3f);
    EXPECT_FLOAT_EQ(ViewDistanceFromSlider(0.0f), 0.9f);
    EXPECT_FLOAT_EQ(ViewDistanceFromSlider(1.0f), 1.15f);
    EXPECT_FLOAT_EQ(HeightFromSlider(SliderFromHeight(0.12f)), 0.12f);
    EXPECT_FLOAT_EQ(SliderFromHeight(0.12f), 0.5f);
    EXPECT_FLOAT_EQ(CamberFromSlider(0.5f), 7.5f);
}

TEST(GarageRules, HsbRoundTripsAndKnownColours) {
    const Color red = ToRGB({0.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_FLOAT_EQ(red.r, 1.0f);
    EXPECT_FLOAT_EQ(red.g, 0.0f);
    // Hue 0.6 is 3.6 sixths of the wheel, between cyan at 3 and blue at 4, which leaves green at 1
    // - 0.6 = 0.4.
    const Color blue = ToRGB({0.6f, 1.0f, 1.0f, 0.5f});
    EXPECT_NEAR(blue.r, 0.0f, 1e-5f);
    EXPECT_NEAR(blue.g, 0.4f, 1e-5f);
    EXPECT_NEAR(blue.b, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(blue.a, 0.5f);
    // Grey and black have no hue of their own, so they test that the conversion copes without
    // dividing by a zero spread.
    const Color samples[] = {{0.2f, 0.5f, 0.9f, 1.0f},
                             {0.9f, 0.9f, 0.1f, 1.0f},
                             {0.3f, 0.3f, 0.3f, 1.0f},
                             {0.0f, 0.0f, 0.0f, 0.0f},
                             {0.7f, 0.1f, 0.4f, 0.6f}};
    for (const Color& c : samples) {
        const Color back = ToRGB(ToHSB(c));
        EXPECT_NEAR(back.r, c.r, 1e-5f);
        EXPECT_NEAR(back.g, c.g, 1e-5f);
        EXPECT_NEAR(back.b, c.b, 1e-5f);
        EXPECT_FLOAT_EQ(back.a, c.a);
    }
}

TEST(GarageRules, SelectorIndexesStayInsideTheListAndEmptyListsAreSafe) {
    EXPECT_EQ(ClampIndex(-1, 5), 0);
    EXPECT_EQ(ClampIndex(5, 5), 4);
    EXPECT_EQ(ClampIndex(2, 5), 2);
    // An empty list gives 0, not -1, but there is still no element 0 to read.
    EXPECT_EQ(ClampIndex(3, 0), 0);
}

}  // namespace
}  // namespace dg::garage
