#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ContentError.h"
#include "engine/resources/GeneratorParams.h"

namespace dg {
namespace {

// Generator parameters follow the numbers rule of every data file, then their own bounds.
TEST(GeneratorParams, NumbersFollowTheDataFileRule) {
    const auto params =
        nlohmann::json::parse(R"({"whole": 3, "wholeAsFloat": 3.0, "size": [1, 2.5, -4], "width": 0.75})");
    GeneratorParams p(params);
    EXPECT_EQ(p.Int("whole", 0, 0, 10), 3);
    EXPECT_EQ(p.Int("wholeAsFloat", 0, 0, 10), 3);
    EXPECT_EQ(p.Vector3("size", Vec3(0.0f)), Vec3(1.0f, 2.5f, -4.0f));
    EXPECT_FLOAT_EQ(p.Float("width", 0.0f), 0.75f);
    EXPECT_FLOAT_EQ(p.Float("missing", 2.0f), 2.0f);
    EXPECT_NO_THROW(p.CheckAllRead());
}

TEST(GeneratorParams, ABadNumberNamesItsParameter) {
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"n": 2.5})", "parameter \"n\": the number 2.5 does not fit a whole-number field"},
        {R"({"n": "3"})", "parameter \"n\": expected a whole number"},
        {R"({"n": 11})", "parameter \"n\" must be within 0 ... 10"},
        {R"({"w": "wide"})", "parameter \"w\": expected a number"},
        {R"({"w": 2e7})", "parameter \"w\": the number 20000000.0 is out of range"},
        {R"({"v": [1, "a", 2]})", "parameter \"v\": expected a number"},
    };
    for (const auto& c : cases) {
        const auto params = nlohmann::json::parse(c.json);
        GeneratorParams p(params);
        try {
            if (params.contains("n")) p.Int("n", 0, 0, 10);
            if (params.contains("w")) p.Float("w", 0.0f);
            if (params.contains("v")) p.Vector3("v", Vec3(0.0f));
            ADD_FAILURE() << c.json << " was read";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.json << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace dg
