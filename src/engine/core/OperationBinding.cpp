/*
 * Binds an operation of a component, by names, to a target object so that it can be called later.
 * Bindings come from code through Make or from a data file through FieldTraits::Read, and both
 * resolve the names to type and operation records up front. Invoke then searches the target for
 * the component at each call, so a target or component that has gone is noticed instead of being
 * used. Object arguments are kept apart from the other values, as references, and put back in
 * place just before the call.
 */
#include "engine/core/OperationBinding.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldTraits.h"

namespace dg {

namespace {

// The checks a binding gets wherever it is written: a known component type with the operation.
const OperationInfo& CheckedOperation(std::string_view typeName, std::string_view opName,
                                      const TypeInfo*& type) {
    using field_detail::Fail;
    type = TypeRegistry::Find(typeName);
    if (!type || type->isStatic) Fail("unknown component type \"" + std::string(typeName) + "\"");
    const OperationInfo* op = type->FindOperation(opName);
    if (!op)
        Fail("the component " + std::string(typeName) + " has no operation \"" + std::string(opName) + "\"");
    return *op;
}

// Whether a value given in code suits a parameter (a whole number suits a number, as in files).
bool Suits(const Value& v, ValueKind kind) {
    switch (kind) {
        case ValueKind::Bool:
            return std::holds_alternative<bool>(v);
        case ValueKind::Int:
            return std::holds_alternative<int>(v);
        case ValueKind::Float:
            return std::holds_alternative<float>(v) || std::holds_alternative<int>(v);
        case ValueKind::String:
            return std::holds_alternative<std::string>(v);
        case ValueKind::Object:
            return std::holds_alternative<GameObject*>(v);
        case ValueKind::None:
            return false;
    }
    return false;
}

// The target's component of the binding's type, found by its type record (no name is looked up).
Component* ComponentOf(const GameObject& target, const TypeInfo& type) {
    // Accepts a component of exactly this type or one that isInstance recognises, and returns the
    // first in attachment order.
    for (const auto& c : target.components())
        if (&c->Type() == &type || (type.isInstance && type.isInstance(*c))) return c.get();
    return nullptr;
}

}  // namespace

// Checks everything before the binding is filled in, and throws a ContentError on the first
// mismatch. The target must already have the component at this point.
OperationBinding OperationBinding::Make(GameObject* target, std::string_view component,
                                        std::string_view operation, std::vector<Value> arguments) {
    using field_detail::Fail;
    OperationBinding b;
    const OperationInfo& op = CheckedOperation(component, operation, b.type);
    if (!target) Fail("a binding of " + op.name + " needs a target object");
    if (!ComponentOf(*target, *b.type))
        Fail("the object '" + target->transform().HierarchyPath() + "' has no " + b.type->name);
    if (arguments.size() != op.params.size())
        Fail("the operation " + op.name + " takes " + std::to_string(op.params.size()) +
             " argument(s), given " + std::to_string(arguments.size()));
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (!Suits(arguments[i], op.params[i]))
            Fail("argument " + std::to_string(i + 1) + " of " + op.name + " must be a " +
                 ValueKindName(op.params[i]));
        // Suits lets a whole number through for a Float parameter; it is converted here so that
        // the operation receives the kind it declares: 2 becomes 2.0f.
        if (op.params[i] == ValueKind::Float && std::holds_alternative<int>(arguments[i]))
            arguments[i] = static_cast<float>(std::get<int>(arguments[i]));
        // The object goes to objectArguments and a null pointer keeps its place. Arguments (2.0f,
        // A, B) are stored as (2.0f, null, null) beside the list [A, B].
        if (auto* o = std::get_if<GameObject*>(&arguments[i])) {
            b.objectArguments.emplace_back(*o);
            arguments[i] = static_cast<GameObject*>(nullptr);
        }
    }
    b.target = target;
    b.operation = &op;
    b.arguments = std::move(arguments);
    return b;
}

// Returns false without calling anything when the binding is empty, the target is gone or it no
// longer has the component.
bool OperationBinding::Invoke() const {
    if (!operation || !target) return false;
    Component* c = ComponentOf(*target, *type);
    if (!c) return false;
    // Works on a copy, so the stored arguments keep their null places and the binding can be
    // invoked again.
    std::vector<Value> args = arguments;
    // o advances only at object places. For (2.0f, null, null) and [A, B], i = 1 takes A and i = 2
    // takes B, so both lists must keep the same order.
    for (size_t i = 0, o = 0; i < args.size(); ++i)
        if (std::holds_alternative<GameObject*>(args[i])) args[i] = objectArguments.at(o++).Get();
    operation->invoke(c, args);
    return true;
}

// Runs the bindings in order through the engine's Call, passing the component and the operation
// name along. An operation must not change this list, because it is walked in place.
void InvokeAll(const std::vector<OperationBinding>& bindings) {
    for (const auto& b : bindings) {
        Component* owner = b.target && b.type ? ComponentOf(*b.target, *b.type) : nullptr;
        Engine::Current().Call(owner, b.operation ? b.operation->name.c_str() : "binding",
                               [&] { b.Invoke(); });
    }
}

void FieldTraits<OperationBinding>::Read(const nlohmann::json& j, OperationBinding& out,
                                         FieldReadContext& ctx) {
    using field_detail::Fail;
    if (!j.is_object()) Fail("expected a binding {target, component, operation}, got " + j.dump());
    // Unknown keys are refused, so a misspelt property is reported instead of being silently
    // ignored.
    for (const auto& [key, value] : j.items())
        if (key != "target" && key != "component" && key != "operation" && key != "argument")
            Fail("unknown binding property \"" + key + "\"");
    const std::string path = j.value("target", std::string());
    if (!j.contains("component") || !j["component"].is_string()) Fail("a binding needs a \"component\"");
    if (!j.contains("operation") || !j["operation"].is_string()) Fail("a binding needs an \"operation\"");
    const std::string typeName = j["component"].get<std::string>();
    const std::string opName = j["operation"].get<std::string>();
    const TypeInfo* type = nullptr;
    const OperationInfo* op = &CheckedOperation(typeName, opName, type);
    if (!ctx.objects || !ctx.objects->Exists(path)) Fail("no object at the path '" + path + "'");
    if (!ctx.objects->HasComponent(path, *type)) Fail("the object at '" + path + "' has no " + typeName);
    OperationBinding b;
    b.type = type;
    b.operation = op;
    const bool hasArg = j.contains("argument");
    // The file format has a single "argument" property, so operations with more parameters can be
    // bound only in code, through Make.
    if (op->params.size() > 1) Fail("the operation " + opName + " takes more than one argument");
    if (op->params.size() == 1 && !hasArg) Fail("the operation " + opName + " needs an \"argument\"");
    if (op->params.empty() && hasArg) Fail("the operation " + opName + " takes no argument");
    if (hasArg) {
        const auto& a = j["argument"];
        // Each kind goes through the same FieldTraits as an ordinary field and so gets the same
        // checks; 5 is accepted for a Float and stored as 5.0f. Read either sets v or throws, so v
        // needs no starting value.
        switch (op->params[0]) {
            case ValueKind::Bool: {
                bool v;
                FieldTraits<bool>::Read(a, v, ctx);
                b.arguments.emplace_back(v);
                break;
            }
            case ValueKind::Int: {
                int v;
                FieldTraits<int>::Read(a, v, ctx);
                b.arguments.emplace_back(v);
                break;
            }
            case ValueKind::Float: {
                float v;
                FieldTraits<float>::Read(a, v, ctx);
                b.arguments.emplace_back(v);
                break;
            }
            case ValueKind::String: {
                std::string v;
                FieldTraits<std::string>::Read(a, v, ctx);
                b.arguments.emplace_back(v);
                break;
            }
            case ValueKind::Object: {
                Ref<GameObject> v;
                FieldTraits<Ref<GameObject>>::Read(a, v, ctx);
                // Keeps the layout Make uses: a null place in arguments and the reference in
                // objectArguments, so that Invoke can treat both sources alike.
                b.arguments.emplace_back(static_cast<GameObject*>(nullptr));
                b.objectArguments.push_back(v);
                break;
            }
            case ValueKind::None:
                break;
        }
    }
    // A check-only read has passed all the tests above and leaves the target null; Invoke on such
    // a binding returns false.
    b.target = ctx.checkOnly ? nullptr : ctx.objects->Resolve(path);
    // out is assigned only here, so a binding that fails to read leaves the former one untouched.
    out = std::move(b);
}

nlohmann::json FieldTraits<OperationBinding>::Write(const OperationBinding& b) {
    nlohmann::json j;
    j["target"] = b.target ? b.target->transform().HierarchyPath() : "";
    j["component"] = b.type ? b.type->name : "";
    j["operation"] = b.operation ? b.operation->name : "";
    if (!b.arguments.empty()) j["argument"] = ValueToString(b.arguments[0]);
    return j;
}

}  // namespace dg
