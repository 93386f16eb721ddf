#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace dg::test {
namespace {

// A pane of the cars' window glass 6 m ahead of a camera over black, with the sun behind the camera so
// that the pane mirrors it straight back.
class GlassPane : public GlTest {
  protected:
    Camera* camera = nullptr;
    GlassPane() {
        GameObject* c = GameObject::Create("Camera");
        camera = c->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::Black();
        GameObject* s = GameObject::Create("Sun");
        Light* sun = s->AddComponent<Light>();
        sun->shadows = LightShadows::None;
        s->transform().SetRotation(Quat(1, 0, 0, 0));  // shining along +Z, the camera's way
        RenderSettings::Active().sun = sun;
        RenderSettings::Active().ambientLight = Color(0.3f, 0.3f, 0.3f, 1.0f);
    }
    // The pane's lit face turned towards the camera, or away (then the camera sees its inner side).
    GameObject* Pane(bool facingCamera) {
        GameObject* o = GameObject::Create("Pane");
        o->transform().SetPosition({0, 0, 6});
        o->transform().SetRotation(glm::angleAxis((facingCamera ? -90.0f : 90.0f) * kDeg2Rad, Vec3(1, 0, 0)));
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = meshgen::Plane({3.0f, 3.0f});
        r->materials = {Material::Create("DriftGarage/Glass")};
        r->materials[0]->SetColor(Color(0.08f, 0.10f, 0.12f, 0.55f));
        return o;
    }
    float CentreLuma() {
        const Vec3 s = camera->WorldToScreenPoint({0, 0, 6});
        return Grab().MeanLuma({s.x, s.y}, 2);
    }
};

// The sun's glint sits on the outside of the glass at full strength (dimmed by the glass's see-through
// alpha it read as a soft glow inside the car); a pane seen from the inside mirrors no sun.
TEST_F(GlassPane, TheSunGlintsOnTheOutsideOfTheGlassAndNotOnItsInside) {
    struct Case {
        bool facingCamera;
        float minLuma, maxLuma;
    };
    const Case cases[] = {{true, 0.8f, 1.0f}, {false, 0.0f, 0.15f}};
    for (const Case& c : cases) {
        GameObject* pane = Pane(c.facingCamera);
        Frames(2);
        const float luma = CentreLuma();
        Keep(Grab(), c.facingCamera ? "glass-outside" : "glass-inside");
        EXPECT_GE(luma, c.minLuma) << (c.facingCamera ? "outside" : "inside");
        EXPECT_LE(luma, c.maxLuma) << (c.facingCamera ? "outside" : "inside");
        GameObject::Destroy(pane);
        Frames(1);
    }
}

}  // namespace
}  // namespace dg::test
