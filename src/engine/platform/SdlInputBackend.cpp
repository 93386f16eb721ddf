/*
 * Drains SDL's event queue on each Pump and turns the events into calls on Input, the Window and
 * Screen. Positions pass through a conversion to drawable pixels with the origin at the
 * bottom-left, and keys and buttons through lookup functions that report what has no counterpart
 * in the game. Between pumps the backend remembers one open controller, one accelerometer and
 * which finger holds which touch slot. Full-screen changes are only recorded as a request on
 * Screen while events are read, and are carried out on the window once the queue is empty.
 */
#include "engine/platform/SdlInputBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"

namespace dg {
namespace {

// Maps the key's physical position, not the character it types. Letters, digits 1 to 9 and F1 to
// F12 are mapped by their offset in the range, so Key must list each of these runs without gaps
// and in SDL's order: SDL_SCANCODE_C lies 2 past SDL_SCANCODE_A and becomes Key::A + 2.
Key KeyFromScancode(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    // Zero is handled in the switch because SDL places it after 9, not before 1.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        case SDL_SCANCODE_0:
            return Key::Alpha0;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        // Key::None tells Pump to ignore the key.
        default:
            return Key::None;
    }
}

// Leaves `out` untouched when it returns false, so the caller must test the result before reading
// the button; Pump passes in an uninitialised one.
bool ButtonFromSdl(uint8_t b, GamepadButton& out) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            out = GamepadButton::A;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = GamepadButton::B;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = GamepadButton::X;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = GamepadButton::Y;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = GamepadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = GamepadButton::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = GamepadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = GamepadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            out = GamepadButton::LeftStick;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            out = GamepadButton::RightStick;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = GamepadButton::DPadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = GamepadButton::DPadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = GamepadButton::DPadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = GamepadButton::DPadRight;
            return true;
        default:
            return false;
    }
}

// Window pixels from the top-left become screen pixels from the bottom-left of the drawable.
Vec2 ToScreen(const Window& w, int x, int y) {
    // SDL gives mouse positions in window units, which differ from drawable pixels on high-density
    // screens. With a 1280x720 window and a 2560x1440 drawable, both scales are 2 and the point
    // (100, 50) becomes (200, 1440 - 100) = (200, 1340).
    int ww = 0, wh = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(w.handle()), &ww, &wh);
    // A window size of zero falls back to a scale of 1 rather than dividing by zero.
    const float sx = ww > 0 ? static_cast<float>(w.width()) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(w.height()) / static_cast<float>(wh) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(w.height()) - static_cast<float>(y) * sy};
}

}  // namespace

// Keeps a reference to the window, which therefore has to outlive this object. Controllers that
// are already plugged in are opened here, without waiting for an event.
SdlInputBackend::SdlInputBackend(Window& window) : window_(window) {
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    OpenControllers();
    // Takes the first accelerometer listed. If it cannot be opened the pointer stays null, and
    // hasAccelerometer() returns false.
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            accelerometer_ = SDL_SensorOpen(i);
            break;
        }
}

// The devices are closed before their subsystems are shut down, since the handles belong to those
// subsystems.
SdlInputBackend::~SdlInputBackend() {
    if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
    if (accelerometer_) SDL_SensorClose(static_cast<SDL_Sensor*>(accelerometer_));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

// Opens the first controller that SDL accepts, trying the next when one fails to open. The early
// return keeps a controller already in use, so this can be called on every device change.
void SdlInputBackend::OpenControllers() {
    if (controller_) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) {
            controller_ = SDL_GameControllerOpen(i);
            if (controller_) {
                Input::SetGamepadConnected(true);
                return;
            }
        }
}

// Turns SDL's arbitrary 64-bit finger ids into stable slots from 0 to 9, the indices Input gets. A
// finger that is already known keeps its slot; otherwise, with `allocate` set, it takes the lowest
// free one. Returns -1 when the finger is unknown and may not be added, or when all ten slots are
// taken.
int SdlInputBackend::FingerSlot(int64_t sdlFinger, bool allocate) {
    // The used flag has to be tested along with the id, because a freed slot still holds the id of
    // its last finger.
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingerUsed_[i] && fingers_[i] == sdlFinger) return static_cast<int>(i);
    if (!allocate) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = sdlFinger;
            return static_cast<int>(i);
        }
    return -1;
}

// Handles everything queued since the last call, in order, so a press and release within one frame
// both reach Input.
void SdlInputBackend::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                window_.RequestClose();
                break;
            case SDL_WINDOWEVENT:
                // Events meant for a window other than this one are ignored.
                if (e.window.windowID != window_.id()) break;
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        window_.OnResized();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        window_.OnMinimized(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        window_.OnMinimized(false);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        window_.RequestClose();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat is dropped, so holding a key gives Input one press and one release.
                if (e.key.repeat) break;
                const bool down = e.type == SDL_KEYDOWN;
                // The shortcut is consumed here, so its press does not reach Input; the release
                // goes through the normal path below.
                if (down &&
                    (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                     (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
                    Screen::SetFullScreen(!window_.fullScreen());
                    break;
                }
                const Key k = KeyFromScancode(e.key.keysym.scancode);
                if (k != Key::None) Input::SetKey(k, down);
                break;
            }
            case SDL_MOUSEMOTION:
                // Mouse events that SDL makes up from touches are skipped, because the same
                // touches arrive as finger events and would count twice.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::SetMousePosition(ToScreen(window_, e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // Left, right and middle become 0, 1 and 2. Other buttons give -1, which still
                // moves the pointer but presses nothing.
                const int b = e.button.button == SDL_BUTTON_LEFT
                                  ? 0
                                  : (e.button.button == SDL_BUTTON_RIGHT
                                         ? 1
                                         : (e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1));
                // The position goes first, so that Input already has the place of the click when
                // the button changes.
                Input::SetMousePosition(ToScreen(window_, e.button.x, e.button.y));
                if (b >= 0) Input::SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // SDL reports touches as fractions of the window with y pointing down. In a
                // 1280x720 drawable, a touch at (0.25, 0.25) becomes (320, 540).
                const Vec2 p(e.tfinger.x * static_cast<float>(window_.width()),
                             (1.0f - e.tfinger.y) * static_cast<float>(window_.height()));
                // Only a finger going down may claim a slot. Moves and releases of a finger that
                // found none, such as an eleventh one, get -1 and are dropped.
                const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (slot < 0) break;
                if (e.type == SDL_FINGERDOWN) {
                    Input::TouchDown(slot, p);
                } else if (e.type == SDL_FINGERMOTION) {
                    Input::TouchMove(slot, p);
                } else {
                    Input::TouchUp(slot, p);
                    // Frees the slot after the release was reported; otherwise ten taps would use
                    // up all the slots and later touches would be lost.
                    fingerUsed_[static_cast<size_t>(slot)] = false;
                }
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                OpenControllers();
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (controller_) {
                    SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
                    // Must be cleared before OpenControllers() runs below, which returns at once
                    // while a controller is held. That call then picks up another connected
                    // controller, if there is one.
                    controller_ = nullptr;
                    Input::SetGamepadConnected(false);
                }
                OpenControllers();
                break;
            case SDL_CONTROLLERAXISMOTION: {
                // SDL's axis values run from -32768 to 32767. Dividing by 32767 puts full positive
                // travel at exactly 1, while -32768 would land just below -1 and is clamped.
                const float v = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
                switch (e.caxis.axis) {
                    case SDL_CONTROLLER_AXIS_LEFTX:
                        Input::SetGamepadAxis(GamepadAxis::LeftX, v);
                        break;
                    // Up is positive in the game, down in SDL.
                    case SDL_CONTROLLER_AXIS_LEFTY:
                        Input::SetGamepadAxis(GamepadAxis::LeftY, -v);
                        break;
                    case SDL_CONTROLLER_AXIS_RIGHTX:
                        Input::SetGamepadAxis(GamepadAxis::RightX, v);
                        break;
                    case SDL_CONTROLLER_AXIS_RIGHTY:
                        Input::SetGamepadAxis(GamepadAxis::RightY, -v);
                        break;
                    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                        // Triggers rest at 0 and have no negative half, so the value is kept
                        // within 0 to 1.
                        Input::SetGamepadAxis(GamepadAxis::LeftTrigger, std::max(0.0f, v));
                        break;
                    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                        Input::SetGamepadAxis(GamepadAxis::RightTrigger, std::max(0.0f, v));
                        break;
                    default:
                        break;
                }
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                GamepadButton b;
                if (ButtonFromSdl(e.cbutton.button, b))
                    Input::SetGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            }
            case SDL_SENSORUPDATE:
                if (accelerometer_ &&
                    e.sensor.which == SDL_SensorGetInstanceID(static_cast<SDL_Sensor*>(accelerometer_))) {
                    // SDL reports m/s^2 along the device's axes; the game reads g.
                    const float k = 1.0f / SDL_STANDARD_GRAVITY;
                    Input::SetAcceleration(
                        Vec3(e.sensor.data[0] * k, e.sensor.data[1] * k, e.sensor.data[2] * k));
                }
                break;
            default:
                break;
        }
    }
    // Runs after the queue is empty and serves both the shortcut above and requests the game made
    // through Screen. Window::SetFullScreen writes the resulting state back to Screen, so the two
    // agree afterwards even if SDL refuses the switch.
    if (Screen::fullScreenRequested() != window_.fullScreen())
        window_.SetFullScreen(Screen::fullScreenRequested());
}

}  // namespace dg
