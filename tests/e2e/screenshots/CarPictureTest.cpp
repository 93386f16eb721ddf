/*
 * Draws the player's car in the real scene and checks that paint and vinyl stored in Prefs show up
 * in the pixels. A first-run profile is written before each test, the test stores its own colours
 * over it, and Open then loads the scene. Later changes go through Prefs and
 * CarPaint::SetPartColors, followed by a few frames, before the next picture is grabbed.
 */
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "game/car/CarCatalogue.h"
#include "game/car/CarPaint.h"
#include "game/car/FirstRun.h"
#include "game/core/TheManager.h"

namespace dg::test {
namespace {

// The stored car on the proving ground, as the player sees it behind it.
class CarPicture : public GlTest {
  protected:
    void SetUp() override {
        auto entry = CarCatalogue::ReadEntry("010");
        ASSERT_TRUE(entry);
        first_run::WriteFirstRunProfile(*entry);
    }
    void Open() {
        engine.Load("ProvingGround");
        Frames(40);
        camera = Camera::main();
        ASSERT_NE(camera, nullptr);
    }
    // The middle of the car's back as seen on screen.
    Vec2 CarOnScreen() const {
        const Transform& car = TheManager::carObject->transform();
        // The point is given in the car's own space, 0.75 up and 1.2 towards the rear, so it
        // follows the car wherever it stands or turns.
        const Vec3 s = camera->WorldToScreenPoint(car.TransformPoint(Vec3(0.0f, 0.75f, -1.2f)));
        return {s.x, s.y};
    }
    void Paint(const Color& body) {
        for (const char* zone : {"010CurrentBodyColor", "010CurrentHoodColor", "010CurrentRoofColor"})
            Prefs::SetColor(zone, body);
        // The car is already loaded, so the stored colours are applied to it here, and the frames
        // after that bring them into the picture that Grab returns.
        CarPaint::SetPartColors();
        Frames(3);
    }
    Camera* camera = nullptr;
};

TEST_F(CarPicture, TheStoredPaintIsWhatThePlayerSees) {
    Prefs::SetColor("010CurrentBodyColor", Color(0.05f, 0.75f, 0.1f, 1.0f));
    Open();
    Picture green = Grab();
    Keep(green, "car-green");
    const Color g = green.MeanColor(CarOnScreen(), 12);
    // Comparing channels with each other, rather than with the stored 0.75, keeps the check
    // independent of how brightly the scene lights the car.
    EXPECT_GT(g.g, g.r + 0.15f) << "the stored green body";
    EXPECT_GT(g.g, g.b + 0.15f);

    Paint(Color(0.8f, 0.05f, 0.05f, 1.0f));
    Picture red = Grab();
    Keep(red, "car-red");
    const Color r = red.MeanColor(CarOnScreen(), 12);
    EXPECT_GT(r.r, r.g + 0.15f) << "painted red, it shows red at once";
    EXPECT_GT(r.r, r.b + 0.15f);
}

TEST_F(CarPicture, AVinylShowsOnThePaint) {
    Prefs::SetColor("010CurrentBodyColor", Color(0.9f, 0.9f, 0.9f, 1.0f));
    Open();
    const Picture plain = Grab();
    // Taken once and used for both pictures, so the same 160 by 120 pixel box is compared before
    // and after the vinyl.
    const Vec2 at = CarOnScreen();
    Prefs::SetString("010CurrentVinylType", "Plain");
    Prefs::SetString("010CurrentVinylName", "001");
    Prefs::SetColor("010CurrentVinylColor", Color(0.05f, 0.05f, 0.05f, 1.0f));
    CarPaint::SetPartColors();
    Frames(3);
    const Picture striped = Grab();
    Keep(striped, "car-vinyl");
    const int x0 = static_cast<int>(at.x) - 80, x1 = static_cast<int>(at.x) + 80;
    const int y0 = static_cast<int>(at.y) - 60, y1 = static_cast<int>(at.y) + 60;
    // The difference is on the 0 to 255 scale of the bytes, so 4.0 is a mean change of about 1.6
    // percent per channel.
    EXPECT_GT(striped.MeanDifference(plain, x0, y0, x1, y1), 4.0) << "the dark vinyl changes the white car";
}

}  // namespace
}  // namespace dg::test
