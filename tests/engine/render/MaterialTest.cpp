/*
 * Checks materials from three sides: values set in code, material files read from JSON, and the
 * shaders the game asks for by name. A material answers for properties it was never given with its
 * shader's defaults, and keeps its own values when the shader changes. Code is treated leniently,
 * with a zero or a logged refusal for an unknown name, while a wrong name in a file throws
 * ContentError. Materials loaded through Resources are shared, and Clone gives an independent one.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLoader.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

TEST(Material, UnsetPropertiesReadAsTheShadersDefaults) {
    auto m = Material::Create("DriftGarage/CarPaint");
    ASSERT_TRUE(m);
    EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.8f);
    EXPECT_EQ(m->color(), Color::White());
    EXPECT_EQ(m->GetTexture("_OverlayMainTex"), nullptr);
    m->SetFloat("_Glossiness", 0.8924f);
    // Written by name and read through the id constant, so both must lead to one stored value and
    // not to two.
    EXPECT_FLOAT_EQ(m->GetFloat(kPropGlossiness), 0.8924f) << "names and ids reach the same value";
    // A getter gives 0 for a property the shader does not have; it does not throw, as a material
    // file with such a name does.
    EXPECT_FLOAT_EQ(Material::Create("Standard")->GetFloat("_NotAProperty"), 0.0f);
}

TEST(Material, ChangingTheShaderKeepsTheValues) {
    // The city's buildings switch between the day and night shaders and keep their atlas.
    auto m = Material::Create("Mobile/DiffuseCustom");
    auto atlas = std::make_shared<Texture>(4, 4);
    m->SetMainTexture(atlas);
    // Remembered so the test can see the revision rise with the change of shader, which lets code
    // that holds the material notice it.
    const uint32_t before = m->revision();
    EXPECT_TRUE(m->SetShader("Legacy Shaders/Self-Illumin/Diffuse"));
    EXPECT_EQ(m->shader().kind(), ShaderKind::SelfIllumDiffuse);
    EXPECT_EQ(m->mainTexture(), atlas);
    EXPECT_GT(m->revision(), before);
    LogCapture log;
    // Misspelt on purpose. The call returns false, keeps the previous shader and puts the wrong
    // name in the log, where it can be found.
    EXPECT_FALSE(m->SetShader("Legacy Shaders/Self-Illumin/Difuse"));
    EXPECT_EQ(m->shader().kind(), ShaderKind::SelfIllumDiffuse) << "an unknown name changes nothing";
    EXPECT_TRUE(log.Contains("Self-Illumin/Difuse"));
}

TEST(Material, CloneIsIndependent) {
    auto a = Material::Create("Standard");
    a->SetColor({1, 0, 0, 1});
    // Painting the copy green must leave the first one red: the values are copied, not shared.
    auto b = a->Clone();
    b->SetColor({0, 1, 0, 1});
    EXPECT_EQ(a->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(b->color(), Color(0, 1, 0, 1));
}

TEST(MaterialFile, ReadsTypedPropertiesAndRejectsWrongNames) {
    auto m = ParseMaterial(
        R"({"shader": "DriftGarage/BrakeLight", "properties": {"_Intensity": 1.4, "_Color": [1, 0.1, 0]}, "renderQueue": 2100})");
    EXPECT_FLOAT_EQ(m->GetFloat("_Intensity"), 1.4f);
    EXPECT_EQ(m->color(), Color(1, 0.1f, 0, 1)) << "three numbers are an opaque colour";
    EXPECT_EQ(m->renderQueue(), 2100);
    // Each text breaks one rule: an unknown shader, a misspelt property, text in place of a
    // number, a colour of two numbers, an unknown key at the top level, a texture path that leaves
    // the folder, and text that is not JSON.
    const char* bad[] = {
        R"({"shader": "Legacy Shaders/NoSuchShader"})",
        R"({"shader": "Standard", "properties": {"_Glosiness": 0.5}})",
        R"({"shader": "Standard", "properties": {"_Glossiness": "shiny"}})",
        R"({"shader": "Standard", "properties": {"_Color": [1, 0]}})",
        R"({"shader": "Standard", "colour": [1, 0, 0]})",
        R"({"shader": "Standard", "properties": {"_MainTex": "../outside"}})",
        R"(not json)",
    };
    for (const char* text : bad)
        EXPECT_THROW(ParseMaterial(text), ContentError) << text;
}

// Materials from the resource folder are shared: painting one paints every user.
TEST(MaterialFile, LoadingTwiceGivesTheSameMaterial) {
    test::TestEngine t;
    test::TempDir dir;
    // The resource root is shared by the whole process. It is put back before the ASSERT below,
    // which returns from the test on failure and would otherwise leave later tests with a deleted
    // folder.
    const auto old = Resources::Root();
    std::filesystem::create_directories(dir.path() / "CarMaterials");
    // The stream is a temporary and is destroyed at the end of the statement, so the file is
    // written and closed before anything loads it.
    std::ofstream(dir.path() / "CarMaterials" / "carpaint_hood.mat")
        << R"({"shader": "DriftGarage/CarPaint"})";
    Resources::SetRoot(dir.path());
    auto first = Resources::Load<Material>("CarMaterials/carpaint_hood");
    auto second = Resources::Load<Material>("CarMaterials/carpaint_hood");
    Resources::SetRoot(old);
    ASSERT_TRUE(first);
    // Compares the pointers, not the contents: two equal copies would fail here, and a colour set
    // through one would not show in the other.
    EXPECT_EQ(first, second);
    first->SetColor({0, 0, 1, 1});
    EXPECT_EQ(second->color(), Color(0, 0, 1, 1));
}

TEST(Shader, GameShaderNamesExist) {
    // These names must match the shader table letter for letter, as Find returns null for one it
    // does not know.
    for (const char* name :
         {"DriftGarage/CarPaint", "DriftGarage/BrakeLight", "Mobile/DiffuseCustom",
          "Legacy Shaders/Self-Illumin/Diffuse", "DriftGarage/Glass", "Projector/Shadow", "Projector/Light",
          "Particles/Alpha Blended", "Particles/Additive", "UI/Default"})
        EXPECT_NE(Shader::Find(name), nullptr) << name;
    const Shader* paint = Shader::Find("DriftGarage/CarPaint");
    for (const char* p :
         {"_Color", "_Glossiness", "_ReflectionGlossiness", "_Metallic", "_OverlayMainTex", "_OverlayColor"})
        EXPECT_NE(paint->FindProperty(p), nullptr) << p;
    EXPECT_NE(Shader::Find("DriftGarage/BrakeLight")->FindProperty("_Intensity"), nullptr);
    EXPECT_NE(Shader::Find("Projector/Shadow")->FindProperty("_Alpha"), nullptr);
    EXPECT_TRUE(Shader::Find("DriftGarage/Glass")->transparent());
}

}  // namespace
}  // namespace dg
