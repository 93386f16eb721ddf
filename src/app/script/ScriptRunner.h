#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace dg {

class Engine;

struct ScriptResult {
    bool ok = true;
    // Failed expectations and the error that stopped the script, each naming its line.
    std::vector<std::string> failures;
};

// Runs a script of commands, one per line, against the running engine.
class ScriptRunner {
  public:
    static void RegisterCoreCommands();
    static ScriptResult RunFile(Engine& engine, const std::string& path, std::ostream& out);
    // A script that would run more than frameLimit frames (0: no limit) stops there with a failure.
    static ScriptResult RunText(Engine& engine, const std::string& text, std::ostream& out,
                                int frameLimit = 0);
};

}  // namespace dg
