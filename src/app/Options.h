#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dg {

// The command line of the game.
struct Options {
    bool headless = false;
    std::string profile;  // empty: the default profile in the user's data directory
    std::string scene;    // empty: the garage
    std::optional<float> seconds;
    std::string script;
    std::optional<unsigned long long> seed;
    std::string screenshot;
    bool bench = false;
    std::string ads = "desktop";  // the advertising provider: "desktop" (the game's own card) or "null"
    std::optional<float> hour;
    int width = 1280;
    int height = 720;
    bool help = false;

    // Parses argv; throws std::invalid_argument with a message naming the bad option.
    static Options Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

}  // namespace dg
