#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dg {

class RenderTexture;

// What the last frame cost, counted as it was drawn (every pass: shadows, scene, post-processing, UI).
struct FrameStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    int shadowCasters = 0;  // draws into the sun's shadow map
    int instances = 0;      // props drawn by instanced draws
    int visibleCells = 0;   // static-geometry cells the cameras looked into
    int culledCells = 0;    // cells left out whole, before any per-object work
};

// Draws the running scenes: every enabled camera, lowest depth first, into its render texture or the
// window, then the UI over the window's picture. One interface with two backends: the GL ES 3 renderer
// for the window and the null renderer (draws nothing, keeps the bookkeeping) for tests and --headless.
class Renderer {
  public:
    virtual ~Renderer();

    // The installed renderer; null until one is installed.
    static Renderer* Current();
    static void Install(std::unique_ptr<Renderer> renderer);
    static std::unique_ptr<Renderer> Uninstall();

    virtual const char* name() const = 0;
    // Draws one frame for a window (or screen) of this size in pixels. Called by the main loop after
    // each engine step.
    virtual void RenderFrame(int width, int height) = 0;
    // The window's last drawn picture as RGBA rows from the top. False when there is none.
    virtual bool ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    // A render texture's content, likewise.
    virtual bool ReadTexture(const RenderTexture& texture, std::vector<uint8_t>& rgba) = 0;
    virtual FrameStats lastFrameStats() const { return {}; }
    // Whether this backend makes pictures that can be saved.
    virtual bool canCapture() const { return false; }

    // Saves the next frame drawn to a PNG file (the script command "screenshot"). Returns false when no
    // renderer can take pictures (headless runs).
    static bool CaptureNextFrame(std::string path);
    // Saves the window's last picture now.
    static bool SaveScreenshot(const std::string& path);

  protected:
    // Backends call this at the end of each frame to serve a pending capture.
    void ServeCapture();
};

}  // namespace dg
