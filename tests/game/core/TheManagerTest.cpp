/*
 * Checks TheManager's static state and its calculations on the stored profile. Tests write Prefs
 * or a static field and read level, league, points or prices back, which covers the link between
 * stored numbers and the progression rules. The last test treats the state as data: it compares
 * the reflected fields with the macro list, changes each one and expects ResetState to restore it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/prefs/Prefs.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

struct TheManagerTest : ::testing::Test {
    test::TestEngine t;
};

TEST_F(TheManagerTest, InitialValues) {
    EXPECT_EQ(TheManager::leagues[0], "UNRANKED");
    EXPECT_EQ(TheManager::leagues[10], "LEGEND");
    EXPECT_EQ(TheManager::requiredCups[5], 1200);
    EXPECT_FLOAT_EQ(TheManager::widthFactorForWideBodies, 0.05f);
    EXPECT_FLOAT_EQ(TheManager::maxEngineTorque, 5050.0f);
    EXPECT_FLOAT_EQ(TheManager::maxSpeed, 600.0f);
    EXPECT_FLOAT_EQ(TheManager::maxNosTank, 100.0f);
    EXPECT_FLOAT_EQ(TheManager::brakeLightsOnDefaultEmmision, 0.5f);
    EXPECT_FLOAT_EQ(TheManager::softnessMultiplier, 0.92f);
    EXPECT_FLOAT_EQ(TheManager::defaultRigidDrag, 0.02f);
    EXPECT_FLOAT_EQ(TheManager::lastWatchedRewarded, -1800.0f);
    EXPECT_FALSE(TheManager::carInstantiated);
}

TEST_F(TheManagerTest, GameHourWrapsOnce) {
    // Minutes are turned into hours and 24 is taken off at most once: 23 + 1 gives 0, while 3000
    // minutes, or 50 hours, from 0 leave 26.
    struct Case {
        float start, minutes, end;
    } cases[] = {{12.0f, 30.0f, 12.5f}, {23.5f, 60.0f, 0.5f}, {23.0f, 60.0f, 0.0f}, {0.0f, 3000.0f, 26.0f}};
    for (const auto& c : cases) {
        TheManager::theGameHour = c.start;
        TheManager::UpdateGameHour(c.minutes);
        EXPECT_NEAR(TheManager::theGameHour, c.end, 1e-4f) << c.start << " + " << c.minutes;
    }
}

TEST_F(TheManagerTest, LevelAndLeagueComeFromTheProfile) {
    Prefs::SetInt("LevelPoint", 5000);
    EXPECT_EQ(TheManager::currentLevel(), 3);
    EXPECT_EQ(TheManager::LevelPointDifference(), 2800);
    EXPECT_EQ(TheManager::LevelPointTowardsNextLevel(), 1400);
    Prefs::SetInt("Cup", 1300);
    EXPECT_EQ(TheManager::currentLeague(TheManager::currentCup()), "RACER");
    EXPECT_EQ(TheManager::cupDifference(), 800);
    EXPECT_EQ(TheManager::cupTowardsNextLeague(), 100);
    EXPECT_EQ(TheManager::desiredCashBet(), 1500);
    // 1300 cups is league 5 with a desired bet of 1500, so a bet of 4500 gives heat 4500 / 1500 =
    // 3.
    EXPECT_EQ(TheManager::currentChallengeHeat(4500), 3);
}

TEST_F(TheManagerTest, AddLevelPointsUsesTheCarMultiplier) {
    TheManager::currentCarID = "010";
    // The key starts with the current car's id, so the multiplier belongs to that car: 10 points
    // count as 15, and 100 becomes 115.
    Prefs::SetFloat("010CurrentCarPointMultiplier", 1.5f);
    Prefs::SetInt("LevelPoint", 100);
    TheManager::AddLevelPoints(10.0f);
    EXPECT_EQ(Prefs::GetInt("LevelPoint"), 115);
    // A car without a stored multiplier earns nothing: the factor reads 0.
    TheManager::currentCarID = "020";
    TheManager::AddLevelPoints(10.0f);
    EXPECT_EQ(Prefs::GetInt("LevelPoint"), 115);
}

TEST_F(TheManagerTest, PricesFollowTheCarLevel) {
    TheManager::currentCarLevel = 0;
    EXPECT_EQ(TheManager::partPrice(300), 0);
    TheManager::currentCarLevel = 3;
    // Works out as 4 * 3 * 3 * 300; the same rule makes parts free at level 0.
    EXPECT_EQ(TheManager::partPrice(300), 10800);
    EXPECT_EQ(TheManager::paintPrice(250), 750);
}

TEST_F(TheManagerTest, ControllerTypeAndGraphicsLevel) {
    TheManager::SetControllerType("Arrows");
    EXPECT_EQ(Prefs::GetString("ControllerType"), "Arrows");
    EXPECT_EQ(TheManager::GetControllerType(), "Arrows");
    Prefs::SetInt("CurrentGraphicsLevel", 2);
    EXPECT_EQ(TheManager::currentGraphicsLevel(), 2);
}

// Another value of the same kind, for any field written by name.
nlohmann::json Changed(const nlohmann::json& v) {
    if (v.is_boolean()) return !v.get<bool>();
    // Integers go before the general number test, which they would also pass, so that they stay
    // integers.
    if (v.is_number_integer()) return v.get<int>() + 7;
    if (v.is_number()) return v.get<double>() + 7.5;
    if (v.is_string()) return v.get<std::string>() + "x";
    // What is left is taken as a list with at least one element; changing the first, recursively,
    // makes the whole value differ.
    nlohmann::json c = v;
    c[0] = Changed(v[0]);
    return c;
}

TEST_F(TheManagerTest, ScriptsReachExactlyTheFieldsOfTheListAndResetUndoesAnyChange) {
    std::set<std::string> listed;
// The state macro takes one macro for the listed fields and one for the rest; #name turns the
// field's name into a string, and the second macro expands to nothing.
#define LISTED(type, name, initial) listed.insert(#name);
#define NOT_LISTED(type, name, initial)
    DG_THE_MANAGER_STATE(LISTED, NOT_LISTED)
#undef LISTED
#undef NOT_LISTED
    const TypeInfo* type = TypeRegistry::Find("TheManager");
    ASSERT_NE(type, nullptr);
    std::set<std::string> reflected;
    for (const FieldInfo& f : type->fields)
        reflected.insert(f.name);
    // Set equality fails both for a listed field that is not reflected and for a reflected one
    // that is not listed.
    EXPECT_EQ(reflected, listed);

    // Snapshots are kept in the order of type->fields, so one index serves both below.
    std::vector<nlohmann::json> initial;
    for (const FieldInfo& f : type->fields)
        initial.push_back(f.write(nullptr));
    FieldReadContext ctx;
    for (const FieldInfo& f : type->fields) {
        f.read(nullptr, Changed(f.write(nullptr)), ctx);
        // f refers to the element inside the vector, so the pointer difference is its index; a
        // copy would break this. The check also proves that the change took hold, without which
        // the comparison after the reset would show nothing.
        ASSERT_NE(f.write(nullptr), initial[static_cast<size_t>(&f - type->fields.data())]) << f.name;
    }
    TheManager::ResetState();
    for (size_t n = 0; n < type->fields.size(); ++n)
        EXPECT_EQ(type->fields[n].write(nullptr), initial[n]) << type->fields[n].name;
}

}  // namespace
}  // namespace dg
