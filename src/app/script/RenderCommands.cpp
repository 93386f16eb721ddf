/*
 * Lets a script save a picture, set the quality level and set or test the hour of the sky. Each
 * handler checks its argument count, then converts and range-checks the value before touching the
 * engine, so a bad argument changes nothing. Misuse throws ScriptError, while an hour test that
 * does not hold is recorded through ctx.Fail and the script goes on.
 */
#include "app/script/RenderCommands.h"

#include <charconv>
#include <ostream>

#include "app/script/ScriptCommands.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/sky/SkyController.h"

namespace dg {
namespace {

// The whole word must parse: "1.5" gives 1.5, while "1.5x", an empty word or a value out of
// float's range throws.
float Number(const std::string& s) {
    float v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) throw ScriptError("'" + s + "' is not a number");
    return v;
}

SkyController& Sky() {
    SkyController* s = SkyController::current();
    if (!s) throw ScriptError("the scene has no sky controller");
    return *s;
}

}  // namespace

void RegisterRenderCommands() {
    ScriptCommands::Register("screenshot", [](ScriptContext& ctx, const ScriptCommands::Args& a) {
        if (a.size() != 1) throw ScriptError("usage: screenshot FILE");
        Renderer* r = Renderer::Current();
        // Having nothing to capture is no error, so the same script also runs without a window.
        if (!r || !r->canCapture()) {
            ctx.out << "screenshot " << a[0] << " skipped: no window\n";
            return;
        }
        if (!Renderer::SaveScreenshot(a[0])) throw ScriptError("could not save the picture " + a[0]);
        ctx.out << "screenshot " << a[0] << "\n";
    });
    ScriptCommands::Register("graphics", [](ScriptContext&, const ScriptCommands::Args& a) {
        if (a.size() != 1) throw ScriptError("usage: graphics 0|1|2");
        const float v = Number(a[0]);
        // Compared as floats before the cast, so 1.5 is refused instead of being cut to 1.
        if (v != 0.0f && v != 1.0f && v != 2.0f) throw ScriptError("the graphics level is 0, 1 or 2");
        QualitySettings::SetLevel(static_cast<int>(v));
    });
    ScriptCommands::Register("hour", [](ScriptContext&, const ScriptCommands::Args& a) {
        if (a.size() != 1) throw ScriptError("usage: hour H");
        const float h = Number(a[0]);
        // Written as a negated range so that NaN, which fails both comparisons, is refused too; 24
        // itself is out.
        if (!(h >= 0.0f && h < 24.0f)) throw ScriptError("the hour is within 0 ... 24");
        Sky().SetHour(h);
    });
    ScriptCommands::RegisterExpect("hour", [](ScriptContext& ctx, const ScriptCommands::Args& a) {
        if (a.size() != 1) throw ScriptError("usage: expect hour day|night|dawn|dusk");
        const SkyController& s = Sky();
        bool ok = false;
        if (a[0] == "day")
            ok = s.IsDay();
        else if (a[0] == "night")
            ok = s.IsNight();
        else if (a[0] == "dawn")
            ok = s.IsDawn();
        else if (a[0] == "dusk")
            ok = s.IsDusk();
        else
            throw ScriptError("usage: expect hour day|night|dawn|dusk");
        if (!ok) ctx.Fail("the sky at " + std::to_string(s.hour) + " is not " + a[0]);
    });
}

}  // namespace dg
