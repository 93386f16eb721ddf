#pragma once

#include <string_view>

#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/math/Math.h"

namespace dg {

class InputBackend;

// The named axes and buttons of the game (keyboard and gamepad together).
enum class InputAxis : int { Horizontal, Vertical, Jump, Count };

// Keys, axes, mouse, touches, acceleration and gamepad as the game reads them during a frame.
//
// Everything fed between two frames counts for the next frame: a key fed down is "down this frame" in
// the frame that follows, held until fed up, and "up this frame" in the frame after the release. Axes are
// smoothed over real time (sensitivity toward the pressed direction, gravity back to rest, snapping
// through zero on reversal), exactly for the time each key was held.
class Input {
  public:
    // --- reading ---
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    static float GetAxis(InputAxis axis);
    static float GetAxisRaw(InputAxis axis);
    // By name: "Horizontal", "Vertical", "Jump"; an unknown name reads 0.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool FindAxis(std::string_view name, InputAxis& out);
    // A button axis ("Jump") held, or pressed or released this frame.
    static bool GetButton(InputAxis axis);
    static bool GetButtonDown(InputAxis axis);
    static bool GetButtonUp(InputAxis axis);

    static Vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Fingers on the screen this frame (ended ones stay listed for the frame of their release).
    static int touchCount();
    static Touch GetTouch(int index);
    // The touches and the held left mouse button (as finger kMouseFingerId) together: what the UI follows.
    static int pointerCount();
    static Touch GetPointer(int index);

    // The device acceleration in g. Without a sensor it is emulated: x follows the Horizontal axis and
    // the device lies flat (z = -1).
    static Vec3 acceleration();
    static bool accelerometerAvailable();

    static bool gamepadConnected();
    static float GetGamepadAxis(GamepadAxis axis);
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);

    // --- feeding (backends, the script runner, tests) ---
    static void SetKey(Key key, bool down);
    static void SetMousePosition(Vec2 position);
    static void SetMouseButton(int button, bool down);
    static void TouchDown(int fingerId, Vec2 position);
    static void TouchMove(int fingerId, Vec2 position);
    static void TouchUp(int fingerId, Vec2 position);
    static void SetAcceleration(Vec3 g);  // marks the sensor as present
    static void SetGamepadConnected(bool connected);
    static void SetGamepadAxis(GamepadAxis axis, float value);
    static void SetGamepadButton(GamepadButton button, bool down);

    // The backend that Pump() asks for events; null means none. Not owned.
    static void SetBackend(InputBackend* backend);
    static void Pump();
    // Forgets every key, touch, axis value and the sensor (a new run; tests).
    static void Reset();

    static constexpr int kMaxTouches = 10;
    static constexpr int kMouseButtons = 3;
    static constexpr float kStickDeadZone = 0.19f;
};

}  // namespace dg
