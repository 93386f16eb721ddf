#pragma once

#include <string>
#include <variant>

namespace dg {

class GameObject;

// An argument or result of a named operation (button bindings, broadcasts, the script runner).
using Value = std::variant<std::monostate, bool, int, float, std::string, GameObject*>;

enum class ValueKind { None, Bool, Int, Float, String, Object };

std::string ValueToString(const Value& v);
const char* ValueKindName(ValueKind k);

}  // namespace dg
