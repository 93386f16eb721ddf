/*
 * Turns C++ members, variables and functions into named entries of a type's registry record,
 * hiding their types behind std::function. A builder fetches or creates the record, and each
 * chained call appends one entry to it. Fields convert between JSON and the member through
 * FieldTraits, while operations convert a span of Values to typed arguments, make the call and
 * wrap its result. Before anything is added, its name is compared with those of the type and its
 * bases, so Base has to come before the fields and operations for inherited names to be seen.
 */
#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/ContentError.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/TypeRegistry.h"

namespace dg {

namespace reflect_detail {

// Declared without a body, so an operation whose argument or result type has no specialization
// below fails to compile.
template <class T>
struct ArgTraits;

// Serves only as a result kind: without From and To, void can't be converted as an argument.
template <>
struct ArgTraits<void> {
    static constexpr ValueKind kKind = ValueKind::None;
};
template <>
struct ArgTraits<bool> {
    static constexpr ValueKind kKind = ValueKind::Bool;
    static bool From(const Value& v) {
        if (auto* b = std::get_if<bool>(&v)) return *b;
        // Whole numbers count as truth values, so 0 gives false and 2 gives true; a float or a
        // text is refused.
        if (auto* i = std::get_if<int>(&v)) return *i != 0;
        throw ContentError("expected true or false");
    }
    static Value To(bool b) { return b; }
};
template <>
struct ArgTraits<int> {
    static constexpr ValueKind kKind = ValueKind::Int;
    static int From(const Value& v) {
        // No conversion takes place: a float is refused even when it holds a whole value such as
        // 3.0, and so is a bool.
        if (auto* i = std::get_if<int>(&v)) return *i;
        throw ContentError("expected a whole number");
    }
    static Value To(int i) { return i; }
};
template <>
struct ArgTraits<float> {
    static constexpr ValueKind kKind = ValueKind::Float;
    static float From(const Value& v) {
        if (auto* f = std::get_if<float>(&v)) return *f;
        // A whole number is widened, so a script may pass 3 where 3.0 is meant.
        if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
        throw ContentError("expected a number");
    }
    static Value To(float f) { return f; }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ValueKind kKind = ValueKind::String;
    static std::string From(const Value& v) {
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        throw ContentError("expected a text");
    }
    static Value To(std::string s) { return s; }
};
template <>
struct ArgTraits<GameObject*> {
    static constexpr ValueKind kKind = ValueKind::Object;
    static GameObject* From(const Value& v) {
        if (auto* o = std::get_if<GameObject*>(&v)) return *o;
        // An empty Value means no object, so an operation taking an object must be ready for null.
        if (std::holds_alternative<std::monostate>(v)) return nullptr;
        throw ContentError("expected an object");
    }
    static Value To(GameObject* o) { return o; }
};

template <class T>
using Bare = std::remove_cvref_t<T>;

// What a name is registered for: the bytes of the member or function pointer and the value's type (a base's
// member named again through a derived type is the same member). Registering the same name again for the
// same target (registration code run twice) is harmless; for another target it is an error.
template <class P>
std::string IdentityOf(const std::type_info& valueType, P pointer) {
    // The raw pointer bytes make this string fit for equality tests within one run only; it is
    // neither printable nor stable enough to store.
    std::string id = valueType.name();
    id.push_back(':');
    id.append(reinterpret_cast<const char*>(&pointer), sizeof pointer);
    return id;
}

// Whether the name is new on the type. Throws when the type or one of its bases already has the name for
// another target.
template <class Info>
bool IsNewName(const TypeInfo& type, const Info* existing, const std::string& name,
               const std::string& identity, const char* what) {
    if (!existing) return true;
    // The same target again returns false, which tells the caller to leave the existing entry as
    // it is.
    if (existing->identity == identity) return false;
    throw std::logic_error("the " + std::string(what) + " name \"" + name + "\" is registered twice on " +
                           type.name);
}

// Splits off void at compile time, since a void call yields nothing to hand to To. A reference
// result is copied into the Value, which then doesn't depend on the object it came from.
template <class R, class Call>
Value InvokeAndWrap(Call&& call) {
    if constexpr (std::is_void_v<R>) {
        call();
        return std::monostate{};
    } else {
        return ArgTraits<Bare<R>>::To(call());
    }
}

template <class... Args, size_t... I>
std::tuple<Bare<Args>...> ConvertArgs(std::span<const Value> args, std::index_sequence<I...>) {
    // Checked before the conversion, because args[I] on a shorter span would read past its end.
    if (args.size() != sizeof...(Args))
        throw ContentError("expected " + std::to_string(sizeof...(Args)) + " argument(s), got " +
                           std::to_string(args.size()));
    // Braces fix the evaluation order from left to right, so with several unsuitable arguments the
    // error concerns the first. The tuple holds plain values even for reference parameters: const
    // std::string& is stored as std::string.
    return std::tuple<Bare<Args>...>{ArgTraits<Bare<Args>>::From(args[I])...};
}

template <class... Args>
std::vector<ValueKind> Kinds() {
    return {ArgTraits<Bare<Args>>::kKind...};
}

}  // namespace reflect_detail

// Registers a component type: its name, execution order, fields and named operations.
template <class T>
class TypeBuilder {
  public:
    // The record is found by C++ type first, so a second builder for T continues the same record
    // and its name argument has no effect.
    explicit TypeBuilder(std::string_view name) : info_(TypeRegistry::GetOrAdd(name, typeid(T))) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info_.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        // The cast also accepts classes derived from T, whether or not they are registered or have
        // named their base.
        info_.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    }

    // If B has no record yet, a bare one is created under its short C++ name. A later builder for
    // B fills in that record and keeps that name, so register B first when its chosen name
    // differs.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = &TypeRegistry::OfComponent(typeid(B));
        return *this;
    }

    TypeBuilder& Order(int executionOrder) {
        info_.executionOrder = executionOrder;
        return *this;
    }

    // The accessors take a void pointer that must have been made from a Component pointer. They
    // cast back to Component before going down to T, because the two addresses can differ under
    // multiple inheritance.
    template <class M>
    TypeBuilder& Field(std::string name, M T::*member) {
        std::string identity = reflect_detail::IdentityOf(typeid(M), member);
        // The check needs the name and identity intact, so both are moved from only afterwards.
        if (!reflect_detail::IsNewName(info_, info_.FindField(name), name, identity, "field")) return *this;
        FieldInfo f;
        f.name = std::move(name);
        f.identity = std::move(identity);
        f.typeName = FieldTraits<M>::kName;
        f.read = [member](void* target, const nlohmann::json& j, FieldReadContext& ctx) {
            FieldTraits<M>::Read(j, static_cast<T*>(static_cast<Component*>(target))->*member, ctx);
        };
        f.write = [member](const void* target) {
            return FieldTraits<M>::Write(
                static_cast<const T*>(static_cast<const Component*>(target))->*member);
        };
        // Fields that refer to objects, or can't be assigned, keep both functions empty, so
        // callers must test them before use.
        if constexpr (!RefersToObjects<M>::value && std::is_copy_assignable_v<M>) {
            f.copy = [member](void* to, const void* from) {
                static_cast<T*>(static_cast<Component*>(to))->*member =
                    static_cast<const T*>(static_cast<const Component*>(from))->*member;
            };
            f.prepare = [member](void* scratch, const nlohmann::json& j, FieldReadContext& ctx) {
                M& slot = static_cast<T*>(static_cast<Component*>(scratch))->*member;
                FieldTraits<M>::Read(j, slot, ctx);
                // The setter owns a copy of the value, so the scratch instance can be reused or
                // destroyed. Reading 5 once lets the setter give 5 to many instances without
                // touching the JSON again.
                return std::function<void(void*)>([member, value = slot](void* target) {
                    static_cast<T*>(static_cast<Component*>(target))->*member = value;
                });
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A static field of the type, shared by every instance.
    template <class M>
    TypeBuilder& StaticField(std::string name, M* variable) {
        std::string identity = reflect_detail::IdentityOf(typeid(M), variable);
        if (!reflect_detail::IsNewName(info_, info_.FindField(name), name, identity, "field")) return *this;
        FieldInfo f;
        f.name = std::move(name);
        f.identity = std::move(identity);
        f.typeName = FieldTraits<M>::kName;
        f.isStatic = true;
        // The target is ignored and may be null. The variable's address is captured, so the
        // variable must live as long as the registry record.
        f.read = [variable](void*, const nlohmann::json& j, FieldReadContext& ctx) {
            FieldTraits<M>::Read(j, *variable, ctx);
        };
        f.write = [variable](const void*) { return FieldTraits<M>::Write(*variable); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Argument and result types are deduced from the method pointer, so an overloaded method has
    // to be cast to the wanted signature first.
    template <class R, class... Args>
    TypeBuilder& Operation(std::string name, R (T::*fn)(Args...)) {
        return Add(
            std::move(name), reflect_detail::IdentityOf(typeid(R), fn), reflect_detail::Kinds<Args...>(),
            reflect_detail::ArgTraits<reflect_detail::Bare<R>>::kKind,
            [fn](void* target, std::span<const Value> args) {
                // The converted arguments live in this local tuple until the call returns, which
                // keeps reference parameters valid during it.
                auto tuple = reflect_detail::ConvertArgs<Args...>(args, std::index_sequence_for<Args...>{});
                T* self = static_cast<T*>(static_cast<Component*>(target));
                return reflect_detail::InvokeAndWrap<R>(
                    [&] { return std::apply([&](auto&&... a) { return (self->*fn)(a...); }, tuple); });
            });
    }

    // A pointer to a const method is a distinct type that the overload above can't match.
    template <class R, class... Args>
    TypeBuilder& Operation(std::string name, R (T::*fn)(Args...) const) {
        return Add(
            std::move(name), reflect_detail::IdentityOf(typeid(R), fn), reflect_detail::Kinds<Args...>(),
            reflect_detail::ArgTraits<reflect_detail::Bare<R>>::kKind,
            [fn](void* target, std::span<const Value> args) {
                auto tuple = reflect_detail::ConvertArgs<Args...>(args, std::index_sequence_for<Args...>{});
                const T* self = static_cast<const T*>(static_cast<Component*>(target));
                return reflect_detail::InvokeAndWrap<R>(
                    [&] { return std::apply([&](auto&&... a) { return (self->*fn)(a...); }, tuple); });
            });
    }

    const TypeInfo& info() const { return info_; }

  private:
    TypeBuilder& Add(std::string name, std::string identity, std::vector<ValueKind> params, ValueKind result,
                     std::function<Value(void*, std::span<const Value>)> invoke) {
        // Only the name is looked up, not the parameters, so two overloads of a method need
        // different operation names.
        if (!reflect_detail::IsNewName(info_, info_.FindOperation(name), name, identity, "operation"))
            return *this;
        // The values are matched by position and must follow the order of OperationInfo's members;
        // false marks an operation that needs a target.
        info_.operations.push_back(
            {std::move(name), false, std::move(params), result, std::move(invoke), std::move(identity)});
        return *this;
    }

    // Refers to the registry's own record, so a builder can be a temporary and its entries remain.
    TypeInfo& info_;
};

// Registers a holder of static state (such as the game-wide state): its fields and operations.
template <class Holder>
class StaticTypeBuilder {
  public:
    explicit StaticTypeBuilder(std::string_view name) : info_(TypeRegistry::GetOrAdd(name, typeid(Holder))) {
        // No factory, instance test or base is set for a holder, so name lookups end at its own
        // entries.
        info_.isStatic = true;
    }

    template <class M>
    StaticTypeBuilder& Field(std::string name, M* variable) {
        std::string identity = reflect_detail::IdentityOf(typeid(M), variable);
        if (!reflect_detail::IsNewName(info_, info_.FindField(name), name, identity, "field")) return *this;
        FieldInfo f;
        f.name = std::move(name);
        f.identity = std::move(identity);
        f.typeName = FieldTraits<M>::kName;
        f.isStatic = true;
        f.read = [variable](void*, const nlohmann::json& j, FieldReadContext& ctx) {
            FieldTraits<M>::Read(j, *variable, ctx);
        };
        f.write = [variable](const void*) { return FieldTraits<M>::Write(*variable); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class R, class... Args>
    StaticTypeBuilder& Operation(std::string name, R (*fn)(Args...)) {
        std::string identity = reflect_detail::IdentityOf(typeid(R), fn);
        if (!reflect_detail::IsNewName(info_, info_.FindOperation(name), name, identity, "operation"))
            return *this;
        // Here true marks the operation as static: the invoker ignores its target and calls the
        // plain function directly.
        info_.operations.push_back(
            {std::move(name), true, reflect_detail::Kinds<Args...>(),
             reflect_detail::ArgTraits<reflect_detail::Bare<R>>::kKind,
             [fn](void*, std::span<const Value> args) {
                 auto tuple = reflect_detail::ConvertArgs<Args...>(args, std::index_sequence_for<Args...>{});
                 return reflect_detail::InvokeAndWrap<R>([&] { return std::apply(fn, tuple); });
             },
             std::move(identity)});
        return *this;
    }

  private:
    TypeInfo& info_;
};

}  // namespace dg
