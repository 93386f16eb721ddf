#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/QualitySettings.h"
#include "game/core/TheManager.h"
#include "game/garage/GarageSettings.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

struct GarageSettingsTest : ::testing::Test {
    test::TestEngine t;
};

TEST_F(GarageSettingsTest, TheStoredVolumeIsTheVolumeHeard) {
    Prefs::SetFloat("AudioVolume", 0.25f);
    // Takes no value: the volume comes from the profile, so it must be stored before this call.
    GarageSettings::ApplyAudioVolume();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
    Prefs::SetFloat("AudioVolume", 1.0f);
    GarageSettings::ApplyAudioVolume();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(GarageSettingsTest, GraphicsLevelSwitchesAmbientOcclusionBothWays) {
    GarageSettings s;
    auto* ao = GameObject::Create("Camera")->AddComponent<AmbientOcclusionEffect>();
    s.ambientOcclusion = ao;
    // The return value matches the effect's state: true at level 2, false at 0 and 1.
    EXPECT_TRUE(s.SetGraphics(2));
    EXPECT_TRUE(ao->enabled());
    EXPECT_EQ(QualitySettings::level(), 2);
    EXPECT_FALSE(s.SetGraphics(0));
    EXPECT_FALSE(ao->enabled());
    EXPECT_TRUE(s.SetGraphics(2)) << "high again turns it back on in the same visit";
    EXPECT_TRUE(ao->enabled());
    EXPECT_FALSE(s.SetGraphics(1));
    EXPECT_EQ(Prefs::GetInt("CurrentGraphicsLevel"), 1);
}

TEST_F(GarageSettingsTest, MilesConvertDistancesAndNameTheUnits) {
    GarageSettings s;
    // The result is the factor for a distance in kilometres, so 10 km shows as about 6.2 miles.
    EXPECT_NEAR(s.SetUnit(true), 0.621371f, 1e-6f);
    EXPECT_EQ(Prefs::GetString("DistanceUnit"), "Mile");
    EXPECT_EQ(TheManager::currentDistanceUnit, "MI");
    EXPECT_EQ(TheManager::currentSpeedUnit, "MPH");
    EXPECT_FLOAT_EQ(s.SetUnit(false), 1.0f);
    EXPECT_EQ(Prefs::GetString("DistanceUnit"), "KM");
    EXPECT_EQ(TheManager::currentDistanceUnit, "KM");
}

TEST_F(GarageSettingsTest, OnlyWebAddressesAreOpenedAndEmptyOnesOpenNothing) {
    std::vector<std::string> opened;
    // Records the last argument instead of starting a browser, and returns true to report a
    // launch.
    Application::SetOpener([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    EXPECT_FALSE(GarageSettings::OpenAddress(""));
    EXPECT_FALSE(GarageSettings::OpenAddress("file:///etc/passwd"));
    // The right scheme is not enough: this text also holds spaces and a semicolon, and is refused.
    EXPECT_FALSE(GarageSettings::OpenAddress("https://x; rm -rf ~"));
    EXPECT_TRUE(GarageSettings::OpenAddress("https://example.org/privacy"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://example.org/privacy");
    // The opener refers to the local vector, so it has to go before the vector does.
    Application::SetOpener(nullptr);
}

}  // namespace
}  // namespace dg
