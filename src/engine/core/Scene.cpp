/*
 * Keeps a scene's objects in one owning list, where each object stores its own index so that
 * removal seldom needs a search. Remove leaves an empty slot, and objects() closes such gaps
 * before anyone reads the list.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace dg {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects())
        if (!o->transform().parent() && !o->IsBeingDestroyed()) roots.push_back(o.get());
    return roots;
}

void Scene::Add(std::unique_ptr<GameObject> object) {
    if (!object) return;
    object->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Remove(GameObject* object) {
    auto place = object->sceneSlot_ < objects_.size() && objects_[object->sceneSlot_].get() == object
                     ? objects_.begin() + static_cast<std::ptrdiff_t>(object->sceneSlot_)
                     : std::find_if(objects_.begin(), objects_.end(),
                                    [object](const auto& p) { return p.get() == object; });
    if (place == objects_.end()) return nullptr;
    ++holes_;
    return std::move(*place);
}

void Scene::CloseHoles() const {
    std::erase(objects_, nullptr);
    // Slots shift when gaps close: with a hole at 1, the object at 2 moves to 1 and its stored
    // index must follow.
    for (size_t i = 0; i < objects_.size(); ++i)
        objects_[i]->sceneSlot_ = i;
    holes_ = 0;
}

}  // namespace dg
