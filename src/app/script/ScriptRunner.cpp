/*
 * Feeds a script to the registered handlers line by line, sharing one ScriptContext so that the
 * line number, frame count and failures carry through the run. A failed expectation lets the next
 * line run, but an exception ends the script; both make the result not ok.
 */
#include "app/script/ScriptRunner.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "app/script/ScriptCommands.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"

namespace dg {

ScriptResult ScriptRunner::RunText(Engine& engine, const std::string& text, std::ostream& out,
                                   int frameLimit) {
    RegisterCoreCommands();
    ScriptContext ctx{engine, out};
    ctx.frameLimit = frameLimit;
    ScriptResult result;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Counted before parsing, so blank and comment lines keep the reported numbers in step
        // with the text.
        ++ctx.line;
        try {
            const auto words = SplitScriptLine(line);
            if (words.empty()) continue;
            const auto* handler = ScriptCommands::Find(words[0]);
            if (!handler) throw ScriptError("unknown command \"" + words[0] + "\"");
            (*handler)(ctx, ScriptCommands::Args(words.begin() + 1, words.end()));
        } catch (const std::exception& e) {
            // Catches every std::exception, so errors thrown by the engine are also reported with
            // their line.
            ctx.failures.push_back("line " + std::to_string(ctx.line) + ": " + e.what());
            out << "ERROR line " << ctx.line << ": " << e.what() << "\n";
            break;
        }
    }
    result.failures = ctx.failures;
    result.ok = result.failures.empty();
    return result;
}

ScriptResult ScriptRunner::RunFile(Engine& engine, const std::string& path, std::ostream& out) {
    std::ifstream in(path);
    if (!in) {
        out << "ERROR: cannot read the script " << path << "\n";
        return {false, {"cannot read the script " + path}};
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // Passes no frame limit, so a script from a file runs unbounded.
    return RunText(engine, ss.str(), out);
}

}  // namespace dg
