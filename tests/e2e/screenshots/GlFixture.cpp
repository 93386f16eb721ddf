/*
 * Opens one window for the whole test run and draws each test's engine into it. GlEnvironment
 * starts the display, then the window, then the renderer, and takes them down in reverse. GlTest
 * steps the engine, renders and reads the pixels back in every Frame, so that Grab has a picture
 * to hand out.
 */
#include "GlFixture.h"

#include <cstdlib>
#include <filesystem>

#include "VirtualDisplay.h"
#include "engine/platform/Window.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/UiRoot.h"

namespace dg::test {
namespace {
std::unique_ptr<Window> gWindow;
VirtualDisplay gDisplay;
}  // namespace

void GlEnvironment::SetUp() {
    std::string displayError;
    if (!gDisplay.Start(displayError)) {
        std::fprintf(stderr, "No display for the picture tests: %s\n", displayError.c_str());
        // Without a display or window the tests would go on to use a null gWindow, so the process
        // ends here.
        std::exit(1);
    }
    WindowOptions o;
    o.width = 1280;
    o.height = 720;
    // A fixed size keeps pixel positions and areas the same for the whole run.
    o.resizable = false;
    std::string error;
    gWindow = Window::Open(o, error);
    if (!gWindow) {
        std::fprintf(stderr, "No window for the picture tests: %s\n", error.c_str());
        std::exit(1);
    }
    Renderer::Install(std::make_unique<GlRenderer>());
}

void GlEnvironment::TearDown() {
    Renderer::Uninstall();
    gWindow.reset();
    gDisplay.Stop();
}

Window* GlEnvironment::window() {
    return gWindow.get();
}

GlTest::GlTest() {
    // The quality level is static and outlives the engine, so it is set on entry and again in the
    // destructor, in case a test changed it.
    QualitySettings::SetLevel(1);
    UiRoot::SetScreenSize(width(), height());
}

GlTest::~GlTest() {
    QualitySettings::SetLevel(1);
}

int GlTest::width() const {
    return gWindow->width();
}
int GlTest::height() const {
    return gWindow->height();
}

void GlTest::Frame(float dt) {
    engine.engine().Step(dt);
    Renderer::Current()->RenderFrame(width(), height());
    // Read the picture before the window shows it, as captures do (into the same buffer each frame); then
    // show it, as the game does.
    Renderer::Current()->ReadScreen(last_.rgba, last_.width, last_.height);
    gWindow->Swap();
}

// Returns a copy, so a picture kept by a test does not change when later frames overwrite last_.
Picture GlTest::Grab() {
    return last_;
}

void GlTest::Keep(const Picture& p, const std::string& name) {
    const char* dir = std::getenv("DG_PICTURES");
    // An empty DG_PICTURES counts as unset.
    const std::filesystem::path d =
        dir && *dir ? dir : std::filesystem::temp_directory_path() / "driftgarage-pictures";
    // The error code keeps a failure to create the directory from throwing.
    std::error_code ec;
    std::filesystem::create_directories(d, ec);
    p.Save((d / (name + ".png")).string());
}

}  // namespace dg::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new dg::test::GlEnvironment());
    // SetUp and TearDown of the environment run inside this call; googletest owns the object added
    // above.
    return RUN_ALL_TESTS();
}
