#pragma once

#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dg {

class Engine;

// A command that cannot run (bad arguments, unknown name): the script stops.
class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What a script command sees.
struct ScriptContext {
    Engine& engine;
    std::ostream& out;
    float frameTime = 1.0f / 60.0f;
    int line = 0;
    // Frames the script may run in all (0: no limit), and how many it has run.
    int frameLimit = 0;
    int framesRun = 0;
    // Expectations that did not hold, each naming its line.
    std::vector<std::string> failures;

    void Frames(int n);
    // Records a failed expectation (the script goes on).
    void Fail(const std::string& what);
};

// The script runner's commands by their first word. Subsystems add their own; "expect" forms are looked
// up by their second word ("expect widget ...", "expect pref ...").
class ScriptCommands {
  public:
    using Args = std::vector<std::string>;
    using Handler = std::function<void(ScriptContext&, const Args& args)>;

    static void Register(std::string word, Handler handler);
    static void RegisterExpect(std::string word, Handler handler);
    static const Handler* Find(std::string_view word);
    static const Handler* FindExpect(std::string_view word);
};

// Splits a script line into words; "double quotes" keep spaces, and `#` starts a comment.
std::vector<std::string> SplitScriptLine(std::string_view line);

}  // namespace dg
