/*
 * Checks how the parameters of generators are read from JSON, one at a time through
 * GeneratorParams and as a whole struct through GeneratorFields. A bad value raises a ContentError
 * whose text names the parameter. CheckAllRead comes after the reads, because it reports what none
 * of them asked for.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ContentError.h"
#include "engine/resources/GeneratorFields.h"
#include "engine/resources/GeneratorParams.h"

namespace dg {
namespace {

// Generator parameters follow the numbers rule of every data file, then their own bounds.
TEST(GeneratorParams, NumbersFollowTheDataFileRule) {
    const auto params =
        nlohmann::json::parse(R"({"whole": 3, "wholeAsFloat": 3.0, "size": [1, 2.5, -4], "width": 0.75})");
    GeneratorParams p(params);
    // After the name come the default and the two bounds, so a missing value would give 0 and a
    // present one must lie within 0 to 10.
    EXPECT_EQ(p.Int("whole", 0, 0, 10), 3);
    // 3.0 has no fraction and so passes as a whole number; 2.5 in the next test does not.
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
    // Each text holds one parameter, and its name picks the kind of read: n a whole number, w a
    // float, v a vector. The read must throw, so ADD_FAILURE is reached just when a bad value got
    // through.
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

struct Knob {
    float size = 1.5f;
    int teeth = 8;
    bool knurled = false;
    std::string finish = "matt";
};

// The description is built on the first call and shared by reference after that. Its bounds for
// teeth include both ends: the cases below accept 3 and 12 and refuse 13.
const GeneratorFields<Knob>& KnobFields() {
    static const GeneratorFields<Knob> fields = GeneratorFields<Knob>()
                                                    .Float("size", &Knob::size)
                                                    .Int("teeth", &Knob::teeth, 3, 12)
                                                    .Bool("knurled", &Knob::knurled)
                                                    .String("finish", &Knob::finish);
    return fields;
}

// A generator's parameters described once fill its struct: what the file names, checked; the struct's own
// values where it is silent; anything else left over for CheckAllRead to report.
TEST(GeneratorFields, FillTheStructFromTheFileAndKeepItsDefaults) {
    const struct {
        const char* json;
        Knob expected;
        const char* fault;  // nullptr: reads
    } cases[] = {
        {R"({})", {}, nullptr},
        {R"({"size": 2, "teeth": 12, "knurled": true, "finish": "gloss"})",
         {2.0f, 12, true, "gloss"},
         nullptr},
        {R"({"teeth": 3.0})", {1.5f, 3, false, "matt"}, nullptr},
        {R"({"teeth": 13})", {}, "parameter \"teeth\" must be within 3 ... 12"},
        {R"({"knurled": 1})", {}, "parameter \"knurled\" must be true or false"},
        {R"({"size": "big"})", {}, "parameter \"size\""},
        {R"({"sise": 2})", {}, "sise"},
    };
    for (const auto& c : cases) {
        const auto json = nlohmann::json::parse(c.json);
        GeneratorParams params(json);
        // A fresh struct for each case lets its own values show where the text is silent: a text
        // with teeth alone leaves size at 1.5.
        Knob k;
        try {
            KnobFields().Read(params, k);
            // The misspelt "sise" matches no field, so Read passes over it and this call reports
            // it as left over.
            params.CheckAllRead();
            // Reached when nothing was thrown, so a case that expects a fault fails here.
            EXPECT_EQ(c.fault, nullptr) << c.json << " was accepted";
            EXPECT_FLOAT_EQ(k.size, c.expected.size) << c.json;
            EXPECT_EQ(k.teeth, c.expected.teeth) << c.json;
            EXPECT_EQ(k.knurled, c.expected.knurled) << c.json;
            EXPECT_EQ(k.finish, c.expected.finish) << c.json;
        } catch (const ContentError& e) {
            // Has to be an ASSERT, since the search below would otherwise be given a null pointer.
            ASSERT_NE(c.fault, nullptr) << c.json << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(KnobFields().Names(), (std::vector<std::string_view>{"size", "teeth", "knurled", "finish"}));
    Knob broken;
    // JSON has no way to write NaN, so the value is put into the struct directly.
    broken.size = std::nanf("");
    EXPECT_EQ(KnobFields().FirstNonFinite(broken), "size");
    EXPECT_EQ(KnobFields().FirstNonFinite(Knob{}), "");
    // A name described twice is refused even though the members and their types differ. It is a
    // mistake in the program and not in a data file, hence logic_error instead of ContentError.
    EXPECT_THROW(GeneratorFields<Knob>().Float("size", &Knob::size).Int("size", &Knob::teeth, 0, 1),
                 std::logic_error);
}

}  // namespace
}  // namespace dg
