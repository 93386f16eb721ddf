#pragma once

#include <iosfwd>

#include "app/Options.h"

namespace dg {

// Everything the game needs before its first frame, and the headless run.
class GameSession {
  public:
    // Registers the types and scenes, opens the profile, seeds random numbers. Returns false (with a
    // message on `err`) when the game cannot start.
    static bool Prepare(const Options& options, std::ostream& err);
    // The scene the game opens with.
    static std::string FirstScene(const Options& options);
    // Runs without a window: a script, a number of seconds, or until quit. Returns the exit status.
    static int RunHeadless(const Options& options, std::ostream& out);
};

}  // namespace dg
