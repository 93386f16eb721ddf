#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Value.h"

namespace dg {

class Component;
class GameObject;
struct TypeInfo;

// How a file's references to objects of the same file are resolved while its fields are read.
class ObjectResolver {
  public:
    virtual ~ObjectResolver() = default;
    virtual bool Exists(std::string_view path) const = 0;
    virtual bool HasComponent(std::string_view path, const TypeInfo& type) const = 0;
    // Null while a file is only being checked.
    virtual GameObject* Resolve(std::string_view path) const = 0;
};

struct FieldReadContext {
    std::string file;
    const ObjectResolver* objects = nullptr;
    bool checkOnly = false;
};

struct FieldInfo {
    std::string name;
    std::string typeName;
    bool isStatic = false;  // shared by every instance: needs no target
    std::function<void(void* target, const nlohmann::json& value, FieldReadContext& ctx)> read;
    std::function<nlohmann::json(const void* target)> write;
    // Copies the value from one instance to another, for fields that refer to no scene object
    // (empty otherwise: such fields are copied through `write` and `read`).
    std::function<void(void* to, const void* from)> copy;
    // Reads a file's value into `scratch` (an instance of the type) and returns a setter that gives that
    // value to any instance, so a file read once is built many times without reading it again. Empty for
    // fields that refer to scene objects (those are read at each build, with their paths already resolved).
    std::function<std::function<void(void* target)>(void* scratch, const nlohmann::json& value,
                                                    FieldReadContext& ctx)>
        prepare;
    // What the name was registered for (the member or variable); a second registration of the name for
    // something else is an error.
    std::string identity;
};

struct OperationInfo {
    std::string name;
    bool isStatic = false;
    std::vector<ValueKind> params;
    ValueKind result = ValueKind::None;
    std::function<Value(void* target, std::span<const Value> args)> invoke;
    std::string identity;  // as for fields
};

// What the engine knows about a component type, or a holder of static state: its name, fields and
// named operations. Data files and the script runner reach code only through these names.
struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    bool isStatic = false;
    int executionOrder = 0;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* FindField(std::string_view field) const;
    const OperationInfo* FindOperation(std::string_view operation) const;
    bool IsA(const TypeInfo& other) const;
};

class TypeRegistry {
  public:
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    // The record of a C++ type; an unregistered component type gets a bare record named after it.
    static const TypeInfo& OfComponent(std::type_index type);
    static TypeInfo& GetOrAdd(std::string_view name, std::type_index type);
    static std::vector<const TypeInfo*> All();
};

// Parses a script or binding argument into the kind an operation expects.
Value ParseValue(std::string_view text, ValueKind kind);

}  // namespace dg
