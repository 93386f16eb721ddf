#include "game/play/NavArrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"

namespace dg {

void NavArrow::LateUpdate() {
    Transform* car = carTransform.Get();
    Transform* to = target.Get();
    if (!car) return;
    transform().SetPosition(car->position() + above);
    if (!to) return;
    const Vec3 aim = to->position();
    // Level: the arrow shows the way, not the height of the target.
    transform().LookAt(Vec3(aim.x, transform().position().y, aim.z));
}

GameObject* NavArrow::Create(Transform* target, Transform* car) {
    GameObject* o = GameObject::Create("NavArrow");
    auto* arrow = o->AddComponent<NavArrow>();
    arrow->target = target;
    arrow->carTransform = car;
    GameObject* look = GameObject::Create("Look", &o->transform());
    // The arrow is drawn pointing up its outline's +y: laid flat, that is the object's forward.
    look->transform().SetLocalRotation(QuatFromEuler(Vec3(90.0f, 0.0f, 0.0f)));
    look->transform().SetLocalScale(Vec3(0.6f));
    auto* mr = look->AddComponent<MeshRenderer>();
    mr->mesh = Resources::Load<Mesh>("Meshes/Play/NavArrow");
    mr->materials = {Resources::Load<Material>("Misc/NavArrow")};
    arrow->LateUpdate();
    return o;
}

void NavArrow::Reflect() {
    TypeBuilder<NavArrow>("NavArrow")
        .Field("target", &NavArrow::target)
        .Field("carTransform", &NavArrow::carTransform)
        .Field("above", &NavArrow::above);
}

}  // namespace dg
