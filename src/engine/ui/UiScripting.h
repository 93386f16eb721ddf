#pragma once

#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace dg {

class Engine;
class GameObject;

// What the script runner does with widgets, as a player would: a tap goes down and up at the widget's
// centre through the event system (so a covered widget cannot be tapped and a disabled button ignores
// it). Each operation returns false and says why in `error` when it cannot be done.
class UiScripting {
  public:
    // A path from a root object ("Menu/Panel/Play"), or a name that exactly one object carries.
    static GameObject* FindWidget(std::string_view pathOrName, std::string& error);

    static bool Tap(GameObject* widget, std::string& error);
    static bool Press(GameObject* widget, std::string& error);
    static bool Release(GameObject* widget, std::string& error);
    // Presses, moves by `delta` virtual pixels over `frames` frames (stepping the engine), releases.
    static bool Drag(GameObject* widget, Vec2 delta, Engine& engine, float frameTime, std::string& error,
                     int frames = 6);
    // Presses the slider's track at the value and releases: its press handlers and bindings run.
    static bool SetSlider(GameObject* widget, float value, std::string& error);

    static bool IsActive(const GameObject* widget);
    // A button's enabled state; for other widgets, whether the widget component is enabled.
    static bool IsEnabled(const GameObject* widget);
    // The text of the label on the object, or of the first label under it.
    static bool Text(const GameObject* widget, std::string& out);
};

}  // namespace dg
