#pragma once

namespace dg {

// The size of the game's view in pixels and the full-screen state. The window keeps it current; without
// a window it stays at the size asked for (1280x720 unless set).
class Screen {
  public:
    static int width();
    static int height();
    static float aspect() {
        return height() > 0 ? static_cast<float>(width()) / static_cast<float>(height()) : 1.0f;
    }
    // Dots per inch of the display (96 when unknown).
    static float dpi();
    static bool fullScreen();
    // Asks the window to enter or leave full screen (applied at the next frame).
    static void SetFullScreen(bool on);

    // --- backends ---
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // The full-screen state the game asked for, and what the window reports.
    static bool fullScreenRequested();
    static void SetFullScreenState(bool on);
};

}  // namespace dg
