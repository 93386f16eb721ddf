/*
 * Checks that Options::Parse fills in every value of a valid command line and throws
 * std::invalid_argument for arguments it cannot use.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/Options.h"

namespace dg {
namespace {

TEST(OptionsTest, ParsesTheCommandLine) {
    const Options o =
        Options::Parse({"--headless", "--profile", "/tmp/p.db", "--scene", "Freeroam", "--seconds", "2.5",
                        "--seed", "42", "--hour", "21", "--size", "800x600"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.profile, "/tmp/p.db");
    EXPECT_EQ(o.scene, "Freeroam");
    EXPECT_FLOAT_EQ(*o.seconds, 2.5f);
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_FLOAT_EQ(*o.hour, 21.0f);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
}

TEST(OptionsTest, RefusesWhatItCannotUse) {
    // Each inner list is a whole command line: values missing, malformed, empty or out of range,
    // an unknown flag, and --screenshot given alone.
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds"},     {"--seconds", "soon"},     {"--seconds", "-1"},
        {"--size", "big"}, {"--size", "10x10"},       {"--hour", "24"},
        {"--fly"},         {"--screenshot", "a.png"}, {"--profile", ""},
    };
    for (const auto& args : bad)
        EXPECT_THROW(Options::Parse(args), std::invalid_argument) << args[0];
}

TEST(OptionsTest, SecondsMustFitARun) {
    // Just over the limit, far over it, infinite, and nan, which compares false with both bounds
    // and so slips past a plain "below or above" test.
    for (const char* text : {"1e30", "inf", "1000000.5", "nan"}) {
        try {
            Options::Parse({"--seconds", text});
            ADD_FAILURE() << text << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "--seconds must be within 0 ... 1000000") << text;
        }
    }
    // The upper limit itself is accepted.
    EXPECT_FLOAT_EQ(*Options::Parse({"--seconds", "1000000"}).seconds, 1e6f);
}

}  // namespace
}  // namespace dg
