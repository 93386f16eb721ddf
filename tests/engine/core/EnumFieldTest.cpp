/*
 * Reads and writes enum fields as JSON through FieldTraits, declared once by macro with explicit
 * values and once by a table of names. The two helper templates parse a snippet and check either
 * the value read or the text of the ContentError.
 */
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/ContentError.h"
#include "engine/core/EnumField.h"

namespace dg::test {
// The gap between 0 and 3 lets the tests show that a number must match a listed value, not merely
// lie in range.
enum class Shade { Matte = 0, Gloss = 3 };
enum class Side { Left, Right, Both };
// The position is the value, so this order must follow Side's.
inline constexpr std::array<std::string_view, 3> kSideNames = {"left", "right", "both"};
}  // namespace dg::test

// Used outside any namespace, hence the full names.
DG_NAMED_ENUM_FIELD(dg::test::Shade, {dg::test::Shade::Matte, "Matte"}, {dg::test::Shade::Gloss, "Gloss"})

namespace dg {
template <>
struct FieldTraits<test::Side> : NamedEnumField<test::Side, 3, test::kSideNames> {};

namespace test {
namespace {

// Both ways of declaring an enum field read by the one rule: a name, or a number that names a value.
template <class E>
void ExpectReads(const char* json, E expected) {
    // Starts as the zero value, which no caller expects, so a Read that leaves it untouched fails.
    E out{};
    FieldReadContext ctx;
    FieldTraits<E>::Read(nlohmann::json::parse(json), out, ctx);
    EXPECT_EQ(out, expected) << json;
}
template <class E>
void ExpectFails(const char* json, const char* message) {
    E out{};
    FieldReadContext ctx;
    try {
        FieldTraits<E>::Read(nlohmann::json::parse(json), out, ctx);
        // Reached only if Read did not throw.
        ADD_FAILURE() << json << " was read";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << json << ": " << e.what();
    }
}

TEST(EnumField, NamesAndNumbersThatNameAValueAreRead) {
    ExpectReads(R"("Gloss")", Shade::Gloss);
    ExpectReads("3", Shade::Gloss);
    ExpectReads("3.0", Shade::Gloss);
    ExpectReads(R"("both")", Side::Both);
    ExpectReads("1", Side::Right);
}

TEST(EnumField, AnythingElseIsALoadErrorListingTheNames) {
    ExpectFails<Shade>(R"("Satin")", "unknown value \"Satin\" (expected one of Matte, Gloss)");
    ExpectFails<Shade>("1", "the number 1 names no value");
    ExpectFails<Side>(R"("up")", "(expected one of left, right, both)");
    // One past the last name in the table.
    ExpectFails<Side>("3", "the number 3 names no value");
    ExpectFails<Side>("1.5", "does not fit a whole-number field");
    ExpectFails<Side>("true", "expected a whole number");
}

TEST(EnumField, WritesTheName) {
    EXPECT_EQ(FieldTraits<Shade>::Write(Shade::Gloss), "Gloss");
    EXPECT_EQ(FieldTraits<Side>::Write(Side::Both), "both");
}

}  // namespace
}  // namespace test
}  // namespace dg
