/*
 * Keeps the one installed renderer and saves its pictures as PNG files. A screenshot is either
 * taken at once from the last picture, or asked for by path and written when the backend calls
 * ServeCapture at the end of a frame. The renderer and the waiting path live in function-local
 * statics, and an empty path means nothing is waiting.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"

namespace dg {
namespace {
std::unique_ptr<Renderer>& Installed() {
    static std::unique_ptr<Renderer> r;
    return r;
}
std::string& PendingCapture() {
    static std::string path;
    return path;
}
}  // namespace

Renderer::~Renderer() = default;

Renderer* Renderer::Current() {
    return Installed().get();
}

void Renderer::Install(std::unique_ptr<Renderer> renderer) {
    Installed() = std::move(renderer);
}

std::unique_ptr<Renderer> Renderer::Uninstall() {
    return std::move(Installed());
}

bool Renderer::CaptureNextFrame(std::string path) {
    Renderer* r = Current();
    if (!r || !r->canCapture()) {
        Log::Warning("No picture to save to " + path + ": the game runs without a window");
        return false;
    }
    // A second request before the frame ends replaces the first.
    PendingCapture() = std::move(path);
    return true;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    Renderer* r = Current();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!r || !r->ReadScreen(rgba, w, h)) {
        Log::Warning("No picture to save to " + path);
        return false;
    }
    if (!WritePng(path, w, h, rgba)) {
        Log::Error("Could not write the picture " + path);
        return false;
    }
    return true;
}

void Renderer::ServeCapture() {
    std::string& path = PendingCapture();
    if (path.empty()) return;
    // Taken out before the attempt, so a failed capture is not tried again. clear() is needed
    // because a moved-from string may still hold text.
    const std::string target = std::move(path);
    path.clear();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadScreen(rgba, w, h)) {
        Log::Warning("No picture to save to " + target);
    } else if (!WritePng(target, w, h, rgba)) {
        Log::Error("Could not write the picture " + target);
    } else {
        Log::Info("Saved the picture " + target);
    }
}

}  // namespace dg
