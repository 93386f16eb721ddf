// Sets keys in a profile until it is killed. Usage: prefs_kill_writer PROFILE FIRST_STEP
// Step n is one of five changes (see KillSteps.h); after the change returns, "n\n" goes to stdout, so
// every number printed is a change the store acknowledged.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "KillSteps.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

int main(int argc, char** argv) {
    using namespace dg;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROFILE FIRST_STEP\n", argv[0]);
        return 2;
    }
    try {
        Prefs::Open(argv[1]);
        for (int step = std::atoi(argv[2]);; ++step) {
            // Now and then the game restarts: closing folds the log into the file, a kill may land there.
            if (step % 11 == 0) {
                Prefs::Close();
                Prefs::Open(argv[1]);
            }
            kill_steps::Run(step);
            const std::string ack = std::to_string(step) + "\n";
            if (write(STDOUT_FILENO, ack.data(), ack.size()) != static_cast<ssize_t>(ack.size())) return 3;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "prefs_kill_writer: %s\n", e.what());
        return 1;
    }
}
