/*
 * Holds the view's size, density and full-screen state in one function-local static, keeping the
 * full-screen state asked for apart from the one the window reports.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace dg {
namespace {
struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    bool fullScreen = false;
    bool requested = false;
};
ScreenState& State() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}
bool Screen::fullScreen() {
    return State().fullScreen;
}
void Screen::SetFullScreen(bool on) {
    State().requested = on;
}
void Screen::SetSize(int width, int height) {
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}
void Screen::SetDpi(float dpi) {
    State().dpi = dpi > 1.0f ? dpi : 96.0f;
}
bool Screen::fullScreenRequested() {
    return State().requested;
}
// Overwrites the request as well, so a switch that SDL refused is dropped instead of being tried
// again at every pump.
void Screen::SetFullScreenState(bool on) {
    State().fullScreen = on;
    State().requested = on;
}

}  // namespace dg
