#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace dg {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform().parent() && !o->IsBeingDestroyed()) roots.push_back(o.get());
    return roots;
}

}  // namespace dg
