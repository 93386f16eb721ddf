#include <gtest/gtest.h>

#include <sstream>

#include "app/GameSession.h"
#include "app/Options.h"
#include "engine/prefs/Prefs.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

// The scene asked for on the command line must exist before the game starts, whether it is built in code
// or is a scene file; anything else is an error that names it.
TEST(GameSessionTest, StartsOnlyAtASceneThatExists) {
    test::TempDir dir;
    struct Case {
        const char* scene;
        bool starts;
    } cases[] = {{"", true},
                 {"MainGarage", true},
                 {"Freeroam", true},
                 {"NoSuchScene", false},
                 {"../Scenes/Freeroam", false}};
    for (const Case& c : cases) {
        Options o;
        o.headless = true;
        o.scene = c.scene;
        o.profile = (dir.path() / "p.db").string();
        std::ostringstream err;
        EXPECT_EQ(GameSession::Prepare(o, err), c.starts) << c.scene;
        if (!c.starts) {
            EXPECT_NE(err.str().find(c.scene), std::string::npos) << err.str();
        }
        Prefs::Close();
    }
}

}  // namespace
}  // namespace dg
