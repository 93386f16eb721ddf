/*
 * Holds the process-wide table of type records and converts operation values to and from text.
 * Records are created on demand and indexed by both name and C++ type, and each lookup returns a
 * pointer into the same storage. Name searches on a record follow its base links, so a derived
 * type answers for inherited fields and operations too. Records are never removed here, so
 * pointers to them can be kept, including the base links themselves.
 */
#include "engine/core/TypeRegistry.h"

#include <cxxabi.h>
#include <charconv>
#include <cstdlib>
#include <deque>
#include <map>
#include <stdexcept>

#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"

namespace dg {
namespace {

struct Registry {
    std::deque<TypeInfo> types;  // stable addresses
    // The transparent comparator allows lookup by string_view without building a string.
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};

Registry& Types() {
    // Built on first use, so registration from another file's static initializers works whatever
    // their order.
    static Registry r;
    return r;
}

std::string Demangle(const char* name) {
    int status = 0;
    char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : name;
    // The demangler allocates its result with malloc, so it must be freed; freeing null after a
    // failure does nothing.
    std::free(d);
    const size_t colon = out.rfind("::");
    return colon == std::string::npos ? out : out.substr(colon + 2);
}

}  // namespace

std::string ValueToString(const Value& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            char buf[64];
            // Writes the shortest text that reads back as the same float, so 0.1f becomes "0.1",
            // regardless of locale.
            auto r = std::to_chars(buf, buf + sizeof buf, f);
            return std::string(buf, r.ptr);
        }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(GameObject* o) const { return o ? o->transform().HierarchyPath() : "null"; }
    };
    return std::visit(Visitor{}, v);
}

const char* ValueKindName(ValueKind k) {
    switch (k) {
        case ValueKind::None:
            return "nothing";
        case ValueKind::Bool:
            return "bool";
        case ValueKind::Int:
            return "int";
        case ValueKind::Float:
            return "float";
        case ValueKind::String:
            return "string";
        case ValueKind::Object:
            return "object";
    }
    return "?";
}

Value ParseValue(std::string_view text, ValueKind kind) {
    auto fail = [&] { return ContentError("'" + std::string(text) + "' is not a " + ValueKindName(kind)); };
    switch (kind) {
        case ValueKind::None:
            return std::monostate{};
        case ValueKind::Bool:
            if (text == "true" || text == "1") return true;
            if (text == "false" || text == "0") return false;
            throw fail();
        case ValueKind::Int: {
            int v = 0;
            auto r = std::from_chars(text.data(), text.data() + text.size(), v);
            // The number must fit the type and use up the whole text: "12px", "" and " 12" all
            // fail.
            if (r.ec != std::errc() || r.ptr != text.data() + text.size()) throw fail();
            return v;
        }
        case ValueKind::Float: {
            float v = 0;
            auto r = std::from_chars(text.data(), text.data() + text.size(), v);
            if (r.ec != std::errc() || r.ptr != text.data() + text.size()) throw fail();
            return v;
        }
        case ValueKind::String:
            return std::string(text);
        case ValueKind::Object: {
            GameObject* o = GameObject::Find(text);
            // The lookup runs first, so "null" means no object only when nothing is found under
            // that text.
            if (!o && text != "null") throw ContentError("no object named '" + std::string(text) + "'");
            return o;
        }
    }
    throw fail();
}

// Own fields come before inherited ones. The result points into a vector, so adding fields to that
// type can invalidate it.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operation) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& o : t->operations)
            if (o.name == operation) return &o;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& r = Types();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& r = Types();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

TypeInfo& TypeRegistry::GetOrAdd(std::string_view name, std::type_index type) {
    auto& r = Types();
    // The type is checked before the name: a known type gets its record back even under another
    // name, while a new type with a taken name throws.
    if (auto it = r.byType.find(type); it != r.byType.end()) return *it->second;
    if (r.byName.contains(name))
        throw std::logic_error("two types registered under the name " + std::string(name));
    // Adding at the end of a deque leaves references to earlier records valid, which both maps
    // rely on.
    TypeInfo& info = r.types.emplace_back();
    info.name = std::string(name);
    info.cppType = type;
    r.byName.emplace(info.name, &info);
    r.byType.emplace(type, &info);
    return info;
}

const TypeInfo& TypeRegistry::OfComponent(std::type_index type) {
    if (const TypeInfo* t = Find(type)) return *t;
    std::string name = Demangle(type.name());
    auto& r = Types();
    // An unregistered type whose short name clashes keeps its full name.
    if (r.byName.contains(name)) name = type.name();
    // If Transform is already taken, a second class with that short name is entered under its full
    // type name instead of throwing.
    return GetOrAdd(name, type);
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    // Follows the order in which the records were created.
    for (const auto& t : Types().types)
        out.push_back(&t);
    return out;
}

}  // namespace dg
