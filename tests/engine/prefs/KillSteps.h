#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/prefs/Prefs.h"

// The changes the kill test's writer makes, shared by the writer (which makes them) and the test (which
// knows from a step number what the profile must hold).
namespace dg::kill_steps {

enum class Kind { Int, Float, String, Transaction, NestedTransaction };

inline Kind KindOf(int step) {
    return static_cast<Kind>(step % 5);
}

// Lengths vary so that changes span one page or several.
inline std::string StringFor(int step) {
    const int length = (step < 0 ? -step : step) % 7 * 700;
    return std::to_string(step) + std::string(static_cast<std::size_t>(length), 'x');
}
inline float FloatFor(int step) {
    return static_cast<float>(step) + 0.5f;
}
inline Color ColorFor(int step) {
    const auto f = static_cast<float>(step);
    return {f, -f, f / 4, f * 2};
}

// Steps of both transaction kinds set "a", "b", "c" and "d" together.
inline void SetGroup(int step) {
    Prefs::SetInt("a", step);
    Prefs::SetFloat("b", FloatFor(step));
    Prefs::SetString("c", StringFor(step));
    Prefs::SetColor("d", ColorFor(step));
}

inline void Run(int step) {
    switch (KindOf(step)) {
        case Kind::Int:
            Prefs::SetInt("int", step);
            break;
        case Kind::Float:
            Prefs::SetFloat("float", FloatFor(step));
            break;
        case Kind::String:
            Prefs::SetString("string", StringFor(step));
            break;
        case Kind::Transaction: {
            Prefs::Transaction t;
            SetGroup(step);
            t.Commit();
            break;
        }
        case Kind::NestedTransaction: {
            Prefs::Transaction outer;
            Prefs::SetInt("a", step);
            {
                Prefs::Transaction dropped;
                SetGroup(-step);
            }
            {
                Prefs::Transaction inner;
                SetGroup(step);
                inner.Commit();
            }
            outer.Commit();
            break;
        }
    }
}

}  // namespace dg::kill_steps
