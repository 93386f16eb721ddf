#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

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
    Vec2 ScreenOf(const Vec3& world) const {
        const Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
};

TEST_F(SmallScene, SmokeParticlesShowInFrontOfTheCamera) {
    GameObject* o = GameObject::Create("Smoke");
    o->transform().SetPosition({0, 0, 6});
    auto* p = o->AddComponent<ParticleSystem>();
    p->ApplyPreset(ParticlePreset::Smoke);
    p->emissionRate = 40.0f;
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
    f->fadeSpeed = 10.0f;
    GameObject* hidden = GameObject::Create("HiddenLamp");
    hidden->transform().SetPosition({1.5f, 0, 8});
    auto* h = hidden->AddComponent<LensFlare>();
    h->fadeSpeed = 10.0f;
    GameObject* wall = GameObject::Create("Wall");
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
    EXPECT_LT(pic.MeanLuma(ScreenOf({1.5f, 0, 8}), 3), 0.3f);
}

}  // namespace
}  // namespace dg::test
