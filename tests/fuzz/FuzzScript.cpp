// The script runner: any text runs, or stops at a line with a reason; a script never runs for longer
// than its frame budget here.
#include <sstream>

#include "FuzzSupport.h"
#include "app/script/ScriptRunner.h"
#include "engine/core/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dg::Engine& engine = dg::fuzz::SharedEngine();
    std::ostringstream out;
    const dg::ScriptResult r = dg::ScriptRunner::RunText(engine, dg::fuzz::Text(data, size), out, 240);
    if (r.ok != r.failures.empty()) dg::fuzz::Violated();
    return 0;
}
