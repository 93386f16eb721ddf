/*
 * Calls DesktopLoop::Run with command-line arguments and judges it from outside: by its exit
 * status, the text in the two streams and the PNG files it writes. Scripts and pictures live in a
 * temporary directory beside the test's own profile. The pictures are decoded again into Picture,
 * whose brightness measures tell day from night and a drawn scene from a blank one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Picture.h"
#include "app/DesktopLoop.h"
#include "app/Options.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ImageCodec.h"
#include "game/RegisterGameTypes.h"
#include "support/TestEngine.h"

namespace dg::test {
namespace {

// The game's window loop as main() runs it, on a fresh profile.
class DesktopLoopTest : public ::testing::Test {
  protected:
    DesktopLoopTest() {
        RegisterGameTypes();
        Prefs::Open(dir.path() / "profile.db");
    }
    // The destructor body runs before the members are destroyed, so the profile is closed while
    // its directory object still exists.
    ~DesktopLoopTest() override { Prefs::Close(); }
    // Both streams gather text over all runs of one test; nothing clears them in between.
    int Run(const std::vector<std::string>& args) {
        const Options o = Options::Parse(args);
        return DesktopLoop::Run(o, out, err);
    }
    // A file that is missing or cannot be decoded gives a default Picture instead of an error, so
    // callers check the size before they measure anything.
    Picture Load(const std::filesystem::path& file) {
        std::ifstream f(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        DecodedImage img;
        std::string error;
        Picture p;
        if (DecodeImage(bytes, img, error)) p = {img.width, img.height, img.rgba};
        return p;
    }
    TempDir dir;
    std::ostringstream out, err;
};

TEST_F(DesktopLoopTest, WithoutADisplayItSaysHowToRunInOneLine) {
    // Copied into a string, because the pointer from getenv need not stay valid once the
    // environment is changed.
    const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const int status = Run({"--scene", "Showcase"});
    // Put back before the checks, so that later tests can open their windows whatever the outcome
    // here.
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ(status, 1);
    const std::string e = err.str();
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
    EXPECT_NE(e.find("--headless"), std::string::npos) << e;
    EXPECT_NE(e.find("xvfb-run"), std::string::npos) << e;
}

TEST_F(DesktopLoopTest, ScreenshotAfterSecondsAtTheHourAndSizeAsked) {
    const auto noon = dir.path() / "noon.png";
    const auto night = dir.path() / "night.png";
    ASSERT_EQ(Run({"--scene", "Showcase", "--seconds", "0.5", "--size", "640x360", "--hour", "12",
                   "--screenshot", noon.string()}),
              0)
        << err.str();
    ASSERT_EQ(Run({"--scene", "Showcase", "--seconds", "0.5", "--size", "640x360", "--hour", "22",
                   "--screenshot", night.string()}),
              0)
        << err.str();
    const Picture day = Load(noon), dark = Load(night);
    ASSERT_EQ(day.width, 640);
    ASSERT_EQ(day.height, 360);
    ASSERT_EQ(dark.width, 640);
    // Picture counts y from the bottom, so 340 of 360 lies 20 rows below the top edge, in the sky.
    // A radius of 10 averages 21 by 21 pixels there.
    const float daySky = day.MeanLuma({560, 340}, 10), nightSky = dark.MeanLuma({560, 340}, 10);
    EXPECT_GT(daySky, 0.35f);
    EXPECT_LT(nightSky, 0.15f) << "the night hour was applied";
}

TEST_F(DesktopLoopTest, ScriptsDrawEveryFrameAndTakeScreenshots) {
    const auto shot = dir.path() / "script.png";
    const auto script = dir.path() / "pictures.script";
    // The temporary stream is closed at the end of this statement, so the script is fully written
    // before Run opens it.
    std::ofstream(script) << "scene Showcase\nframes 3\nhour 21\nexpect hour night\nframes 2\nscreenshot "
                          << shot.string() << "\ngraphics 2\nframes 2\n";
    // The screenshot is taken midway; status 0 shows that the night check before it and the
    // graphics change after it passed too.
    ASSERT_EQ(Run({"--script", script.string(), "--size", "320x240"}), 0) << out.str() << err.str();
    const Picture p = Load(shot);
    EXPECT_EQ(p.width, 320);
    // An evenly coloured picture has a deviation of 0, so this proves that something was drawn.
    EXPECT_GT(p.LumaDeviation(), 0.03f);
}

// With a script, --bench times each frame (not the time since the run began) and says what was drawn.
TEST_F(DesktopLoopTest, BenchTimesEachFrameOfAScript) {
    const auto script = dir.path() / "bench.script";
    std::ofstream(script) << "scene Showcase\nframes 40\n";
    const auto t0 = std::chrono::steady_clock::now();
    // The measured span also holds start-up and scene loading, which makes the run longer but not
    // the median frame.
    ASSERT_EQ(Run({"--script", script.string(), "--size", "320x240", "--bench"}), 0)
        << out.str() << err.str();
    const double runMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const std::string o = out.str();
    const auto at = o.find("frame time ms: p50 ");
    ASSERT_NE(at, std::string::npos) << o;
    // 19 is the length of the label searched for above, so atof starts at the number itself; the
    // 11 for "per frame: " below works the same way. Both must change with their labels.
    const double p50 = std::atof(o.c_str() + at + 19);
    // Times since the start would put the median near half the run; one frame is a small share of it.
    EXPECT_LT(p50, runMs / 8.0) << o;
    EXPECT_NE(o.find(" frames), CPU "), std::string::npos) << o;
    const auto stats = o.find("per frame: ");
    ASSERT_NE(stats, std::string::npos) << o;
    EXPECT_GT(std::atoi(o.c_str() + stats + 11), 0) << "draw calls counted: " << o;
}

}  // namespace
}  // namespace dg::test
