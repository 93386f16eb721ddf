/*
 * Picks the folder that holds the player's profile and returns the file path in it. DefaultPath
 * takes XDG_DATA_HOME first, then .local/share under the home folder, which HomeDirectory looks
 * for in HOME, the user database and finally the working directory. A folder that cannot be
 * created is only logged, so the caller gets a path either way.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace dg {
namespace fs = std::filesystem;

namespace {

fs::path AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    fs::path p(value);
    // A relative value counts as unset, since its meaning would shift with the working directory.
    return p.is_absolute() ? p : fs::path();
}

fs::path HomeDirectory() {
    if (fs::path home = AbsoluteFromEnv("HOME"); !home.empty()) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        fs::path(found->pw_dir).is_absolute())
        return found->pw_dir;
    std::error_code ec;
    fs::path here = fs::current_path(ec);
    Log::Warning("No home folder found: the profile goes to " + here.string());
    return here;
}

}  // namespace

fs::path Prefs::DefaultPath() {
    fs::path base = AbsoluteFromEnv("XDG_DATA_HOME");
    if (base.empty()) base = HomeDirectory() / ".local" / "share";
    const fs::path folder = base / "driftgarage";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) Log::Warning("Could not create the profile folder " + folder.string() + ": " + ec.message());
    return folder / "profile.db";
}

}  // namespace dg
