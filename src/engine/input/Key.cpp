/*
 * Translates between Key values and their text names with one table indexed by the enum value.
 * Reading a name scans the table and then tries a few aliases, while writing a name gives the
 * table's spelling, so "Enter" comes back as "Return".
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>

namespace dg {
namespace {

// Must stay in the order of the Key enum. An entry left out shifts the later names and leaves an
// empty one at the end.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None",    "A",         "B",          "C",           "D",
    "E",       "F",         "G",          "H",           "I",
    "J",       "K",         "L",          "M",           "N",
    "O",       "P",         "Q",          "R",           "S",
    "T",       "U",         "V",          "W",           "X",
    "Y",       "Z",         "0",          "1",           "2",
    "3",       "4",         "5",          "6",           "7",
    "8",       "9",         "Up",         "Down",        "Left",
    "Right",   "Space",     "Return",     "Escape",      "Backspace",
    "Tab",     "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt",  "F1",         "F2",          "F3",
    "F4",      "F5",        "F6",         "F7",          "F8",
    "F9",      "F10",       "F11",        "F12",
};

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for negative values other than EOF, which a
    // plain char can hold.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    // Starts at 1, so the text "None" gives no key instead of Key::None.
    for (int i = 1; i < kKeyCount; ++i)
        if (SameText(kNames[static_cast<size_t>(i)], name)) return static_cast<Key>(i);
    if (SameText(name, "Enter")) return Key::Return;
    if (SameText(name, "Esc")) return Key::Escape;
    if (SameText(name, "UpArrow")) return Key::Up;
    if (SameText(name, "DownArrow")) return Key::Down;
    if (SameText(name, "LeftArrow")) return Key::Left;
    if (SameText(name, "RightArrow")) return Key::Right;
    // "Alpha7" becomes Alpha0 + 7, which relies on the ten digit keys being consecutive; "Alpha10"
    // fails the length test.
    if (name.size() == 6 && SameText(name.substr(0, 5), "Alpha") &&
        std::isdigit(static_cast<unsigned char>(name[5])))
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (name[5] - '0'));
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    const int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCount ? kNames[static_cast<size_t>(i)] : "None";
}

}  // namespace dg
