/*
 * Parses the arguments, prepares the game, runs it with or without a window, then closes the
 * profile. The exit status is 2 for a bad command line, 1 if preparation fails, and otherwise
 * whatever the run returned.
 */
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/DesktopLoop.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "engine/prefs/Prefs.h"

int main(int argc, char** argv) {
    dg::Options options;
    try {
        options = dg::Options::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "driftgarage: " << e.what() << "\n" << dg::Options::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << dg::Options::Usage();
        return 0;
    }
    if (!dg::GameSession::Prepare(options, std::cerr)) return 1;
    const int status = options.headless ? dg::GameSession::RunHeadless(options, std::cout)
                                        : dg::DesktopLoop::Run(options, std::cout, std::cerr);
    dg::Prefs::Close();
    return status;
}
