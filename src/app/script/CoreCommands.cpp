/*
 * Implements the basic script commands, which load scenes, let frames pass, call operations, set
 * fields, read and write preferences, and check results. Members are reached by name: SplitMember
 * finds the type, TargetFor picks a live component (or null for static members), and the
 * registry's entry does the work. Values travel as JSON, so one Compare serves both fields and
 * preferences. A malformed command throws ScriptError, while an expectation that does not hold is
 * reported through ctx.Fail. RegisterCoreCommands must run before a script can use these words.
 */
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "app/script/AdsCommands.h"
#include "app/script/DriveCommands.h"
#include "app/script/RenderCommands.h"
#include "app/script/ScriptCommands.h"
#include "app/script/ScriptRunner.h"
#include "app/script/UiCommands.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/prefs/Prefs.h"

namespace dg {
namespace {

using Args = ScriptCommands::Args;

constexpr float kMaxScriptSeconds = 1e6f;

// Checks the minimum only; surplus words are left to the command.
void NeedArgs(const Args& a, size_t min, const char* usage) {
    if (a.size() < min) throw ScriptError(std::string("usage: ") + usage);
}

// The whole word must be a number: "1.5" passes, "1.5s" and an empty word do not.
float ParseFloat(const std::string& s) {
    float v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) throw ScriptError("'" + s + "' is not a number");
    return v;
}

int ParseInt(const std::string& s) {
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        throw ScriptError("'" + s + "' is not a whole number");
    return v;
}

// "TYPE.MEMBER" -> the type and the member name.
std::pair<const TypeInfo*, std::string> SplitMember(const std::string& s) {
    // Splits at the last dot, so the type name may itself contain dots: "A.B.C" gives type "A.B"
    // and member "C". A dot at either end is refused.
    const size_t dot = s.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size())
        throw ScriptError("expected TYPE.NAME, got \"" + s + "\"");
    const std::string typeName = s.substr(0, dot);
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) throw ScriptError("unknown type \"" + typeName + "\"");
    return {type, s.substr(dot + 1)};
}

// The first live component of a type: active ones first, in scene order.
Component* FirstLive(const TypeInfo& type) {
    // Remembers the first inactive match while the search goes on for an active one. An active
    // component in the persistent scene therefore wins over an inactive one in the active scene;
    // null means no match at all.
    Component* inactive = nullptr;
    Engine& e = Engine::Current();
    for (Scene* s : {&e.activeScene(), &e.persistentScene()}) {
        for (const auto& o : s->objects()) {
            if (o->IsBeingDestroyed()) continue;
            for (const auto& c : o->components()) {
                // Matches by registered type or, where the type supplies one, by its isInstance
                // test; the pointer is checked because it may be unset.
                if (c->IsBeingDestroyed() ||
                    !(c->Type().IsA(type) || (type.isInstance && type.isInstance(*c))))
                    continue;
                if (c->isActiveAndEnabled()) return c.get();
                if (!inactive) inactive = c.get();
            }
        }
    }
    return inactive;
}

// Null is the valid target of a static member; an instance member without a live component is an
// error, so the callers never pass null for one.
void* TargetFor(const TypeInfo& type, bool isStatic) {
    if (type.isStatic || isStatic) return nullptr;
    Component* c = FirstLive(type);
    if (!c) throw ScriptError("no live " + type.name + " in the scene");
    return c;
}

// Lets scripts write plain words without quotes: 3 becomes a number, true a boolean, [1,2] an
// array, and Freeroam, which is not JSON, a text.
nlohmann::json ParseLiteral(const std::string& text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        return nlohmann::json(text);
    }
}

// Texts come out without the quotes dump() would add.
std::string Show(const nlohmann::json& j) {
    return j.is_string() ? j.get<std::string>() : j.dump();
}

bool Compare(const nlohmann::json& actual, const std::string& op, const nlohmann::json& expected) {
    // Whole numbers and fractions meet as doubles, so 1 == 1.0 holds. With ~= the tolerance is
    // 0.001: 1.0005 matches 1, 1.002 does not.
    if (actual.is_number() && expected.is_number()) {
        const double a = actual.get<double>(), b = expected.get<double>();
        if (op == "==") return a == b;
        if (op == "!=") return a != b;
        if (op == "<") return a < b;
        if (op == "<=") return a <= b;
        if (op == ">") return a > b;
        if (op == ">=") return a >= b;
        if (op == "~=") return std::fabs(a - b) <= 1e-3;
        throw ScriptError("unknown comparison \"" + op + "\"");
    }
    // Compares element by element and recurses, so nested arrays get the tolerance too. Arrays of
    // different lengths fall through to the comparison below, which finds them different.
    if (op == "~=" && actual.is_array() && expected.is_array() && actual.size() == expected.size()) {
        for (size_t i = 0; i < actual.size(); ++i)
            if (!Compare(actual[i], "~=", expected[i])) return false;
        return true;
    }
    // Texts and the rest compare as they are written.
    const bool same = actual == expected || Show(actual) == Show(expected);
    // Because the shown forms count as well, the text "3" equals the number 3. For values that are
    // not both numbers, ~= means the same as ==.
    if (op == "==" || op == "~=") return same;
    if (op == "!=") return !same;
    throw ScriptError("\"" + op + "\" compares numbers only");
}

nlohmann::json ReadPref(const std::string& kind, const std::string& key) {
    if (kind == "int") return Prefs::GetInt(key);
    if (kind == "float") return Prefs::GetFloat(key);
    if (kind == "string") return Prefs::GetString(key);
    if (kind == "color") {
        const Color c = Prefs::GetColor(key);
        return nlohmann::json::array({c.r, c.g, c.b, c.a});
    }
    throw ScriptError("unknown preference kind \"" + kind + "\" (int, float, string or color)");
}

// Reads the value words starting at index from. For "expect pref color KEY == 1 0 0 1" the list
// begins at the kind, so from is 3 and seven words are needed. An unknown kind comes back as plain
// text; the callers refuse it themselves.
nlohmann::json ExpectedPref(const std::string& kind, const Args& a, size_t from) {
    if (kind == "color") {
        if (a.size() < from + 4) throw ScriptError("a colour is four numbers");
        return nlohmann::json::array(
            {ParseFloat(a[from]), ParseFloat(a[from + 1]), ParseFloat(a[from + 2]), ParseFloat(a[from + 3])});
    }
    if (a.size() < from + 1) throw ScriptError("a value is missing");
    if (kind == "int") return ParseInt(a[from]);
    if (kind == "float") return ParseFloat(a[from]);
    return a[from];
}

void SceneCommand(ScriptContext& ctx, const Args& a) {
    NeedArgs(a, 1, "scene NAME");
    // Only history entries added after this point count, so loading the scene that is already open
    // still waits for the new load.
    const size_t before = SceneManager::History().size();
    SceneManager::LoadScene(a[0]);
    // Gives up after 600 frames, so a scene that never arrives fails the script instead of hanging
    // it.
    for (int i = 0; i < 600; ++i) {
        ctx.Frames(1);
        const auto& history = SceneManager::History();
        for (size_t h = before; h < history.size(); ++h) {
            if (history[h] == a[0]) {
                ctx.Frames(1);  // its first frame runs the Start calls
                return;
            }
        }
    }
    throw ScriptError("the scene \"" + a[0] + "\" did not load");
}

void CallCommand(ScriptContext& ctx, const Args& a) {
    NeedArgs(a, 1, "call TYPE.OPERATION [ARG...]");
    auto [type, name] = SplitMember(a[0]);
    const OperationInfo* op = type->FindOperation(name);
    if (!op) throw ScriptError(type->name + " has no operation \"" + name + "\"");
    // The count must match exactly; NeedArgs has ensured at least one word, so the subtraction
    // cannot wrap.
    if (a.size() - 1 != op->params.size())
        throw ScriptError(name + " takes " + std::to_string(op->params.size()) + " argument(s)");
    std::vector<Value> args;
    for (size_t i = 0; i < op->params.size(); ++i)
        args.push_back(ParseValue(a[i + 1], op->params[i]));
    // The target is looked up at the time of the call, so it is whichever component FirstLive
    // finds in that frame.
    const Value result = op->invoke(TargetFor(*type, op->isStatic), args);
    if (op->result != ValueKind::None) ctx.out << a[0] << " = " << ValueToString(result) << "\n";
}

void SetCommand(ScriptContext&, const Args& a) {
    NeedArgs(a, 2, "set TYPE.FIELD VALUE");
    auto [type, name] = SplitMember(a[0]);
    const FieldInfo* field = type->FindField(name);
    if (!field) throw ScriptError(type->name + " has no field \"" + name + "\"");
    FieldReadContext fctx{"script"};
    // The field's read takes JSON in, and its write, used by ReadField, gives JSON out: both are
    // named from the field's side. Only the second word is used, so a text with spaces must arrive
    // as one argument.
    field->read(TargetFor(*type, field->isStatic), ParseLiteral(a[1]), fctx);
}

nlohmann::json ReadField(const std::string& member) {
    auto [type, name] = SplitMember(member);
    const FieldInfo* field = type->FindField(name);
    if (!field) throw ScriptError(type->name + " has no field \"" + name + "\"");
    return field->write(TargetFor(*type, field->isStatic));
}

void ExpectCommand(ScriptContext& ctx, const Args& a) {
    NeedArgs(a, 1, "expect ...");
    // Registered words such as pref and scene are tried before TYPE.FIELD, and their handlers get
    // the list without that first word.
    if (const auto* sub = ScriptCommands::FindExpect(a[0])) {
        (*sub)(ctx, Args(a.begin() + 1, a.end()));
        return;
    }
    NeedArgs(a, 3, "expect TYPE.FIELD OP VALUE");
    const nlohmann::json actual = ReadField(a[0]);
    // A fraction is read as a double here, so 0.1 does not equal a float 0.1 widened to double; ~=
    // bridges the gap.
    const nlohmann::json expected = ParseLiteral(a[2]);
    if (!Compare(actual, a[1], expected))
        ctx.Fail(a[0] + " is " + Show(actual) + ", expected " + a[1] + " " + Show(expected));
}

void ExpectPref(ScriptContext& ctx, const Args& a) {
    NeedArgs(a, 4, "expect pref int|float|string|color KEY OP VALUE...");
    // Reading first also rejects an unknown kind before ExpectedPref is asked about it.
    const nlohmann::json actual = ReadPref(a[0], a[1]);
    const nlohmann::json expected = ExpectedPref(a[0], a, 3);
    if (!Compare(actual, a[2], expected))
        ctx.Fail("pref " + a[1] + " is " + Show(actual) + ", expected " + a[2] + " " + Show(expected));
}

void ExpectScene(ScriptContext& ctx, const Args& a) {
    NeedArgs(a, 1, "expect scene NAME");
    if (SceneManager::ActiveSceneName() != a[0])
        ctx.Fail("the scene is \"" + SceneManager::ActiveSceneName() + "\", expected \"" + a[0] + "\"");
}

void PrefCommand(ScriptContext&, const Args& a) {
    NeedArgs(a, 3, "pref set int|float|string|color KEY VALUE...");
    if (a[0] != "set") throw ScriptError("usage: pref set int|float|string|color KEY VALUE...");
    const std::string& kind = a[1];
    const std::string& key = a[2];
    // Parsed before anything is stored, so a bad number leaves the preference as it was. The JSON
    // type then fits the get<> of the matching branch below.
    const nlohmann::json v = ExpectedPref(kind, a, 3);
    if (kind == "int") {
        Prefs::SetInt(key, v.get<int>());
    } else if (kind == "float") {
        Prefs::SetFloat(key, v.get<float>());
    } else if (kind == "string") {
        Prefs::SetString(key, v.get<std::string>());
    } else if (kind == "color") {
        Prefs::SetColor(key,
                        Color(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()));
    } else {
        throw ScriptError("unknown preference kind \"" + kind + "\"");
    }
}

void PrintCommand(ScriptContext& ctx, const Args& a) {
    if (a.size() >= 3 && a[0] == "pref") {
        ctx.out << a[2] << " = " << Show(ReadPref(a[1], a[2])) << "\n";
        return;
    }
    // A single dotted word may be a field or just text. "Done." is refused by SplitMember and so
    // printed as it stands; ReadField finishes before any output, so nothing is printed twice.
    if (a.size() == 1 && a[0].find('.') != std::string::npos && a[0].find(' ') == std::string::npos) {
        try {
            const nlohmann::json v = ReadField(a[0]);
            ctx.out << a[0] << " = " << Show(v) << "\n";
            return;
        } catch (const ScriptError&) {
            // Not a field: printed as text below.
        }
    }
    // Joins the words with single spaces, whatever spacing the script line had.
    std::string text;
    for (const auto& w : a)
        text += (text.empty() ? "" : " ") + w;
    ctx.out << text << "\n";
}

}  // namespace

void ScriptRunner::RegisterCoreCommands() {
    // The scene command is registered first and marks the job as done, so a second call returns at
    // once.
    if (ScriptCommands::Find("scene")) return;
    ScriptCommands::Register("scene", SceneCommand);
    ScriptCommands::Register("frames", [](ScriptContext& ctx, const Args& a) {
        NeedArgs(a, 1, "frames N");
        const int n = ParseInt(a[0]);
        if (n < 0) throw ScriptError("a number of frames cannot be negative");
        ctx.Frames(n);
    });
    ScriptCommands::Register("seconds", [](ScriptContext& ctx, const Args& a) {
        NeedArgs(a, 1, "seconds S");
        const float s = ParseFloat(a[0]);
        // The negated test also refuses NaN, which ParseFloat lets through.
        if (!(s >= 0.0f)) throw ScriptError("a time cannot be negative");
        // Beyond this the frame count leaves int, and no script means to wait that long.
        if (s > kMaxScriptSeconds)
            throw ScriptError("a time must be at most " +
                              std::to_string(static_cast<int>(kMaxScriptSeconds)) + " seconds");
        // Rounds up so that at least the time asked for passes. The small subtraction absorbs
        // float error: with a frame of 1/60 s, 0.5 s stays at 30 frames even if the quotient lands
        // just above 30, while 0.51 s (30.6) gives 31. Zero seconds gives no frames.
        ctx.Frames(static_cast<int>(std::ceil(s / ctx.frameTime - 1e-4f)));
    });
    ScriptCommands::Register("call", CallCommand);
    ScriptCommands::Register("set", SetCommand);
    ScriptCommands::Register("expect", ExpectCommand);
    // Registered apart from the commands, so pref and scene can each be both a command and an
    // expectation.
    ScriptCommands::RegisterExpect("pref", ExpectPref);
    ScriptCommands::RegisterExpect("scene", ExpectScene);
    ScriptCommands::Register("pref", PrefCommand);
    ScriptCommands::Register("print", PrintCommand);
    RegisterUiCommands();
    RegisterRenderCommands();
    RegisterAdsCommands();
    RegisterDriveCommands();
}

}  // namespace dg
