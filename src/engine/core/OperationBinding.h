#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"

namespace dg {

// A call written in a data file: an operation of a component on an object of the same file
// ({"target": "Menu/Panel", "component": "MenuController", "operation": "OpenPause", "argument": 2}).
// The component type and the operation (and its argument kind) are checked when the file loads.
struct OperationBinding {
    Ref<GameObject> target;
    const TypeInfo* type = nullptr;
    const OperationInfo* operation = nullptr;
    std::vector<Value> arguments;  // objects are kept as Refs in `objectArguments`
    std::vector<Ref<GameObject>> objectArguments;

    // A binding made in code, checked as one read from a file is: the component type, the operation, the
    // target having that component, and the number and kinds of the arguments. Throws ContentError naming
    // what is wrong.
    static OperationBinding Make(GameObject* target, std::string_view component, std::string_view operation,
                                 std::vector<Value> arguments = {});

    bool valid() const { return operation != nullptr; }
    // Runs the operation on the target's component; false when the target or component is gone.
    bool Invoke() const;
};

// Runs every binding of a list, each isolated: one failing call is logged and the others still run.
void InvokeAll(const std::vector<OperationBinding>& bindings);

}  // namespace dg

#include "engine/core/FieldTraits.h"

namespace dg {

template <>
struct FieldTraits<OperationBinding> {
    static constexpr const char* kName = "binding";
    static constexpr bool kRefersToObjects = true;
    static void Read(const nlohmann::json& j, OperationBinding& out, FieldReadContext& ctx);
    static nlohmann::json Write(const OperationBinding& b);
};

}  // namespace dg
