/*
 * Sends hand-made SDL events through SDL's own queue and checks what Input, Screen and the window
 * report afterwards. The fixture opens a window, builds an input backend on it and makes that
 * backend Input's source. A test then pushes an event, calls Frame to pump and step the engine,
 * and asserts on the new state.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlInputBackend.h"
#include "engine/platform/Window.h"
#include "support/TestEngine.h"

namespace dg::test {
namespace {

// SDL's events, pushed as the system would, reach Input and the window.
class SdlInputTest : public ::testing::Test {
  protected:
    SdlInputTest() {
        WindowOptions o;
        o.width = 640;
        o.height = 480;
        std::string error;
        window = Window::Open(o, error);
        // ASSERT macros cannot be used in a constructor, so a missing window is left null here and
        // each test asserts on it first.
        if (!window) return;
        backend = std::make_unique<SdlInputBackend>(*window);
        Input::Reset();
        Input::SetBackend(backend.get());
    }
    ~SdlInputTest() override {
        // Input was given a bare pointer, so it has to let go before the members are destroyed.
        // They go in reverse order: the backend first, then the window it was built on.
        Input::SetBackend(nullptr);
        Input::Reset();
    }
    void Push(SDL_Event e) { SDL_PushEvent(&e); }
    // Events arrive between frames and count in the next one.
    void Frame() {
        Input::Pump();
        t.Frames(1);
    }
    TestEngine t;
    std::unique_ptr<Window> window;
    std::unique_ptr<SdlInputBackend> backend;
};

TEST_F(SdlInputTest, KeysPressAndRelease) {
    ASSERT_TRUE(window);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_LEFT;
    Push(e);
    Frame();
    EXPECT_TRUE(Input::GetKey(Key::Left));
    EXPECT_TRUE(Input::GetKeyDown(Key::Left));
    e.key.repeat = 1;  // held keys repeat; nothing new happens
    Push(e);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Left));
    e.type = SDL_KEYUP;
    e.key.repeat = 0;
    Push(e);
    Frame();
    EXPECT_FALSE(Input::GetKey(Key::Left));
    EXPECT_TRUE(Input::GetKeyUp(Key::Left));
}

TEST_F(SdlInputTest, TheMouseIsAPointerFromTheBottomLeft) {
    ASSERT_TRUE(window);
    // The display's own pointer moves there too, so its motion events agree with the pushed ones.
    SDL_WarpMouseInWindow(static_cast<SDL_Window*>(window->handle()), 100, 50);
    Frame();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    e.button.windowID = window->id();
    Push(e);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    // SDL counts y from the top: in a window 480 high, 50 becomes 430 from the bottom.
    EXPECT_EQ(Input::mousePosition(), Vec2(100.0f, static_cast<float>(window->height()) - 50.0f));
    ASSERT_EQ(Input::pointerCount(), 1);
    EXPECT_EQ(Input::GetPointer(0).phase, TouchPhase::Began);
    e.type = SDL_MOUSEBUTTONUP;
    Push(e);
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTest, FingersBecomeTouches) {
    ASSERT_TRUE(window);
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 12345678;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.75f;
    Push(e);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    const Touch touch = Input::GetTouch(0);
    // SDL gives fingers as fractions of the window from the top-left. In a 640 by 480 window, 0.25
    // is x = 160, and 0.75 down is 0.25 up, y = 120.
    EXPECT_NEAR(touch.position.x, 0.25f * static_cast<float>(window->width()), 0.5f);
    EXPECT_NEAR(touch.position.y, 0.25f * static_cast<float>(window->height()), 0.5f) << "y runs up";
    e.type = SDL_FINGERUP;
    Push(e);
    // Two frames, because the first may still report the touch as ended before it leaves the list.
    Frame();
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, WindowEventsReachTheWindow) {
    ASSERT_TRUE(window);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window->id();
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    Push(e);
    Frame();
    EXPECT_TRUE(window->minimized());
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    Push(e);
    Frame();
    EXPECT_FALSE(window->minimized());
    // Checked before the quit event, so that the true below can only come from SDL_QUIT.
    EXPECT_FALSE(window->closeRequested());
    e.type = SDL_QUIT;
    Push(e);
    Frame();
    EXPECT_TRUE(window->closeRequested());
}

TEST_F(SdlInputTest, F11AsksForFullScreen) {
    ASSERT_TRUE(window);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_F11;
    Push(e);
    Frame();
    EXPECT_TRUE(Screen::fullScreenRequested());
    // Compared with the window's real state and not with true, since a display need not grant full
    // screen.
    EXPECT_EQ(Screen::fullScreen(), window->fullScreen());
    Screen::SetFullScreen(false);
    Frame();
    EXPECT_FALSE(window->fullScreen());
}

}  // namespace
}  // namespace dg::test
