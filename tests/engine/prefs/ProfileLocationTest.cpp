/*
 * Checks where the default profile path points for different values of XDG_DATA_HOME, with HOME
 * moved to a temporary folder. ScopedEnv changes a variable for one scope and then restores it, so
 * each case starts clean and the real home folder is not touched. An unset, empty or relative
 * XDG_DATA_HOME falls back to the folder under HOME.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/prefs/Prefs.h"
#include "support/TestEngine.h"

namespace dg::test {
namespace {

namespace fs = std::filesystem;

// Sets (or unsets) an environment variable for the lifetime of the object.
class ScopedEnv {
  public:
    // The old value is copied into a string before the variable changes, because the pointer from
    // getenv may not outlive setenv. The name is kept as a bare pointer and must outlive the
    // object, as the literals used here do.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty optional means the variable was not set, which differs from set but empty, so
        // the destructor unsets it instead of storing "".
        if (previous_)
            setenv(name_, previous_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after someone else had set it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(ProfileLocationTest, TheDefaultProfileLivesInTheUsersDataFolder) {
    TempDir home;
    TempDir data;
    struct Case {
        const char* name;
        std::optional<std::string> xdgDataHome;
        fs::path expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME set", data.path().string(), data.path() / "driftgarage" / "profile.db"},
        {"XDG_DATA_HOME unset", std::nullopt, home.path() / ".local/share/driftgarage/profile.db"},
        {"XDG_DATA_HOME empty", std::string(), home.path() / ".local/share/driftgarage/profile.db"},
        {"XDG_DATA_HOME relative", std::string("relative/data"),
         home.path() / ".local/share/driftgarage/profile.db"},
    };
    ScopedEnv homeEnv("HOME", home.path().string());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        const fs::path path = Prefs::DefaultPath();
        EXPECT_EQ(path, c.expected);
        EXPECT_TRUE(fs::is_directory(path.parent_path()));
        // The relative value must not merely be left out of the result: no folder of that name may
        // appear in the working directory either.
        EXPECT_FALSE(fs::exists("relative"));
    }
}

}  // namespace
}  // namespace dg::test
