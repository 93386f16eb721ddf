#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace dg {

class GameObject;

// The argument of a message: nothing, a plain value, a point, a colour (or four floats) or an object.
using MessageArg =
    std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Vec4, Color, GameObject*>;

// A component that answers messages by name (for arguments that named operations cannot take).
class IMessageReceiver {
  public:
    virtual ~IMessageReceiver() = default;
    // True when the component answered the message.
    virtual bool OnMessage(std::string_view message, const MessageArg& arg) = 0;
};

// Sends a message to every enabled component of the object and of every active object under it.
// A component answers through IMessageReceiver, or through a registered operation of that name taking
// the argument (or nothing). No receiver is required; returns how many answered. Each call is isolated:
// a throwing receiver is logged and the others still get the message.
int BroadcastMessage(GameObject& root, std::string_view message, const MessageArg& arg = {});
// The same for the object's own components only.
int SendMessage(GameObject& object, std::string_view message, const MessageArg& arg = {});

}  // namespace dg
