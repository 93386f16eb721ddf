/*
 * Drives the interface from a script by pressing widgets and keys, and checks what widgets show.
 * Handlers turn their words into values, look the widget up by name and hand it to UiScripting,
 * whose error text becomes a ScriptError. The expect form separates two outcomes: a question that
 * cannot be asked throws and stops the script, while a wrong answer goes to ctx.Fail and the
 * script continues.
 */
#include "app/script/UiCommands.h"

#include <charconv>
#include <string>

#include "app/script/ScriptCommands.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiScripting.h"

namespace dg {
namespace {

using Args = ScriptCommands::Args;

// Run first in a handler, since the a[i] reads after it are unchecked.
void Need(const Args& a, size_t n, const char* usage) {
    if (a.size() != n) throw ScriptError(std::string("usage: ") + usage);
}

// Accepts a word only if all of it is a number, so "12px" throws instead of passing as 12.
float Number(const std::string& s) {
    float v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) throw ScriptError("'" + s + "' is not a number");
    return v;
}

bool Truth(const std::string& s) {
    if (s == "true") return true;
    if (s == "false") return false;
    throw ScriptError("expected true or false, got '" + s + "'");
}

// Never returns null: a failed lookup throws with the reason that FindWidget gave.
GameObject* Widget(const std::string& name) {
    std::string error;
    GameObject* o = UiScripting::FindWidget(name, error);
    if (!o) throw ScriptError(error);
    return o;
}

// Shared path of the widget actions: the action gets the found widget and an error string, and
// returning false turns that string into a ScriptError.
template <class F>
void Act(const std::string& name, F&& action) {
    std::string error;
    if (!action(Widget(name), error)) throw ScriptError(error);
}

void KeyCommand(ScriptContext& ctx, const Args& a) {
    Need(a, 2, "key down|up|tap KEYNAME");
    // The name is resolved before the action word is looked at, so an unknown key is reported
    // first.
    const auto key = KeyFromName(a[1]);
    if (!key) throw ScriptError("unknown key \"" + a[1] + "\"");
    if (a[0] == "down") {
        Input::SetKey(*key, true);
    } else if (a[0] == "up") {
        Input::SetKey(*key, false);
    } else if (a[0] == "tap") {
        Input::SetKey(*key, true);
        // One frame runs while the key is down; without it the press and release would fall
        // between frames.
        ctx.Frames(1);
        Input::SetKey(*key, false);
    } else {
        throw ScriptError("usage: key down|up|tap KEYNAME");
    }
}

void ExpectWidget(ScriptContext& ctx, const Args& a) {
    // Three words is the least that either form needs; the exact count depends on the property and
    // is checked below.
    if (a.size() < 3)
        throw ScriptError(
            "usage: expect widget WIDGET active|enabled true|false, or WIDGET text OP \"TEXT\"");
    // A missing widget throws here, so even "active false" needs a widget that can be found.
    GameObject* o = Widget(a[0]);
    const std::string& what = a[1];
    if (what == "active" || what == "enabled") {
        Need(a, 3, "expect widget WIDGET active|enabled true|false");
        const bool want = Truth(a[2]);
        const bool is = what == "active" ? UiScripting::IsActive(o) : UiScripting::IsEnabled(o);
        if (is != want)
            ctx.Fail("widget " + a[0] + " is " + (is ? "" : "not ") + what + ", expected " + a[2]);
        return;
    }
    if (what != "text")
        throw ScriptError("expect widget: unknown property \"" + what + "\" (active, enabled, text)");
    Need(a, 4, "expect widget WIDGET text ==|!=|contains \"TEXT\"");
    std::string text;
    // No label is an error and not an empty text, so != cannot pass on a widget without one.
    if (!UiScripting::Text(o, text)) throw ScriptError("widget " + a[0] + " has no label");
    const std::string& op = a[2];
    const std::string& want = a[3];
    bool ok = false;
    if (op == "==")
        ok = text == want;
    else if (op == "!=")
        ok = text != want;
    else if (op == "contains")
        ok = text.find(want) != std::string::npos;
    else
        throw ScriptError("expect widget text: unknown comparison \"" + op + "\" (==, != or contains)");
    if (!ok) ctx.Fail("widget " + a[0] + " text is \"" + text + "\", expected " + op + " \"" + want + "\"");
}

}  // namespace

void RegisterUiCommands() {
    ScriptCommands::Register("tap", [](ScriptContext&, const Args& a) {
        Need(a, 1, "tap WIDGET");
        Act(a[0], [](GameObject* o, std::string& e) { return UiScripting::Tap(o, e); });
    });
    ScriptCommands::Register("press", [](ScriptContext&, const Args& a) {
        Need(a, 1, "press WIDGET");
        Act(a[0], [](GameObject* o, std::string& e) { return UiScripting::Press(o, e); });
    });
    ScriptCommands::Register("release", [](ScriptContext&, const Args& a) {
        Need(a, 1, "release WIDGET");
        Act(a[0], [](GameObject* o, std::string& e) { return UiScripting::Release(o, e); });
    });
    ScriptCommands::Register("drag", [](ScriptContext& ctx, const Args& a) {
        Need(a, 3, "drag WIDGET DX DY");
        // Both numbers are parsed before the widget is looked up, so a bad one stops the command
        // before anything moves.
        const Vec2 delta(Number(a[1]), Number(a[2]));
        Act(a[0], [&](GameObject* o, std::string& e) {
            // Drag alone among the widget actions also takes the engine and the frame time.
            return UiScripting::Drag(o, delta, ctx.engine, ctx.frameTime, e);
        });
    });
    ScriptCommands::Register("slider", [](ScriptContext&, const Args& a) {
        Need(a, 2, "slider WIDGET VALUE");
        const float v = Number(a[1]);
        Act(a[0], [v](GameObject* o, std::string& e) { return UiScripting::SetSlider(o, v, e); });
    });
    ScriptCommands::Register("key", KeyCommand);
    ScriptCommands::RegisterExpect("widget", ExpectWidget);
}

}  // namespace dg
