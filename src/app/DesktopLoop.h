#pragma once

#include <iosfwd>

#include "app/Options.h"

namespace dg {

// The game in a window: an SDL2 window with a GL ES 3 context, the GL renderer, OpenAL sound (silent when
// no sound device opens), SDL input feeding Input, and a loop paced at Application::targetFrameRate():
// events, one engine step (fixed steps, updates, routines, late updates), then drawing and showing the
// frame. Minimising the window pauses the game and its sound; closing it ends the run cleanly (the
// profile keeps every value it was given).
class DesktopLoop {
  public:
    // Runs the first scene until the window closes or the game quits; with a script, runs it (drawing
    // every frame) and returns its result; with --seconds S, runs S seconds of game time (and saves
    // --screenshot FILE after the last frame). --hour H starts the sky at that hour, --size WxH sizes the
    // window. Without a display it prints one line on `err` saying how to run headless or under
    // xvfb-run, and returns 1.
    static int Run(const Options& options, std::ostream& out, std::ostream& err);
};

}  // namespace dg
