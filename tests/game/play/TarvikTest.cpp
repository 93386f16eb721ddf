// The world's set-up: the start it picks (including a selected level no start answers), the starters it
// places by stage, the graphics level, traffic, the day and night look, and the running clock.
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/sky/SkyController.h"
#include "game/core/TheManager.h"
#include "game/play/DistanceDisableObject.h"
#include "game/play/EventIcons.h"
#include "game/play/Tarvik.h"
#include "game/play/WorldFixture.h"
#include "game/play/WorldPlacement.h"

namespace dg::test {
namespace {

class TarvikTest : public WorldFixture {
  protected:
    // Loads the world and returns the running instance. Preferences and TheManager values that
    // should shape the start have to be set before this call.
    Tarvik& World() {
        LoadWorld();
        Tarvik* t = Tarvik::current.Get();
        EXPECT_NE(t, nullptr);
        return *t;
    }
    // Stage of each starter under the events parent, by kind and slot ("TimeTrial3").
    static std::map<std::string, int> Starters(Tarvik& t) {
        std::map<std::string, int> out;
        GameObject* parent = t.eventsParent.Get();
        // A missing parent gives an empty map, not a crash.
        for (int i = 0; parent && i < parent->transform().childCount(); ++i) {
            const auto* p = parent->transform().GetChild(i)->gameObject().GetComponent<WorldPlacement>();
            // The key joins kind and slot, and the amount field holds the stage. Two starters for
            // one slot would fall together into one entry, so the size counts slots, not objects.
            if (p) out[p->label + p->id] = p->amount;
        }
        return out;
    }
};

TEST_F(TarvikTest, ASelectedLevelNoStartAnswersStartsAtStartZeroAndSaysSo) {
    struct Case {
        int selected;
        int expectedStart;
        bool logged;
    };
    // 57 and -3 match no start, so both fall back to 0 and are logged. 2 and 0 are valid and must
    // leave no message; the 0 case shows that start zero alone is no reason to log.
    for (const Case& c : {Case{57, 0, true}, Case{-3, 0, true}, Case{2, 2, false}, Case{0, 0, false}}) {
        Prefs::SetInt("LevelIDSelected", c.selected);
        // The capture has to exist before the load, since the message is written while the world
        // starts.
        LogCapture log;
        te.Load("Freeroam");
        // Read again after each load, because the instance belongs to the scene just loaded.
        Tarvik* t = Tarvik::current.Get();
        ASSERT_NE(t, nullptr) << c.selected;
        EXPECT_EQ(Tarvik::selectedLevel, c.expectedStart) << c.selected;
        ASSERT_EQ(t->carStartPositionMain.Get(), t->Vehicle[static_cast<size_t>(c.expectedStart)].Get())
            << c.selected;
        const Vec3 car = TheManager::carObject->transform().position();
        const Vec3 start = t->carStartPositionMain->transform().position();
        // Only x and z are compared, so the height at which the car rests does not matter.
        EXPECT_LT(glm::length(Vec2(car.x - start.x, car.z - start.z)), 1.0f) << c.selected;
        EXPECT_EQ(log.Contains("LevelIDSelected " + std::to_string(c.selected)), c.logged) << c.selected;
        te.Frames(30, kStep);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Freeroam") << "the scene runs on";
    }
}

TEST_F(TarvikTest, AFreshProfileShowsEveryStageZeroStarter) {
    const auto starters = Starters(World());
    EXPECT_EQ(starters.size(), 29u);
    for (const auto& [slot, stage] : starters)
        EXPECT_EQ(stage, 0) << slot;
    for (const char* slot :
         {"TimeTrial0", "TimeTrial6", "Parkour4", "SpeedCamera9", "DriftExtreme3", "StreetShow2"})
        EXPECT_TRUE(starters.contains(slot)) << slot;
}

TEST_F(TarvikTest, ARaisedStageShowsThatSlotsNextStarterAndAnUnauthoredStageNone) {
    // The key is the kind, then Level, then the slot, and its value is the stage to show. Slot 3
    // moves to stage 1 while its neighbour, slot 2, stays at 0.
    Prefs::SetInt("TimeTrialLevel3", 1);
    Prefs::SetInt("SpeedCameraLevel9", 1);
    Prefs::SetInt("ParkourLevel2", 7);
    const auto starters = Starters(World());
    EXPECT_EQ(starters.at("TimeTrial3"), 1);
    EXPECT_EQ(starters.at("SpeedCamera9"), 1);
    EXPECT_EQ(starters.at("TimeTrial2"), 0);
    EXPECT_FALSE(starters.contains("Parkour2")) << "no stage-7 parkour starter exists";
    // One fewer than the 29 of a fresh profile: the two raised slots swap their starter for
    // another, and only Parkour2 drops out.
    EXPECT_EQ(starters.size(), 28u);
}

TEST_F(TarvikTest, TheGraphicsLevelSetsTheFarClipAndTheSunsShadows) {
    struct Case {
        int level;
        float far;
        LightShadows shadows;
    };
    LoadWorld();  // the first start writes the first-run settings (graphics level 1)
    // The load above gets the first-run write out of the way, which could otherwise replace the
    // level 0 of the first case. The level is then stored before each reload, so the new world
    // starts with it.
    for (const Case& c : {Case{0, 250, LightShadows::None}, Case{1, 350, LightShadows::None},
                          Case{2, 400, LightShadows::Soft}, Case{3, 1500, LightShadows::Soft}}) {
        Prefs::SetInt("CurrentGraphicsLevel", c.level);
        te.Load("Freeroam");
        Tarvik* t = Tarvik::current.Get();
        ASSERT_NE(t, nullptr);
        ASSERT_NE(TheManager::mainGamePlayCam.Get(), nullptr);
        EXPECT_FLOAT_EQ(TheManager::mainGamePlayCam->farClipPlane, c.far) << c.level;
        EXPECT_FLOAT_EQ(Tarvik::defaultCameraFar, c.far) << c.level;
        // Levels 0 and 1 have to switch the shadows off actively, because the scene itself asks
        // for soft ones.
        EXPECT_EQ(t->directionalLight->shadows, c.shadows)
            << c.level << " (the scene's sun is authored soft)";
    }
}

TEST_F(TarvikTest, WithTrafficOffTheTrafficObjectIsGone) {
    // Set before the load so that the world starts with traffic off; one step then runs before the
    // object is looked for.
    TheManager::trafficMode = false;
    World();
    Steps(1);
    EXPECT_EQ(GameObject::Find("TrafficManager"), nullptr);
}

TEST_F(TarvikTest, TheNightLookLightsTheWindowsAndTheLampsAndTheDayLookPutsThemOut) {
    // The hour is set before the load, so the world comes up at night without first showing the
    // day look.
    TheManager::theGameHour = 22.0f;
    Tarvik& t = World();
    EXPECT_EQ(t.mainBuildingMaterial->shader().name(), "Legacy Shaders/Self-Illumin/Diffuse");
    EXPECT_TRUE(t.nightTime) << "the first frame sets the flag";
    EXPECT_EQ(t.mainBuildingMaterial->mainTexture()->resourcePath(), "Misc/MainBuildingAtlasNight");
    ASSERT_FALSE(t.nightObjects.empty());
    EXPECT_TRUE(t.nightObjects.front()->activeSelf());
    // Moving the hour is not enough by itself: the flag, shader, texture and lamps are checked
    // after a step has let the world react to it.
    t.todSky->SetHour(12.0f);
    Steps(1);
    EXPECT_FALSE(t.nightTime);
    EXPECT_EQ(t.mainBuildingMaterial->shader().name(), "Mobile/DiffuseCustom");
    EXPECT_EQ(t.mainBuildingMaterial->mainTexture()->resourcePath(), "Misc/MainBuildingAtlasDay");
    EXPECT_FALSE(t.nightObjects.front()->activeSelf());
}

TEST_F(TarvikTest, TheHourRunsOneGameHourPerRealMinuteWhileDrivingAndStopsInMenus) {
    TheManager::theGameHour = 10.0f;
    Tarvik& t = World();
    const float before = t.todSky->hour;
    Steps(300);  // 6 s
    // Sixty real seconds make one game hour, so 6 s add 6 / 60 = 0.1 hour.
    EXPECT_NEAR(t.todSky->hour - before, 0.1f, 0.005f);
    // With the time scale at zero the same 300 steps must leave the hour exactly where it was,
    // hence the comparison without a wider tolerance.
    Time::SetTimeScale(0.0f);
    const float paused = t.todSky->hour;
    Steps(300);
    EXPECT_FLOAT_EQ(t.todSky->hour, paused);
}

TEST_F(TarvikTest, ADistanceDisabledPropIsOffExactlyAtItsDistance) {
    GameObject* cam = GameObject::Create("Cam");
    TheManager::cameraPosition = &cam->transform();
    GameObject* prop = GameObject::Create("Prop");
    GameObject* detail = GameObject::Create("Detail", &prop->transform());
    auto* d = prop->AddComponent<DistanceDisableObject>();
    d->distance = 50.0f;
    // The component sits on the prop and switches its child, so the prop stays active and can turn
    // the child on again when the camera returns to 10 m.
    d->objectToDisable = detail;
    // The limit counts as too far: 49.9 m is on and 50 m is off. The last case comes back from 80
    // m to show that the switch works both ways.
    for (const auto& [at, on] : {std::pair{49.9f, true}, {50.0f, false}, {80.0f, false}, {10.0f, true}}) {
        // The prop stands at the origin, so the x given here is the distance.
        cam->transform().SetPosition(Vec3(at, 0, 0));
        te.Frames(1);
        EXPECT_EQ(detail->activeSelf(), on) << at;
    }
}

TEST_F(TarvikTest, EventIconsTurnWithTheVehicleCamera) {
    GameObject* cam = GameObject::Create("Cam");
    cam->transform().SetRotation(glm::angleAxis(glm::radians(70.0f), Vec3(0, 1, 0)));
    EventIconRotator::ct = &cam->transform();
    GameObject* icon = GameObject::Create("Icon");
    icon->AddComponent<EventIconRotator>();
    te.Frames(1);
    // Compares the four quaternion components directly. A negated quaternion describes the same
    // rotation but would fail here, so the icon must hold the camera's own values.
    EXPECT_LT(glm::length(Vec4(icon->transform().rotation().x, icon->transform().rotation().y,
                               icon->transform().rotation().z, icon->transform().rotation().w) -
                          Vec4(cam->transform().rotation().x, cam->transform().rotation().y,
                               cam->transform().rotation().z, cam->transform().rotation().w)),
              1e-4f);
}

}  // namespace
}  // namespace dg::test
