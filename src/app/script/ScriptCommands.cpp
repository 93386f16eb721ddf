/*
 * Holds the table of script commands, splits a script line into words and runs frames on a
 * script's behalf. Plain commands and "expect" forms live in separate maps, so one word such as
 * "hour" can name both. Handlers must be registered before the lookup that needs them.
 */
#include "app/script/ScriptCommands.h"

#include <map>
#include <ostream>

#include "engine/core/Engine.h"

namespace dg {
namespace {

struct Registry {
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, ScriptCommands::Handler, std::less<>> commands;
    std::map<std::string, ScriptCommands::Handler, std::less<>> expects;
};

// Built on first use, so registering works however early it happens.
Registry& Commands() {
    static Registry r;
    return r;
}

}  // namespace

void ScriptContext::Frames(int n) {
    if (frameLimit > 0) {
        // The whole request is checked before a frame runs: with limit 100 and 90 run, 20 more
        // throws and runs none. Subtracting avoids the overflow that framesRun + n could cause.
        if (n > frameLimit - framesRun)
            throw ScriptError("the script would run past its limit of " + std::to_string(frameLimit) +
                              " frames");
        framesRun += n;
    }
    engine.RunFrames(n, frameTime);
}

void ScriptContext::Fail(const std::string& what) {
    failures.push_back("line " + std::to_string(line) + ": " + what);
    out << "FAILED line " << line << ": " << what << "\n";
}

void ScriptCommands::Register(std::string word, Handler handler) {
    // Registering a word again replaces its handler.
    Commands().commands[std::move(word)] = std::move(handler);
}
void ScriptCommands::RegisterExpect(std::string word, Handler handler) {
    Commands().expects[std::move(word)] = std::move(handler);
}

const ScriptCommands::Handler* ScriptCommands::Find(std::string_view word) {
    auto& c = Commands().commands;
    auto it = c.find(word);
    // The pointer leads into the map, so it stays valid as long as the entry does.
    return it == c.end() ? nullptr : &it->second;
}

const ScriptCommands::Handler* ScriptCommands::FindExpect(std::string_view word) {
    auto& c = Commands().expects;
    auto it = c.find(word);
    return it == c.end() ? nullptr : &it->second;
}

std::vector<std::string> SplitScriptLine(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inQuotes = false, hasWord = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes) {
            // Inside quotes a backslash escapes only a quote or another backslash; before anything
            // else it is kept as it stands.
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[++i];
            } else if (c == '"') {
                inQuotes = false;
            } else {
                word += c;
            }
            continue;
        }
        if (c == '#') break;
        if (c == '"') {
            inQuotes = true;
            // Set by the quote itself, so "" yields an empty word instead of none.
            hasWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (hasWord) words.push_back(std::move(word));
            word.clear();
            hasWord = false;
        } else {
            word += c;
            hasWord = true;
        }
    }
    if (inQuotes) throw ScriptError("a quoted text is not closed");
    if (hasWord) words.push_back(std::move(word));
    return words;
}

}  // namespace dg
