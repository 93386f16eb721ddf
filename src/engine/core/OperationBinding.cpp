#include "engine/core/OperationBinding.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldTraits.h"

namespace dg {

bool OperationBinding::Invoke() const {
    if (!operation || !target) return false;
    Component* c = target->GetComponentByTypeName(type->name);
    if (!c) return false;
    std::vector<Value> args = arguments;
    for (size_t i = 0, o = 0; i < args.size(); ++i)
        if (std::holds_alternative<GameObject*>(args[i])) args[i] = objectArguments.at(o++).Get();
    operation->invoke(c, args);
    return true;
}

void InvokeAll(const std::vector<OperationBinding>& bindings) {
    for (const auto& b : bindings) {
        Component* owner = b.target ? b.target->GetComponentByTypeName(b.type ? b.type->name : "") : nullptr;
        Engine::Current().Call(owner, b.operation ? b.operation->name.c_str() : "binding",
                               [&] { b.Invoke(); });
    }
}

void FieldTraits<OperationBinding>::Read(const nlohmann::json& j, OperationBinding& out,
                                         FieldReadContext& ctx) {
    using field_detail::Fail;
    if (!j.is_object()) Fail("expected a binding {target, component, operation}, got " + j.dump());
    for (const auto& [key, value] : j.items())
        if (key != "target" && key != "component" && key != "operation" && key != "argument")
            Fail("unknown binding property \"" + key + "\"");
    const std::string path = j.value("target", std::string());
    if (!j.contains("component") || !j["component"].is_string()) Fail("a binding needs a \"component\"");
    if (!j.contains("operation") || !j["operation"].is_string()) Fail("a binding needs an \"operation\"");
    const std::string typeName = j["component"].get<std::string>();
    const std::string opName = j["operation"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || type->isStatic) Fail("unknown component type \"" + typeName + "\"");
    const OperationInfo* op = type->FindOperation(opName);
    if (!op) Fail("the component " + typeName + " has no operation \"" + opName + "\"");
    if (!ctx.objects || !ctx.objects->Exists(path)) Fail("no object at the path '" + path + "'");
    if (!ctx.objects->HasComponent(path, *type)) Fail("the object at '" + path + "' has no " + typeName);
    OperationBinding b;
    b.type = type;
    b.operation = op;
    const bool hasArg = j.contains("argument");
    if (op->params.size() > 1) Fail("the operation " + opName + " takes more than one argument");
    if (op->params.size() == 1 && !hasArg) Fail("the operation " + opName + " needs an \"argument\"");
    if (op->params.empty() && hasArg) Fail("the operation " + opName + " takes no argument");
    if (hasArg) {
        const auto& a = j["argument"];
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
                b.arguments.emplace_back(static_cast<GameObject*>(nullptr));
                b.objectArguments.push_back(v);
                break;
            }
            case ValueKind::None:
                break;
        }
    }
    b.target = ctx.checkOnly ? nullptr : ctx.objects->Resolve(path);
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
