/*
 * Feeds short scripts to ScriptRunner::RunText through the fixture's Run helper, then checks the
 * returned result, the printed text and the game state left behind. The two tests contrast two
 * kinds of trouble: an expectation that does not hold is recorded and the script goes on, while a
 * command that cannot be carried out ends the script.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/script/ScriptRunner.h"
#include "engine/prefs/Prefs.h"
#include "game/core/TheManager.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

struct ScriptRunnerTest : ::testing::Test {
    test::TestEngine t;
    std::ostringstream out;
    ScriptResult Run(const std::string& text) { return ScriptRunner::RunText(t.engine(), text, out); }
};

TEST_F(ScriptRunnerTest, ExpectationsHoldAndFailuresNameTheirLine) {
    const auto r = Run(R"(# a comment line
scene MainGarage
expect scene MainGarage
expect TheManager.menu == true
expect TheManager.maxSpeed ~= 600.0004
pref set int Cash 500
expect pref int Cash == 500
expect pref int Cash > 1000
pref set color 010CurrentBodyColor 0.25 0.5 1 1
expect pref color 010CurrentBodyColor == 0.25 0.5 1 1
pref set string DistanceUnit "Mile"
expect pref string DistanceUnit != KM
set TheManager.trafficMode true
expect TheManager.trafficMode == false
print TheManager.currentScene
call TheManager.requiredLevelPointForLevel 3
)");
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.failures.size(), 2u);
    EXPECT_EQ(r.failures[0].rfind("line 8:", 0), 0u) << r.failures[0];
    EXPECT_EQ(r.failures[1].rfind("line 14:", 0), 0u) << r.failures[1];
    EXPECT_TRUE(TheManager::trafficMode);
    EXPECT_EQ(Prefs::GetColor("010CurrentBodyColor"), Color(0.25f, 0.5f, 1.0f, 1.0f));
    // The print and call commands come after both failed expectations, so finding their output
    // shows that the script ran on to its end.
    EXPECT_NE(out.str().find("TheManager.currentScene = MainGarage"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("TheManager.requiredLevelPointForLevel = 3600"), std::string::npos) << out.str();
}

TEST_F(ScriptRunnerTest, BadCommandsStopTheScriptAtTheirLine) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"frames 1\nfly away\nframes 1", "line 2: unknown command \"fly\""},
        {"expect NoSuchType.x == 1", "unknown type"},
        {"expect TheManager.nothing == 1", "has no field"},
        {"call TheManager.currentLevel 7", "takes 0 argument"},
        {"frames -3", "cannot be negative"},
        {"seconds 1e30", "at most 1000000 seconds"},
        {"seconds inf", "at most 1000000 seconds"},
        {"seconds nan", "cannot be negative"},
        {"pref set int Cash lots", "not a whole number"},
        {"print \"unclosed", "not closed"},
        {"scene NoSuchScene", "did not load"},
    };
    for (const auto& c : cases) {
        // The stream is shared by all cases, so the text of the previous one is dropped first.
        out.str("");
        const auto r = Run(c.script);
        EXPECT_FALSE(r.ok) << c.script;
        ASSERT_FALSE(r.failures.empty()) << c.script;
        // The error that stops a script is the last failure recorded, and a part of its message is
        // enough to match.
        EXPECT_NE(r.failures.back().find(c.message), std::string::npos) << r.failures.back();
    }
}

}  // namespace
}  // namespace dg
