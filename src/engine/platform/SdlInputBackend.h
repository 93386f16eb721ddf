#pragma once

#include <array>
#include <cstdint>

#include "engine/input/InputBackend.h"

namespace dg {

class Window;

// Reads SDL's events: keys, the mouse (as the pointer), touches, game controllers and the accelerometer
// go to Input; resizing, minimising and closing go to the window. F11 and Alt+Enter toggle full screen.
class SdlInputBackend final : public InputBackend {
  public:
    explicit SdlInputBackend(Window& window);
    ~SdlInputBackend() override;
    void Pump() override;
    bool hasAccelerometer() const override { return accelerometer_ != nullptr; }

  private:
    int FingerSlot(int64_t sdlFinger, bool allocate);
    void OpenControllers();

    Window& window_;
    void* controller_ = nullptr;
    void* accelerometer_ = nullptr;
    std::array<int64_t, 10> fingers_{};
    std::array<bool, 10> fingerUsed_{};
};

}  // namespace dg
