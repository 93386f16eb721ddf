/*
 * Keeps all input in one static record: the feeding calls write it and the reading calls query it.
 * Changes to keys, buttons and touches are stamped with the current frame count plus one, and
 * readers compare those stamps with the current count, so a press or release shows for one frame.
 * Keyboard axes are smoothed on demand: GetAxis and the calls that change keys or gamepad buttons
 * first advance the axes to the present, so the old state is charged for the time it lasted.
 * Sticks are not smoothed and are merged in when an axis is read.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/Time.h"
#include "engine/input/InputBackend.h"

namespace dg {
namespace {

// Marks an event that has not happened; in TouchSlot::endedFrame it also means that the finger is
// still down.
constexpr int64_t kNever = -1000000;

// When a button went down and up, by frame. Fed events are stamped for the frame that runs next.
struct Edge {
    bool held = false;
    int64_t downFrame = kNever;
    int64_t upFrame = kNever;

    // A repeated state is ignored, so repeated key-down events do not restamp a held key. A press
    // and release both fed during frame 10 leave held false but set both stamps to 11, so Down(11)
    // and Up(11) are both true and the short tap is not lost.
    void Set(bool down, int64_t stamp) {
        if (down == held) return;
        held = down;
        (down ? downFrame : upFrame) = stamp;
    }
    bool Down(int64_t frame) const { return downFrame == frame; }
    bool Up(int64_t frame) const { return upFrame == frame; }
};

struct AxisDef {
    const char* name;
    Key negative, positive, altNegative, altPositive;
    // Sticks bypass gravity and sensitivity; those shape only the keys and gamepad buttons.
    int stick;  // a GamepadAxis, or -1
    GamepadButton padNegative, padPositive;
    // False where padNegative merely repeats padPositive, as for Jump: counting both would give +1
    // - 1 = 0 and cancel the press.
    bool padNegativeUsed;
    // Both are in axis units per second: at 3, going from rest to full takes a third of a second.
    float gravity, sensitivity;
    bool snap;
};

// The order must match InputAxis, because the enum value is the index here and FindAxis casts an
// index back to the enum.
constexpr std::array<AxisDef, static_cast<size_t>(InputAxis::Count)> kAxes = {{
    {"Horizontal", Key::A, Key::D, Key::Left, Key::Right, static_cast<int>(GamepadAxis::LeftX),
     GamepadButton::DPadLeft, GamepadButton::DPadRight, true, 3.0f, 3.0f, true},
    {"Vertical", Key::S, Key::W, Key::Down, Key::Up, static_cast<int>(GamepadAxis::LeftY),
     GamepadButton::DPadDown, GamepadButton::DPadUp, true, 3.0f, 3.0f, true},
    {"Jump", Key::None, Key::Space, Key::None, Key::None, -1, GamepadButton::A, GamepadButton::A, false,
     1000.0f, 1000.0f, false},
}};

struct TouchSlot {
    bool used = false;
    int id = 0;
    Vec2 pos{0.0f};
    // Where the finger was before the first move of the stamped frame, so several moves within a
    // frame add up to one delta.
    Vec2 prevPos{0.0f};
    int64_t beganFrame = kNever;
    int64_t movedFrame = kNever;
    int64_t endedFrame = kNever;  // kNever while the finger is down
};

struct State {
    std::array<Edge, kKeyCount> keys{};
    std::array<Edge, Input::kMouseButtons> mouseButtons{};
    Vec2 mouse{0.0f};
    Vec2 mousePrev{0.0f};
    int64_t mouseMovedFrame = kNever;
    std::array<TouchSlot, Input::kMaxTouches> touches{};
    std::array<float, static_cast<size_t>(InputAxis::Count)> axisValue{};
    // The unscaled time up to which axisValue has been worked out.
    double axisTime = 0.0;
    bool sensor = false;
    // Read only once sensor is true; until then acceleration() emulates a value.
    Vec3 accel{0.0f, 0.0f, -1.0f};
    bool pad = false;
    std::array<float, kGamepadAxisCount> padAxes{};
    std::array<Edge, kGamepadButtonCount> padButtons{};
    InputBackend* backend = nullptr;
};

// A function-local static is built on first use, so calls made during static initialisation of
// other files still find a ready state.
State& S() {
    static State s;
    return s;
}

int64_t ReadFrame() {
    return Time::frameCount();
}
int64_t FeedStamp() {
    return Time::frameCount() + 1;
}

bool KeyHeld(Key k) {
    return k != Key::None && S().keys[static_cast<size_t>(k)].held;
}

// The unsmoothed target of an axis from its keys and gamepad buttons. The two keys of one
// direction count once, and opposite directions cancel.
float KeyboardRaw(const AxisDef& d) {
    State& s = S();
    float v = 0.0f;
    if (KeyHeld(d.positive) || KeyHeld(d.altPositive)) v += 1.0f;
    if (KeyHeld(d.negative) || KeyHeld(d.altNegative)) v -= 1.0f;
    if (s.pad) {
        if (s.padButtons[static_cast<size_t>(d.padPositive)].held) v += 1.0f;
        if (d.padNegativeUsed && s.padButtons[static_cast<size_t>(d.padNegative)].held) v -= 1.0f;
    }
    // D together with the right D-pad button sums to 2, which must still read as 1.
    return std::clamp(v, -1.0f, 1.0f);
}

float StickValue(const AxisDef& d) {
    State& s = S();
    if (!s.pad || d.stick < 0) return 0.0f;
    const float v = s.padAxes[static_cast<size_t>(d.stick)];
    if (std::fabs(v) < Input::kStickDeadZone) return 0.0f;
    // Rescale so the stick still reaches 1 past the dead zone.
    const float sign = v < 0 ? -1.0f : 1.0f;
    // With a dead zone of 0.19, a reading of 0.595 gives (0.595 - 0.19) / 0.81 = 0.5, and the
    // output grows from 0 at the edge instead of jumping there.
    return sign * std::min(1.0f, (std::fabs(v) - Input::kStickDeadZone) / (1.0f - Input::kStickDeadZone));
}

// Brings the smoothed keyboard axes up to the current time; inputs were constant since the last call.
void AdvanceAxes() {
    State& s = S();
    const double now = Time::unscaledTime();
    double elapsed = now - s.axisTime;
    if (elapsed < 0) {  // a new clock (a new engine): start from rest
        s.axisValue.fill(0.0f);
        elapsed = 0;
    }
    s.axisTime = now;
    // A second call at the same time changes nothing, so several reads in a row agree.
    if (elapsed == 0) return;
    for (size_t i = 0; i < kAxes.size(); ++i) {
        const AxisDef& d = kAxes[i];
        float& v = s.axisValue[i];
        const float target = KeyboardRaw(d);
        if (target != 0.0f) {
            // At 0.6 with the opposite key pressed, the value drops to 0 first, so after 0.1 s at
            // sensitivity 3 it reads -0.3 instead of 0.3.
            if (d.snap && v * target < 0.0f) v = 0.0f;
            // MoveTowards stops at the target, so a long gap between calls cannot overshoot it.
            v = MoveTowards(v, target, static_cast<float>(d.sensitivity * elapsed));
        } else {
            v = MoveTowards(v, 0.0f, static_cast<float>(d.gravity * elapsed));
        }
    }
}

// Matches only fingers still down. A released finger may keep its slot for a while, so a new touch
// reusing its id gets a slot of its own.
TouchSlot* FindTouch(int id) {
    for (auto& t : S().touches)
        if (t.used && t.id == id && t.endedFrame == kNever) return &t;
    return nullptr;
}

// Ended touches leave the list once their frame has passed.
void PruneTouches(int64_t frame) {
    // The comparison is strict: a touch that ended with stamp 11 stays listed through frame 11 and
    // goes in frame 12.
    for (auto& t : S().touches)
        if (t.used && t.endedFrame != kNever && t.endedFrame < frame) t.used = false;
}

Touch MakeTouch(const TouchSlot& t, int64_t frame) {
    Touch out;
    out.fingerId = t.id;
    out.position = t.pos;
    // Ended is tested before Began, and Began before Moved, so a touch with several events in one
    // frame reports the first match in that order.
    if (t.endedFrame != kNever && t.endedFrame <= frame) {
        out.phase = TouchPhase::Ended;
    } else if (t.beganFrame == frame) {
        out.phase = TouchPhase::Began;
    } else if (t.movedFrame == frame) {
        out.phase = TouchPhase::Moved;
        out.deltaPosition = t.pos - t.prevPos;
    }
    // A release can carry a last movement, because TouchUp feeds a changed position as a move
    // first; its delta is kept here.
    if (out.phase == TouchPhase::Ended && t.movedFrame == frame) out.deltaPosition = t.pos - t.prevPos;
    return out;
}

// A touch fed down is only visible from the frame it was stamped for.
bool Visible(const TouchSlot& t, int64_t frame) {
    return t.used && t.beganFrame <= frame;
}

bool MousePointerVisible(int64_t frame) {
    const Edge& b = S().mouseButtons[0];
    // The pointer stays visible in the frame of its release, so a reader can still see the Ended
    // phase.
    return (b.held && b.downFrame <= frame) || b.Up(frame);
}

}  // namespace

// Reads the live flag instead of a stamp, so a fed change shows here at once, while GetKeyDown and
// GetKeyUp wait for the next frame.
bool Input::GetKey(Key key) {
    return KeyHeld(key);
}
bool Input::GetKeyDown(Key key) {
    return key != Key::None && S().keys[static_cast<size_t>(key)].Down(ReadFrame());
}
bool Input::GetKeyUp(Key key) {
    return key != Key::None && S().keys[static_cast<size_t>(key)].Up(ReadFrame());
}

float Input::GetAxis(InputAxis axis) {
    AdvanceAxes();
    const size_t i = static_cast<size_t>(axis);
    const float keys = S().axisValue[i];
    const float stick = StickValue(kAxes[i]);
    // The stronger source wins and a tie goes to the keys: keys at 0.3 and stick at -0.5 give
    // -0.5.
    return std::fabs(stick) > std::fabs(keys) ? stick : keys;
}

float Input::GetAxisRaw(InputAxis axis) {
    const size_t i = static_cast<size_t>(axis);
    const float keys = KeyboardRaw(kAxes[i]);
    const float stick = StickValue(kAxes[i]);
    // The raw keys are -1, 0 or 1 and the stick never exceeds 1 in size, so the stick decides only
    // while the keys read 0. Past the dead zone it then counts as fully pushed.
    if (std::fabs(stick) > std::fabs(keys)) return stick > 0 ? 1.0f : -1.0f;
    return keys;
}

// The match is case-sensitive, and out is left untouched when the name is unknown.
bool Input::FindAxis(std::string_view name, InputAxis& out) {
    for (size_t i = 0; i < kAxes.size(); ++i) {
        if (name == kAxes[i].name) {
            out = static_cast<InputAxis>(i);
            return true;
        }
    }
    return false;
}

float Input::GetAxis(std::string_view name) {
    // Left unset on purpose: it is read only after FindAxis has returned true and filled it.
    InputAxis a;
    return FindAxis(name, a) ? GetAxis(a) : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) {
    InputAxis a;
    return FindAxis(name, a) ? GetAxisRaw(a) : 0.0f;
}

bool Input::GetButton(InputAxis axis) {
    return GetAxisRaw(axis) != 0.0f;
}

// Each key keeps its own edge, so pressing Right while D is already held reports another press of
// Horizontal.
bool Input::GetButtonDown(InputAxis axis) {
    const AxisDef& d = kAxes[static_cast<size_t>(axis)];
    const int64_t f = ReadFrame();
    State& s = S();
    for (Key k : {d.positive, d.altPositive, d.negative, d.altNegative})
        if (k != Key::None && s.keys[static_cast<size_t>(k)].Down(f)) return true;
    return s.pad && s.padButtons[static_cast<size_t>(d.padPositive)].Down(f);
}

bool Input::GetButtonUp(InputAxis axis) {
    const AxisDef& d = kAxes[static_cast<size_t>(axis)];
    const int64_t f = ReadFrame();
    State& s = S();
    for (Key k : {d.positive, d.altPositive, d.negative, d.altNegative})
        if (k != Key::None && s.keys[static_cast<size_t>(k)].Up(f)) return true;
    return s.pad && s.padButtons[static_cast<size_t>(d.padPositive)].Up(f);
}

Vec2 Input::mousePosition() {
    return S().mouse;
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kMouseButtons && S().mouseButtons[static_cast<size_t>(button)].held;
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtons &&
           S().mouseButtons[static_cast<size_t>(button)].Down(ReadFrame());
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtons &&
           S().mouseButtons[static_cast<size_t>(button)].Up(ReadFrame());
}

// Counts only visible slots after pruning, exactly as GetTouch does, so indices from 0 to the
// count minus one are valid for the same frame.
int Input::touchCount() {
    const int64_t f = ReadFrame();
    PruneTouches(f);
    int n = 0;
    for (const auto& t : S().touches)
        n += Visible(t, f) ? 1 : 0;
    return n;
}

Touch Input::GetTouch(int index) {
    const int64_t f = ReadFrame();
    PruneTouches(f);
    for (const auto& t : S().touches) {
        if (!Visible(t, f)) continue;
        // The index counts down over visible slots only, so a touch fed for the next frame does
        // not shift the others.
        if (index-- == 0) return MakeTouch(t, f);
    }
    // An index out of range gives a default Touch: finger 0, Stationary, at the origin.
    return {};
}

int Input::pointerCount() {
    return touchCount() + (MousePointerVisible(ReadFrame()) ? 1 : 0);
}

// Touches come first and the mouse last: with two touches, index 2 is the mouse. An index past the
// touches returns the mouse even when its button is up, so callers must stay below pointerCount().
Touch Input::GetPointer(int index) {
    const int n = touchCount();
    if (index < n) return GetTouch(index);
    const int64_t f = ReadFrame();
    State& s = S();
    Touch m;
    m.fingerId = kMouseFingerId;
    m.position = s.mouse;
    const Edge& b = s.mouseButtons[0];
    if (b.Up(f)) {
        m.phase = TouchPhase::Ended;
    } else if (b.Down(f)) {
        m.phase = TouchPhase::Began;
    } else if (s.mouseMovedFrame == f) {
        m.phase = TouchPhase::Moved;
        m.deltaPosition = s.mouse - s.mousePrev;
    }
    return m;
}

Vec3 Input::acceleration() {
    State& s = S();
    if (s.sensor) return s.accel;
    return {GetAxis(InputAxis::Horizontal), 0.0f, -1.0f};
}

// Can be true through the backend before a first reading arrives; acceleration() goes on emulating
// until SetAcceleration is called.
bool Input::accelerometerAvailable() {
    return S().sensor || (S().backend && S().backend->hasAccelerometer());
}

bool Input::gamepadConnected() {
    return S().pad;
}
// The stored value without a dead zone; GetAxis and GetAxisRaw apply one.
float Input::GetGamepadAxis(GamepadAxis axis) {
    return S().pad ? S().padAxes[static_cast<size_t>(axis)] : 0.0f;
}
bool Input::GetGamepadButton(GamepadButton button) {
    return S().pad && S().padButtons[static_cast<size_t>(button)].held;
}
bool Input::GetGamepadButtonDown(GamepadButton button) {
    return S().pad && S().padButtons[static_cast<size_t>(button)].Down(ReadFrame());
}

void Input::SetKey(Key key, bool down) {
    if (key == Key::None || key == Key::Count) return;
    // Must run before the key changes, or the time since the last call would be smoothed with the
    // new state. A key held for 0.2 s at sensitivity 3 is owed 0.6 even if no one read the axis
    // meanwhile.
    AdvanceAxes();
    S().keys[static_cast<size_t>(key)].Set(down, FeedStamp());
}

void Input::SetMousePosition(Vec2 position) {
    State& s = S();
    const int64_t stamp = FeedStamp();
    // Only the first move for a frame saves the old position: x going 10, 14, 20 before one frame
    // gives a delta of 10, not 6.
    if (s.mouseMovedFrame != stamp) {
        s.mousePrev = s.mouse;
        s.mouseMovedFrame = stamp;
    }
    s.mouse = position;
}

void Input::SetMouseButton(int button, bool down) {
    if (button < 0 || button >= kMouseButtons) return;
    S().mouseButtons[static_cast<size_t>(button)].Set(down, FeedStamp());
}

void Input::TouchDown(int fingerId, Vec2 position) {
    const int64_t stamp = FeedStamp();
    // The stamp minus one is the current frame, so this frees slots whose release has already been
    // shown, before a free one is sought.
    PruneTouches(stamp - 1);
    // A second down for a finger already on the screen only moves it, with no new Began and no
    // delta.
    if (TouchSlot* t = FindTouch(fingerId)) {
        t->pos = t->prevPos = position;
        return;
    }
    // When every slot is taken the touch is dropped, and its later moves and release are ignored
    // because FindTouch does not find it.
    for (auto& t : S().touches) {
        if (t.used) continue;
        // Clears the stamps of the slot's previous finger, which would otherwise leave the new
        // touch marked as ended.
        t = TouchSlot{};
        t.used = true;
        t.id = fingerId;
        t.pos = t.prevPos = position;
        t.beganFrame = stamp;
        return;
    }
}

void Input::TouchMove(int fingerId, Vec2 position) {
    TouchSlot* t = FindTouch(fingerId);
    if (!t) return;
    const int64_t stamp = FeedStamp();
    if (t->movedFrame != stamp) {
        t->prevPos = t->pos;
        t->movedFrame = stamp;
    }
    t->pos = position;
}

void Input::TouchUp(int fingerId, Vec2 position) {
    TouchSlot* t = FindTouch(fingerId);
    if (!t) return;
    // Must come before endedFrame is set, since TouchMove looks the finger up again and FindTouch
    // skips ended slots.
    if (position != t->pos) TouchMove(fingerId, position);
    t->endedFrame = FeedStamp();
}

void Input::SetAcceleration(Vec3 g) {
    S().sensor = true;
    S().accel = g;
}

void Input::SetGamepadConnected(bool connected) {
    State& s = S();
    // The gamepad's buttons feed the smoothed axes, so the time up to now is settled before they
    // appear or vanish.
    AdvanceAxes();
    s.pad = connected;
    if (!connected) {
        // Wiped instead of released through Set, so a gamepad that reconnects starts with nothing
        // held and no old edges.
        s.padAxes.fill(0.0f);
        for (auto& b : s.padButtons)
            b = Edge{};
    }
}

// Needs no AdvanceAxes, unlike the buttons, because stick values are not part of the smoothed
// axes.
void Input::SetGamepadAxis(GamepadAxis axis, float value) {
    S().padAxes[static_cast<size_t>(axis)] = std::clamp(value, -1.0f, 1.0f);
}

void Input::SetGamepadButton(GamepadButton button, bool down) {
    AdvanceAxes();
    S().padButtons[static_cast<size_t>(button)].Set(down, FeedStamp());
}

void Input::SetBackend(InputBackend* backend) {
    S().backend = backend;
}

void Input::Pump() {
    if (S().backend) S().backend->Pump();
}

void Input::Reset() {
    // The backend survives a reset. The gamepad flag does not, so a gamepad reads as absent until
    // SetGamepadConnected is called again.
    InputBackend* backend = S().backend;
    S() = State{};
    S().backend = backend;
    // Without this the first AdvanceAxes would count all the time since clock zero as elapsed.
    S().axisTime = Time::unscaledTime();
}

}  // namespace dg
