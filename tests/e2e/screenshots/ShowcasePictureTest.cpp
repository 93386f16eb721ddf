/*
 * Loads the showcase scene at a chosen hour and measures its pictures: sky and ground, sun and
 * shadow, lamps, panel text, the frozen view and the graphics levels. Open finds the controller
 * and the camera that the helpers and tests work with, so it has to run before them. World points
 * reach picture pixels through Screen, and labels through Rect. Many checks compare two places in
 * one picture, or one place before and after a change, and so do not hang on exact colours.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AllocationProbe.h"
#include "GlFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/sky/SkyController.h"
#include "engine/ui/UiLabel.h"
#include "game/dev/Showcase.h"

namespace dg::test {
namespace {

// The showcase scene at an hour, drawn until its flares and look have settled.
class Showcase : public GlTest {
  protected:
    ShowcaseController* ctl = nullptr;
    Camera* camera = nullptr;

    // Has to return void, because ASSERT_NE returns from it. The hour is set after the load, since
    // the sky controller belongs to the scene just loaded.
    void Open(float hour) {
        RegisterShowcaseScene();
        engine.Load(kShowcaseScene);
        GameObject* o = GameObject::Find("Showcase");
        ASSERT_NE(o, nullptr);
        ctl = o->GetComponent<ShowcaseController>();
        camera = ctl->camera.Get();
        ASSERT_NE(camera, nullptr);
        ctl->sky->SetHour(hour);
        Frames(45);
    }
    Vec2 Screen(const Vec3& world) const {
        const Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Transform& Find(const char* path) {
        GameObject* o = GameObject::Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o->transform();
    }
    // The way the light travels, away from the sun; negate it for the direction towards the sun.
    Vec3 SunDirection() const { return glm::normalize(ctl->sky->sun->transform().forward()); }
    // The screen area of a label, shrunk a little, as x0, y0, x1, y1.
    static Vec4 Rect(const UiWidget& w) {
        const auto& c = w.screenCorners();
        // Started beyond any screen position, so the first corner replaces both; the corners may
        // come in any order.
        Vec2 lo(1e9f), hi(-1e9f);
        for (const Vec2& p : c) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return {lo.x, lo.y, hi.x, hi.y};
    }
    // `r` holds x0, y0, x1, y1 in x, y, z, w. Edges are cut to whole pixels and the far ones left
    // out: (10.6, 5, 13.9, 7) covers x 10 to 12 and y 5 to 6. An empty rectangle gives 0.
    static int BrightPixels(const Picture& p, const Vec4& r, float threshold) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.w); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.z); ++x)
                if (p.Luma(x, y) > threshold) ++n;
        return n;
    }
};

TEST_F(Showcase, NoonPictureHasTheSkyAboveTheGround) {
    Open(12.0f);
    const Picture p = Grab();
    Keep(p, "showcase-noon");
    EXPECT_GT(p.LumaDeviation(), 0.08f) << "the picture is not one flat colour";
    // Right of the UI panel: sky at the top, ground at the bottom.
    const Color sky = p.MeanColor({width() * 0.85f, height() * 0.92f}, 12);
    const Color ground = p.MeanColor({width() * 0.85f, height() * 0.06f}, 12);
    EXPECT_GT(sky.b, sky.r + 0.15f) << "a blue sky at the top";
    EXPECT_LT(std::abs(ground.b - ground.r), 0.1f) << "grey ground at the bottom";
    EXPECT_GT(sky.b, ground.b);
}

TEST_F(Showcase, SunlitFaceIsBrighterThanTheFaceAwayFromTheSun) {
    Open(12.0f);
    const Picture p = Grab();
    Transform& crate = Find("Crate");
    const Vec3 toSun = -SunDirection();
    const Vec3 toCamera = camera->transform().position() - crate.position();
    // The cosines start outside -1 to 1, so the first visible face sets both. With no face visible
    // litNdl stays at -2 and the assertion after the loop fails.
    float litLuma = 0.0f, shadeLuma = 1.0f, litNdl = -2.0f, shadeNdl = 2.0f;
    for (const Vec3 local : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)}) {
        const Vec3 n = crate.TransformDirection(local);
        // toCamera is not normalised, so this is a distance: the camera must be more than 0.3
        // units out along the face's normal, measured from the crate's centre.
        if (glm::dot(n, toCamera) <= 0.3f) continue;  // faces the camera cannot see well
        const float ndl = glm::dot(n, toSun);
        const float luma = p.MeanLuma(Screen(crate.position() + n * 0.71f + Vec3(0, 0.2f, 0)), 4);
        if (ndl > litNdl) litNdl = ndl, litLuma = luma;
        if (ndl < shadeNdl) shadeNdl = ndl, shadeLuma = luma;
    }
    ASSERT_GT(litNdl, 0.4f) << "the camera sees a face turned to the sun";
    ASSERT_LT(shadeNdl, 0.05f) << "and one turned away from it";
    EXPECT_GT(litLuma, shadeLuma + 0.12f);
}

TEST_F(Showcase, TheCrateCastsAShadowAwayFromTheSun) {
    Open(12.0f);
    const Picture p = Grab();
    Transform& crate = Find("Crate");
    // Flattened and normalised again, so the offsets below are distances along the ground. The sun
    // must not stand straight overhead, or there would be no direction left to normalise.
    Vec3 away = SunDirection();
    away.y = 0.0f;
    away = glm::normalize(away);
    const Vec3 base = crate.position() - Vec3(0, 0.7f, 0);
    const float shaded = p.MeanLuma(Screen(base + away * 1.3f), 3);
    const float sunny = p.MeanLuma(Screen(base - away * 1.6f), 3);
    EXPECT_LT(shaded, sunny - 0.08f);
}

TEST_F(Showcase, BrakeLightGlowsBrighterAsItsIntensityRises) {
    Open(12.0f);
    const Vec3 lamp = Find("Car/BrakeLightL").position();
    // The lamp's own surface, without the flares over it.
    GameObject::Find("Car/BrakeLightL/Flare")->SetActive(false);
    GameObject::Find("Car/BrakeLightR/Flare")->SetActive(false);
    ctl->SetBrakeIntensity(1.0f);
    Frames(2);
    const Color rest = Grab().MeanColor(Screen(lamp), 2);
    ctl->SetBrakeIntensity(2.0f);
    Frames(2);
    const Color braking = Grab().MeanColor(Screen(lamp), 2);
    EXPECT_GT(rest.r, rest.g + 0.2f) << "a red light";
    // All channels are summed because red may already be at its ceiling at rest; extra brightness
    // then shows only in green and blue.
    EXPECT_GT(braking.r + braking.g + braking.b, rest.r + rest.g + rest.b + 0.1f);
}

TEST_F(Showcase, LedGlowTintsTheGroundBesideTheCar) {
    Open(12.0f);
    const Picture p = Grab();
    Transform& car = Find("Car");
    const Color beside = p.MeanColor(Screen(car.TransformPoint({-1.15f, 0.0f, -0.6f})), 3);
    const Color far = p.MeanColor(Screen(car.TransformPoint({-4.0f, 0.0f, -0.6f})), 3);
    // Blue minus red is compared with ground farther out at the same place along the car, so a
    // tint shared by the whole ground cancels out.
    EXPECT_GT(beside.b - beside.r, far.b - far.r + 0.15f) << "cyan light next to the car only";
}

TEST_F(Showcase, PanelTextIsDrawn) {
    Open(12.0f);
    auto* title = GameObject::Find("UI/Panel/Title")->GetComponent<UiLabel>();
    ASSERT_NE(title, nullptr);
    // Taken once, while the text is still there, so that both counts cover the same pixels.
    const Vec4 r = Rect(*title);
    const int withText = BrightPixels(Grab(), r, 0.75f);
    title->SetText("");
    Frames(2);
    const int without = BrightPixels(Grab(), r, 0.75f);
    const int area = static_cast<int>((r.z - r.x) * (r.w - r.y));
    // One pixel in 40 has to be bright: a label of 200 by 30 pixels has 6000, so more than 150.
    // Emptied, it may keep less than a tenth of the count it had.
    EXPECT_GT(withText, area / 40) << "white letters on the dark panel";
    EXPECT_LT(without, withText / 10);
}

TEST_F(Showcase, FrozenFrameEqualsTheLastLiveFrame) {
    Open(12.0f);
    // Stops the scene's motion, so that the live and the frozen picture show the same moment and
    // can be compared pixel by pixel.
    Time::SetTimeScale(0.0f);
    Frames(3);
    const Picture live = Grab();
    ctl->StartFreeze(0.0f);
    Frames(4);
    ASSERT_TRUE(ctl->frozen());
    EXPECT_FALSE(camera->enabled()) << "the 3D view stops drawing behind the menu";
    const Picture frozen = Grab();
    Keep(frozen, "showcase-frozen");
    EXPECT_LT(live.MeanDifference(frozen), 0.6);
    // The world moves on (smoke, the radial timer) while the picture behind the menu stands still.
    Time::SetTimeScale(1.0f);
    Frames(20);
    const Picture later = Grab();
    // The left third is left out of the comparison, because the panel there goes on changing while
    // the view is frozen.
    const int x0 = width() / 3;
    EXPECT_LT(frozen.MeanDifference(later, x0, 0, width(), height()), 0.05);
    ctl->Unfreeze();
    Frames(3);
    EXPECT_TRUE(camera->enabled());
    EXPECT_EQ(camera->targetTexture, nullptr);
}

TEST_F(Showcase, BlurredFreezeIsSofterThanTheLiveView) {
    Open(12.0f);
    Time::SetTimeScale(0.0f);
    Frames(2);
    const Picture live = Grab();
    ctl->StartFreeze(6.0f);
    Frames(4);
    const Picture blurred = Grab();
    Keep(blurred, "showcase-blurred");
    Time::SetTimeScale(1.0f);
    EXPECT_LT(blurred.Sharpness(), live.Sharpness() * 0.6);
    EXPECT_LT(live.MeanDifference(blurred), 40.0) << "blurred, not blank";
    // The bands are fractions from the top, so this covers the lower 60 percent of the picture.
    // Blurring spreads light about but should hardly change its mean.
    EXPECT_NEAR(blurred.BandLuma(0.4f, 1.0f), live.BandLuma(0.4f, 1.0f), 0.04f)
        << "as bright as the live view";
}

TEST_F(Showcase, NightShowsStarsLitWindowsAndTheLampFlare) {
    Open(22.0f);
    const Picture night = Grab();
    Keep(night, "showcase-night");
    EXPECT_EQ(ctl->buildings->shader().name(), "Legacy Shaders/Self-Illumin/Diffuse");
    const Color sky = night.MeanColor({width() * 0.85f, height() * 0.92f}, 20);
    EXPECT_LT(sky.r + sky.g + sky.b, 0.45f) << "a dark sky";
    // The sky's channels sum to less than 0.45, a mean below 0.15, so a pixel with a luma over
    // 0.45 stands out clearly from it.
    int stars = 0;
    for (int y = static_cast<int>(height() * 0.75f); y < height() - 2; ++y)
        for (int x = width() / 2; x < width(); ++x)
            if (night.Luma(x, y) > 0.45f) ++stars;
    EXPECT_GT(stars, 20) << "stars shine";
    const Vec2 bulb = Screen(Find("StreetLamp/Bulb").position());
    auto* flare = GameObject::Find("StreetLamp/Bulb")->GetComponent<LensFlare>();
    EXPECT_GT(flare->visibility(), 0.9f);
    // 14 pixels right and 10 down is about 17 from the bulb's centre, to measure the glow around
    // the bulb and not its own surface.
    const Vec2 halo = bulb + Vec2(14.0f, -10.0f);
    const float withFlare = night.MeanLuma(halo, 3);
    flare->SetEnabled(false);
    Frames(2);
    EXPECT_GT(withFlare, Grab().MeanLuma(halo, 3) + 0.1f) << "the lamp's flare glows round the bulb";
}

TEST_F(Showcase, WarmFramesDoNotAllocate) {
    Open(12.0f);
    // More frames on top of those in Open, so that storage filled on first use is in place before
    // counting starts.
    Frames(30);
    const std::size_t before = AllocationCount();
    Frames(30);
    EXPECT_EQ(AllocationCount() - before, 0u) << "allocations in 30 steady frames (engine step and drawing)";
}

TEST_F(Showcase, EveryGraphicsLevelDrawsTheScene) {
    for (int level = 0; level <= 2; ++level) {
        QualitySettings::SetLevel(level);
        // Loaded once, with level 0 already set; levels 1 and 2 are switched while the scene runs,
        // so changing the level live is tested too.
        if (level == 0) Open(12.0f);
        Frames(3);
        const Picture p = Grab();
        Keep(p, "showcase-level" + std::to_string(level));
        EXPECT_GT(p.LumaDeviation(), 0.08f) << "level " << level;
    }
}

}  // namespace
}  // namespace dg::test
