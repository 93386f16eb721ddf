/*
 * Delivers a named message with an optional argument to the components of one object or of a whole
 * active subtree, and counts the answers. For each component the receiver interface is tried
 * first; if it does not answer, a registered operation with that name and a fitting parameter is
 * looked up through the type's base chain. Receivers may change the scene while a message travels,
 * which is why components are gathered beforehand and children are walked by index.
 */
#include "engine/ui/Broadcast.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace dg {
namespace {

// The argument as an operation argument, when it is one of their kinds.
bool ToValue(const MessageArg& arg, Value& out, ValueKind& kind) {
    if (std::holds_alternative<std::monostate>(arg)) {
        kind = ValueKind::None;
        return true;
    }
    if (auto* b = std::get_if<bool>(&arg)) {
        out = *b;
        kind = ValueKind::Bool;
    } else if (auto* i = std::get_if<int>(&arg)) {
        out = *i;
        kind = ValueKind::Int;
    } else if (auto* f = std::get_if<float>(&arg)) {
        out = *f;
        kind = ValueKind::Float;
    } else if (auto* s = std::get_if<std::string>(&arg)) {
        out = *s;
        kind = ValueKind::String;
    } else if (auto* o = std::get_if<GameObject*>(&arg)) {
        out = *o;
        kind = ValueKind::Object;
    } else {
        // Vectors and colours have no operation kind, so only an IMessageReceiver can answer them.
        return false;
    }
    return true;
}

// Searches from the component's own type towards its bases. A same-named operation whose
// parameters do not fit is passed over and the search goes on. An int also fits a float parameter,
// but a float does not fit an int, and an argument is never dropped to match an operation without
// parameters.
const OperationInfo* FindOperation(const TypeInfo& type, std::string_view name, ValueKind kind) {
    for (const TypeInfo* t = &type; t; t = t->base) {
        const OperationInfo* op = t->FindOperation(name);
        if (!op) continue;
        if (kind == ValueKind::None
                ? op->params.empty()
                : op->params.size() == 1 && (op->params[0] == kind ||
                                             (op->params[0] == ValueKind::Float && kind == ValueKind::Int)))
            return op;
    }
    return nullptr;
}

int SendTo(GameObject& o, std::string_view message, const MessageArg& arg) {
    Value value;
    ValueKind kind = ValueKind::None;
    const bool plain = ToValue(arg, value, kind);
    // Gathered first: a receiver may add components.
    constexpr size_t kMax = 32;
    std::array<Component*, kMax> targets{};
    size_t n = 0;
    // Takes the first 32 active and enabled components; further ones do not get the message.
    for (const auto& c : o.components())
        if (n < kMax && c->isActiveAndEnabled()) targets[n++] = c.get();
    int answered = 0;
    Engine& engine = Engine::Current();
    // Engine::Call is given a C string, and a string_view need not end in a null, hence the copy.
    const std::string name(message);
    for (size_t i = 0; i < n; ++i) {
        Component* c = targets[i];
        // An earlier receiver may have started destroying this component since the list was
        // gathered.
        if (c->IsBeingDestroyed()) continue;
        if (auto* r = dynamic_cast<IMessageReceiver*>(c)) {
            // Stays false if OnMessage throws, so the named operation is still tried afterwards.
            bool done = false;
            engine.Call(c, name.c_str(), [&] { done = r->OnMessage(message, arg); });
            if (done) {
                ++answered;
                continue;
            }
        }
        if (!plain) continue;
        const OperationInfo* op = FindOperation(c->Type(), message, kind);
        if (!op) continue;
        // A fresh copy for each component: converting 3 to 3.0 for one must leave the int for the
        // next.
        Value v = value;
        if (op->params.size() == 1 && op->params[0] == ValueKind::Float && kind == ValueKind::Int)
            v = static_cast<float>(std::get<int>(value));
        engine.Call(c, name.c_str(), [&] {
            if (kind == ValueKind::None)
                op->invoke(c, {});
            else
                op->invoke(c, std::span<const Value>(&v, 1));
        });
        // Counts the call as made, whatever the operation did.
        ++answered;
    }
    return answered;
}

int Walk(GameObject& o, std::string_view message, const MessageArg& arg) {
    // An inactive object ends the walk for its whole subtree.
    if (!o.activeInHierarchy() || o.IsBeingDestroyed()) return 0;
    int answered = SendTo(o, message, arg);
    // By index: a receiver may add children.
    for (size_t i = 0; i < o.transform().children().size(); ++i)
        answered += Walk(o.transform().children()[i]->gameObject(), message, arg);
    return answered;
}

}  // namespace

int BroadcastMessage(GameObject& root, std::string_view message, const MessageArg& arg) {
    return Walk(root, message, arg);
}

int SendMessage(GameObject& object, std::string_view message, const MessageArg& arg) {
    if (!object.activeInHierarchy()) return 0;
    return SendTo(object, message, arg);
}

}  // namespace dg
