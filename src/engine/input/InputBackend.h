#pragma once

namespace dg {

// Where input comes from: a platform layer (SDL on the desktop and phones) translates its events into the
// feeding operations of Input. The main loop calls Input::Pump() once before each frame, which asks the
// installed backend to feed what arrived since the last call.
class InputBackend {
  public:
    virtual ~InputBackend() = default;
    virtual void Pump() = 0;
    // Whether the device has a real acceleration sensor; without one the acceleration is emulated.
    virtual bool hasAccelerometer() const { return false; }
};

// Feeds nothing: tests and the script runner drive Input through its feeding operations directly.
class NullInputBackend final : public InputBackend {
  public:
    void Pump() override {}
};

}  // namespace dg
