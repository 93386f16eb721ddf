/*
 * Opens an SDL window with an OpenGL ES 3.0 context and keeps Screen in step with it. Open takes
 * the video subsystem, the window and the context in that order, and the destructor gives them
 * back in reverse. Size and full-screen changes are stored here first and then passed on to
 * Screen, where the rest of the game can read them.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/platform/Screen.h"

namespace dg {

// On Linux one non-empty variable, for X11 or Wayland, is enough, and one set to an empty string
// counts as unset. Elsewhere the answer is left to SDL when the window is opened.
bool Window::DisplayAvailable() {
#if defined(__linux__)
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
#else
    return true;
#endif
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (!DisplayAvailable()) {
        error = "no display found";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("the display cannot be opened: ") + SDL_GetError();
        return nullptr;
    }
    // Stops SDL from turning touches into mouse events and mouse clicks into touches, so each
    // input arrives once.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* sw = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
    // From here on, each failure releases what the earlier steps took before returning null.
    if (!sw) {
        error = std::string("the window cannot be opened: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(sw);
    if (!ctx) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(sw);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_MakeCurrent(sw, ctx);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    std::unique_ptr<Window> w(new Window());
    w->window_ = sw;
    w->context_ = ctx;
    w->fullScreen_ = options.fullScreen;
    // Reads the real drawable size, which can differ from the size in `options`.
    w->OnResized();
    float ddpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(sw), &ddpi, nullptr, nullptr) == 0) Screen::SetDpi(ddpi);
    Screen::SetFullScreenState(options.fullScreen);
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::Swap() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

uint32_t Window::id() const {
    return SDL_GetWindowID(static_cast<SDL_Window*>(window_));
}

void Window::OnResized() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    // Kept at 1 or more, so code that divides by the size never meets a zero.
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
    Screen::SetSize(width_, height_);
}

void Window::SetFullScreen(bool on) {
    if (on == fullScreen_) return;
    // The stored state changes only when SDL reports success, so Screen below receives the actual
    // state, not the wanted one.
    if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) ==
        0)
        fullScreen_ = on;
    Screen::SetFullScreenState(fullScreen_);
    OnResized();
}

}  // namespace dg
