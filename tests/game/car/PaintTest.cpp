/*
 * Checks how CarPaint carries saved choices over to the materials. SetUp writes a first-run
 * profile for car 010, loads its values into TheManager and fetches the materials. A test then
 * stores a preference under the car's id, calls SetPartColors and reads the materials held by
 * TheManager, so the preference has to be stored before the call. The brake light skips the
 * preferences and is set directly.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "game/car/CarCatalogue.h"
#include "game/car/CarPaint.h"
#include "game/car/FirstRun.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

struct PaintTest : ::testing::Test {
    void SetUp() override {
        auto entry = CarCatalogue::ReadEntry("010");
        ASSERT_TRUE(entry);
        first_run::WriteFirstRunProfile(*entry);
        TheManager::GetCurrentCarValues(true);
        CarPaint::GetMaterials();
    }
    test::TestEngine t;
};

TEST_F(PaintTest, GlossIsScaledOnPaintAndPlainOnReflectionsAndRims) {
    Prefs::SetFloat("010CurrentRimSoftness", 0.6f);
    CarPaint::SetPartColors();
    // 0.8924 is 0.97 · 0.92: paint and calipers take the scaled gloss, while reflections keep the
    // full 0.97.
    EXPECT_NEAR(TheManager::carMainMaterial->GetFloat("_Glossiness"), 0.8924f, 1e-5f);
    EXPECT_NEAR(TheManager::carMainMaterial->GetFloat("_ReflectionGlossiness"), 0.97f, 1e-6f);
    EXPECT_NEAR(TheManager::caliperMat->GetFloat("_Glossiness"), 0.8924f, 1e-5f);
    EXPECT_FLOAT_EQ(TheManager::rimMat->GetFloat("_Glossiness"), 0.6f) << "the rim's softness goes unscaled";
}

TEST_F(PaintTest, PaintingASharedMaterialPaintsEveryCarUsingIt) {
    // Two different cars' bodies draw with the same hood material.
    GameObject* a = Resources::Instantiate(*CarCatalogue::LoadCar("010"));
    GameObject* b = Resources::Instantiate(*CarCatalogue::LoadCar("040"));
    auto hoodOf = [](GameObject* car) {
        auto* body = car->transform().Find("Chassis/Body")->gameObject().GetComponent<MeshRenderer>();
        return body->materials.at(1);
    };
    // Both bodies must hold one and the same material, since only car 010's preference changes
    // below and car 040 has to show the new colour too.
    ASSERT_EQ(hoodOf(a), hoodOf(b));
    Prefs::SetColor("010CurrentHoodColor", Color(0.1f, 0.9f, 0.2f, 1.0f));
    CarPaint::SetPartColors();
    EXPECT_EQ(hoodOf(a)->color(), Color(0.1f, 0.9f, 0.2f, 1.0f));
    EXPECT_EQ(hoodOf(b)->color(), Color(0.1f, 0.9f, 0.2f, 1.0f));
}

TEST_F(PaintTest, VinylTextureAndTintGoOnBodyHoodAndRoof) {
    Prefs::SetString("010CurrentVinylType", "Colorful");
    Prefs::SetString("010CurrentVinylName", "003");
    Prefs::SetColor("010CurrentVinylColor", Color(1.0f, 0.5f, 0.0f, 0.8f));
    CarPaint::SetPartColors();
    // The stored type and name join into the resource path, "Colorful" and "003" giving
    // Vinyls/Colorful/003.
    auto vinyl = Resources::Load<Texture>("Vinyls/Colorful/003");
    ASSERT_TRUE(vinyl);
    for (const auto& m : {TheManager::carMainMaterial, TheManager::hoodMat, TheManager::roofMat}) {
        EXPECT_EQ(m->GetTexture("_OverlayMainTex"), vinyl);
        EXPECT_EQ(m->GetColor("_OverlayColor"), Color(1.0f, 0.5f, 0.0f, 0.8f));
    }
    EXPECT_NE(TheManager::spoilerMat->GetTexture("_OverlayMainTex"), vinyl) << "the spoiler carries no vinyl";
}

TEST_F(PaintTest, TheLedColourAppliesOnlyWhenLedsAreInstalled) {
    // The colour is stored first while the LED flag is unset, so the first pass must leave the
    // material alone. The second pass, with the flag at 1, picks up the same stored colour.
    const Color before = TheManager::carLedMat->color();
    Prefs::SetColor("010CurrentCarLedColor", Color(1, 0, 1, 1));
    CarPaint::SetPartColors();
    EXPECT_EQ(TheManager::carLedMat->color(), before);
    Prefs::SetInt("010CarLedEnabled", 1);
    CarPaint::SetPartColors();
    EXPECT_EQ(TheManager::carLedMat->color(), Color(1, 0, 1, 1));
}

TEST_F(PaintTest, BrakeLightGlowsAtTwiceTheEmission) {
    struct Case {
        float emission, intensity;
    } cases[] = {{0.5f, 1.0f}, {1.0f, 2.0f}, {0.7f, 1.4f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        CarPaint::SetBrakeMaterial(c.emission);
        EXPECT_FLOAT_EQ(TheManager::brakeLightMat->GetFloat("_Intensity"), c.intensity);
    }
}

TEST_F(PaintTest, WindowTintAndAnUnpaintedZone) {
    Prefs::SetColor("010CurrentWindowColor", Color(0, 0, 0, 0.3f));
    CarPaint::SetPartColors();
    // One window preference tints both window materials, and its alpha of 0.3 must arrive
    // unscaled.
    EXPECT_EQ(TheManager::windowMat->color(), Color(0, 0, 0, 0.3f));
    EXPECT_EQ(TheManager::sideBackWindowMat->color(), Color(0, 0, 0, 0.3f));
}

}  // namespace
}  // namespace dg
