#pragma once

#include <memory>
#include <string>

namespace dg {

struct WindowOptions {
    std::string title = "Drift Garage";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullScreen = false;
    bool vsync = false;  // the frame pacer keeps the rate; a swap that waits would fight it
};

// The game's window with its OpenGL ES 3.0 context (SDL2). One at a time.
class Window {
  public:
    // Null, with the reason in `error`, when there is no display or no GL ES 3 context can be made.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    // Whether a display looks reachable at all (a quick check before trying to open one).
    static bool DisplayAvailable();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Shows the frame drawn into the back buffer.
    void Swap();
    // Drawable size in pixels (may differ from the window's size on high-density screens).
    int width() const { return width_; }
    int height() const { return height_; }
    bool minimized() const { return minimized_; }
    bool closeRequested() const { return closeRequested_; }
    void RequestClose() { closeRequested_ = true; }
    bool fullScreen() const { return fullScreen_; }
    void SetFullScreen(bool on);

    // --- the event pump's side ---
    void OnResized();
    void OnMinimized(bool minimized) { minimized_ = minimized; }
    // The SDL window (SDL_Window*), for the event pump.
    void* handle() const { return window_; }
    uint32_t id() const;

  private:
    Window() = default;
    void* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool minimized_ = false;
    bool closeRequested_ = false;
    bool fullScreen_ = false;
};

}  // namespace dg
