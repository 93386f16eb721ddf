/*
 * Draws small scenes of a few objects and checks the grabbed pixels at places worked out by the
 * camera itself. Each test builds its objects in front of the fixture's camera, draws with Frames
 * and reads the window back with Grab. ScreenOf turns world points into the picture coordinates
 * that Picture samples, so a grab has to come from the same camera pose as the points. The last
 * test also compares draw counts, rebuilds of the static set and heap allocations, which it takes
 * from the GL renderer and the allocation probe.
 */
#include <gtest/gtest.h>

#include "AllocationProbe.h"
#include "GlFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlRenderer.h"

namespace dg::test {
namespace {

// A camera at the origin looking along +Z at a black background.
class SmallScene : public GlTest {
  protected:
    Camera* camera = nullptr;
    SmallScene() {
        GameObject* c = GameObject::Create("Camera");
        camera = c->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::Black();
    }
    // Projects with the camera as it stands at the time of the call, into pixels from the
    // bottom-left as Picture expects; a point worked out before the camera changes does not fit a
    // later grab.
    Vec2 ScreenOf(const Vec3& world) const {
        const Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
};

// Unlit, because most scenes here have no light and the colour must come out as given. Each call
// makes a material of its own, so recolouring one quad leaves the others alone.
MeshRenderer* Quad(const char* name, const Vec3& at, const Color& c, float size = 1.0f) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = meshgen::Box({size, size, 0.1f});
    r->materials = {Material::Create("Unlit/Color")};
    r->materials[0]->SetColor(c);
    return r;
}

// Red on the left, green at the top: a picture that is mirrored or upside down shows at once, in the
// window and in render textures alike (textures read from their top row).
TEST_F(SmallScene, PicturesKeepLeftRightAndUpDown) {
    Quad("Left", {-2, 0, 8}, {1, 0, 0, 1});
    Quad("Top", {0, 1.5f, 8}, {0, 1, 0, 1});
    Frames(2);
    const Picture window = Grab();
    EXPECT_GT(window.MeanColor(ScreenOf({-2, 0, 8}), 3).r, 0.9f);
    EXPECT_LT(ScreenOf({-2, 0, 8}).x, width() / 2.0f);
    EXPECT_GT(window.MeanColor(ScreenOf({0, 1.5f, 8}), 3).g, 0.9f);
    EXPECT_GT(ScreenOf({0, 1.5f, 8}).y, height() / 2.0f);

    auto rt = std::make_shared<RenderTexture>(320, 180);
    camera->targetTexture = rt;
    Frames(1);
    std::vector<uint8_t> px;
    ASSERT_TRUE(Renderer::Current()->ReadTexture(*rt, px));
    Picture tex{320, 180, px};
    // Asked for again after the switch: the camera now projects into 320 by 180 pixels, so the
    // points used for the window would land in the wrong place.
    const Vec3 left = camera->WorldToScreenPoint({-2, 0, 8});
    const Vec3 top = camera->WorldToScreenPoint({0, 1.5f, 8});
    EXPECT_GT(tex.MeanColor({left.x, left.y}, 2).r, 0.9f);
    EXPECT_GT(tex.MeanColor({top.x, top.y}, 2).g, 0.9f);
    // The texture carries the number of the frame just run, so it was drawn in that frame and is
    // not left from an earlier one.
    EXPECT_EQ(rt->renderedFrame(), Time::frameCount());
    EXPECT_LT(Grab().LumaDeviation(), 0.01f)
        << "the window shows nothing of a camera that draws into a texture";
}

TEST_F(SmallScene, CullingMaskLeavesOutLayers) {
    MeshRenderer* q = Quad("Hidden", {0, 0, 6}, {1, 1, 1, 1});
    q->gameObject().SetLayer(5);
    // ~(1 << 5) has every bit set but bit 5, so only the quad's layer is left out; the -1 further
    // down has all bits set and brings it back.
    camera->cullingMask = ~(1 << 5);
    Frames(1);
    EXPECT_LT(Grab().MeanLuma(ScreenOf({0, 0, 6}), 4), 0.05f);
    camera->cullingMask = -1;
    Frames(1);
    EXPECT_GT(Grab().MeanLuma(ScreenOf({0, 0, 6}), 4), 0.9f);
}

TEST_F(SmallScene, MotionBlurLeavesATrailOfThePreviousFrames) {
    MeshRenderer* q = Quad("Mover", {-1, 0, 6}, {1, 1, 1, 1}, 0.8f);
    auto* blur = camera->gameObject().AddComponent<MotionBlurEffect>();
    blur->blurAmount = 0.7f;
    // Several frames fill the blur's history with the quad at its old place. If a frame keeps 0.7
    // of the picture before it, one frame after the move the old spot holds about 0.7 of white and
    // the new one about 0.3, within the bounds below.
    Frames(3);
    q->transform().SetPosition({1, 0, 6});
    Frames(1);
    const Picture p = Grab();
    const float old = p.MeanLuma(ScreenOf({-1, 0, 6}), 3), now = p.MeanLuma(ScreenOf({1, 0, 6}), 3);
    EXPECT_GT(old, 0.4f) << "the old place still shows";
    EXPECT_LT(old, 0.9f) << "fading";
    EXPECT_GT(now, 0.2f);
    blur->SetEnabled(false);
    Frames(1);
    EXPECT_LT(Grab().MeanLuma(ScreenOf({-1, 0, 6}), 3), 0.05f) << "no trail without the effect";
}

TEST_F(SmallScene, SmokeParticlesShowInFrontOfTheCamera) {
    GameObject* o = GameObject::Create("Smoke");
    o->transform().SetPosition({0, 0, 6});
    auto* p = o->AddComponent<ParticleSystem>();
    p->ApplyPreset(ParticlePreset::Smoke);
    p->emissionRate = 40.0f;
    // With a step of 1/60 s, 40 frames last about 0.67 s, and 40 particles a second give some 26,
    // well over the 10 asserted.
    Frames(40);
    ASSERT_GT(p->particleCount(), 10);
    const Picture pic = Grab();
    Keep(pic, "smoke");
    EXPECT_GT(pic.MeanLuma(ScreenOf({0, 0.5f, 6}), 20), 0.05f);
}

TEST_F(SmallScene, LensFlareGlowsUnlessSomethingHidesIt) {
    GameObject* o = GameObject::Create("Lamp");
    o->transform().SetPosition({-1.5f, 0, 8});
    auto* f = o->AddComponent<LensFlare>();
    // A quick fade, so that visibility has reached its end value within the 20 frames drawn below.
    f->fadeSpeed = 10.0f;
    GameObject* hidden = GameObject::Create("HiddenLamp");
    hidden->transform().SetPosition({1.5f, 0, 8});
    auto* h = hidden->AddComponent<LensFlare>();
    h->fadeSpeed = 10.0f;
    GameObject* wall = GameObject::Create("Wall");
    // The wall is nearer than the lamp it hides, so what counts is where the line of sight crosses
    // it: towards (1.5, 0, 8) that line passes z = 6 at x = 1.5 * 6 / 8 = 1.125, inside the wall's
    // 1.0 to 2.0. The other lamp's line passes at -1.125, clear of it.
    wall->transform().SetPosition({1.5f, 0, 6});
    auto* r = wall->AddComponent<MeshRenderer>();
    r->mesh = meshgen::Box({1.0f, 1.0f, 0.1f});
    r->materials = {Material::Create("Unlit/Color")};
    r->materials[0]->SetColor({0.2f, 0.2f, 0.2f, 1});
    Frames(20);
    const Picture pic = Grab();
    Keep(pic, "flares");
    EXPECT_GT(f->visibility(), 0.9f);
    EXPECT_LT(h->visibility(), 0.1f);
    EXPECT_GT(pic.MeanLuma(ScreenOf({-1.5f, 0, 8}), 3), 0.5f);
    // The wall itself is grey 0.2, so the limit lies just above that and not near zero.
    EXPECT_LT(pic.MeanLuma(ScreenOf({1.5f, 0, 8}), 3), 0.3f);
}

// Static geometry merged per cell and material, and a repeated prop drawn instanced, show the same picture
// as the same objects drawn one by one (shadows included); the statistics count the draws made; and once
// warm, frames allocate nothing.
TEST_F(SmallScene, MergedAndInstancedStaticGeometryDrawsTheSamePicture) {
    // The draw options and statistics belong to GlRenderer. The static_cast checks nothing at run
    // time, so the current renderer has to be one.
    auto& gl = static_cast<GlRenderer&>(*Renderer::Current());
    GameObject* sunObj = GameObject::Create("Sun");
    sunObj->transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    auto* sun = sunObj->AddComponent<Light>();
    sun->shadows = LightShadows::Hard;
    sun->shadowStrength = 0.8f;
    camera->transform().SetPosition({30, 12, -25});
    camera->transform().LookAt({30, 0, 30});
    // Everything in the cell from (0, 0) to (64, 64).
    auto place = [](const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& m, const Vec3& at) {
        GameObject* o = GameObject::Create("Static");
        o->SetStatic(true);
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->materials = {m};
    };
    auto grass = Material::Create("Mobile/DiffuseCustom");
    grass->SetColor({0.3f, 0.5f, 0.25f, 1});
    place(meshgen::Plane({56, 56}, 8, 8), grass, {32, 0, 32});
    const std::shared_ptr<Material> walls[3] = {Material::Create("Standard"), Material::Create("Standard"),
                                                Material::Create("Mobile/DiffuseCustom")};
    walls[0]->SetColor({0.8f, 0.3f, 0.2f, 1});
    walls[1]->SetColor({0.3f, 0.4f, 0.8f, 1});
    walls[2]->SetColor({0.8f, 0.8f, 0.7f, 1});
    // For i = 6 the size is (3 + 2, 2 + 1 * 2, 3) = (5, 4, 3), at x = 8 + 2 * 13 = 34 and z = 10 +
    // 1 * 14 = 24, raised by half its height to stand on the ground. Each box has a mesh of its
    // own, so these can be merged but are no repeated prop.
    for (int i = 0; i < 12; ++i) {
        const Vec3 size(3.0f + static_cast<float>(i % 4), 2.0f + static_cast<float>(i % 5) * 2.0f, 3.0f);
        place(meshgen::Box(size), walls[i % 3],
              {8.0f + static_cast<float>(i % 4) * 13.0f, size.y * 0.5f,
               10.0f + static_cast<float>(i / 4) * 14.0f});
    }
    // One mesh shared by eight objects of one material makes the repeated prop. The last stands at
    // x = 6 + 7 * 7 = 55, still inside the cell.
    auto lamp = meshgen::Cylinder(0.3f, 5.0f, 10);
    for (int i = 0; i < 8; ++i)
        place(lamp, walls[1], {6.0f + static_cast<float>(i) * 7.0f, 2.5f, 4.0f});

    Frames(3);
    const Picture merged = Grab();
    const FrameStats ms = gl.lastFrameStats();
    Keep(merged, "static-merged");
    // With these options each object is drawn by itself, as the counts below confirm; `{}` then
    // brings the defaults back for the rest of the test.
    gl.SetDrawOptions({false, true});
    Frames(3);
    const Picture plain = Grab();
    const FrameStats ps = gl.lastFrameStats();
    Keep(plain, "static-plain");
    gl.SetDrawOptions({});
    EXPECT_GT(merged.LumaDeviation(), 0.05f) << "the scene shows";
    EXPECT_LT(merged.MeanDifference(plain), 0.3);
    EXPECT_LE(merged.MaxDifference(plain), 24)
        << "only rounding differs between world-space and moved vertices";
    EXPECT_EQ(ms.instances, 8) << "every lamp in one instanced draw";
    EXPECT_EQ(ps.instances, 0);
    // drawCalls includes the shadow draws, so taking shadowCasters off leaves the camera's own:
    // the grass and three wall materials make 4, the lamps 1 more. Drawn plainly, the ground, 12
    // boxes and 8 lamps make 21.
    EXPECT_EQ(ms.drawCalls - ms.shadowCasters, 4 + 1)
        << "one draw per material in the cell, one for the lamps";
    EXPECT_EQ(ps.drawCalls - ps.shadowCasters, 1 + 12 + 8);
    EXPECT_EQ(ms.visibleCells, 1);

    // A moving object switched on and off every frame (a light, a part) changes the list of renderers but
    // not the static set.
    MeshRenderer* blinker = Quad("Blinker", {30, 2, 20}, {1, 1, 0, 1});
    auto blink = [&] {
        blinker->SetEnabled(!blinker->enabled());
        Frame();
    };
    // Warm-up: the renderer meets both states of the blinker before anything is counted, so
    // storage that grows on first use has already grown.
    for (int i = 0; i < 10; ++i)
        blink();
    // Full and partial rebuilds are added up, so that either kind during the measured frames would
    // show. The allocation count is read last, to take in nothing but the frames.
    const uint32_t builds = gl.staticWorld().buildCount() + gl.staticWorld().partialBuildCount();
    const std::size_t before = AllocationCount();
    for (int i = 0; i < 20; ++i)
        blink();
    EXPECT_EQ(AllocationCount() - before, 0u)
        << "allocations in 20 steady frames of merged and instanced drawing";
    EXPECT_EQ(gl.staticWorld().buildCount() + gl.staticWorld().partialBuildCount(), builds);
}

}  // namespace
}  // namespace dg::test
