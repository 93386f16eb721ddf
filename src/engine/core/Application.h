#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dg {

// The running program: frame rate target, quitting, the system browser.
class Application {
  public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static void Quit();
    static bool quitRequested();
    static void ResetQuit();

    // Opens an http:// or https:// address in the system browser. Anything else is refused and logged;
    // an empty address does nothing. Returns whether an opener was started.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableAddress(std::string_view url);
    // The program started to open addresses, as an argument vector (tests replace it).
    using Opener = std::function<bool(const std::vector<std::string>& argv)>;
    static void SetOpener(Opener opener);
    static void SetOpenerCommand(std::string program);
};

}  // namespace dg
