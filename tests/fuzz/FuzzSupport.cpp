/*
 * Prepares the process for fuzzing through function-local statics, so the first call does the
 * work, later calls skip it, and the engine is constructed only after the set-up has run.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/RegisterGameTypes.h"

namespace dg::fuzz {

void SetUp() {
    static const bool done = [] {
        Log::SetEcho(false);
        RegisterGameTypes();
        Resources::SetRoot(DG_ASSETS_DIR);
        // The process id keeps fuzzers running side by side out of each other's profile.
        const auto folder = std::filesystem::temp_directory_path() / ("dg-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        Prefs::Open(folder / "profile.db");
        return true;
    }();
    (void)done;
}

Engine& SharedEngine() {
    SetUp();
    static Engine* engine = new Engine();  // never destroyed: it lives as long as the process
    return *engine;
}

}  // namespace dg::fuzz
