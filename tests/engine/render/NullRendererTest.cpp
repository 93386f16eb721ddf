/*
 * Checks that a renderer which makes no pictures still keeps the state other code reads, and that
 * a texture's pixels survive a trip through PNG. The first test alternates engine frames with
 * RenderFrame calls and watches the screen size, the render texture's frame stamp and the camera
 * count. The second installs the renderer globally and asks it for screenshots. The third works on
 * textures alone and starts no engine.
 */
#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

TEST(NullRenderer, KeepsTheBookkeepingOfARealOne) {
    test::TestEngine t;
    NullRenderer r;
    auto rt = std::make_shared<RenderTexture>(64, 32);
    auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    t.Frames(1);
    r.RenderFrame(800, 600);
    EXPECT_EQ(Screen::width(), 800);
    // -1 stands for a texture no camera has drawn into; the camera has no target yet, so the first
    // frame leaves it so.
    EXPECT_EQ(rt->renderedFrame(), -1);
    cam->targetTexture = rt;
    t.Frames(1);
    r.RenderFrame(800, 600);
    EXPECT_EQ(rt->renderedFrame(), Time::frameCount()) << "a camera drew into the texture this frame";
    cam->SetEnabled(false);
    // Saved before the clock moves on, so that a draw in the next frame would show as a different
    // number.
    const int64_t frozen = rt->renderedFrame();
    t.Frames(1);
    r.RenderFrame(800, 600);
    EXPECT_EQ(rt->renderedFrame(), frozen) << "a disabled camera draws nothing";
    EXPECT_EQ(r.lastFrameStats().cameras, 0);
}

TEST(NullRenderer, TakesNoPictures) {
    Renderer::Install(std::make_unique<NullRenderer>());
    EXPECT_FALSE(Renderer::CaptureNextFrame("never.png"));
    EXPECT_FALSE(Renderer::SaveScreenshot("never.png"));
    Renderer::Uninstall();
}

TEST(Texture, PngRoundTripsAndPixelsReachTheUi) {
    Texture t(3, 2);
    t.SetPixel(0, 0, {1, 0, 0, 1});
    t.SetPixel(2, 1, {0, 0, 1, 0.5f});
    t.Apply();
    const std::vector<uint8_t> png = EncodePng(3, 2, t.pixelBytes());
    auto back = Texture::Decode(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    ASSERT_EQ(back->width(), 3);
    EXPECT_EQ(back->GetPixel(0, 0), Color(1, 0, 0, 1)) << "row 0 is the top of the image";
    // The tolerance leaves room for rounding: in an 8-bit channel 0.5 becomes 127 or 128 of 255,
    // about 0.002 off.
    EXPECT_NEAR(back->GetPixel(2, 1).a, 0.5f, 0.01f);
    const ImagePixels px = t.pixels();
    EXPECT_EQ(px.channels, 4);
    EXPECT_EQ(px.version, t.revision());
    EXPECT_FALSE(RenderTexture(4, 4).pixels().data) << "render textures keep no pixels on the CPU";
    EXPECT_THROW(Texture::Decode("not an image"), ContentError);
}

}  // namespace
}  // namespace dg
