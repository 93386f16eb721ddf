#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneSystem.h"

namespace dg {

class GameObject;

// A loaded scene: its objects and its services.
class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // True once the first frame of the scene has run its Start calls.
    bool started() const { return started_; }

    std::vector<GameObject*> RootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const {
        if (holes_) CloseHoles();
        return objects_;
    }

    template <class S>
    S& System() {
        if (S* s = FindSystem<S>()) return *s;
        auto owned = std::make_unique<S>(*this);
        S* raw = owned.get();
        systems_.emplace_back(typeid(S), std::move(owned));
        return *raw;
    }
    template <class S>
    S* FindSystem() const {
        for (const auto& [type, system] : systems_)
            if (type == typeid(S)) return static_cast<S*>(system.get());
        return nullptr;
    }
    const std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>>& systems() const {
        return systems_;
    }

  private:
    friend class GameObject;
    friend class Engine;
    void Add(std::unique_ptr<GameObject> object);
    // Takes the object out, leaving a hole that closes when the list is next read: taking out many objects
    // costs each of them the same.
    std::unique_ptr<GameObject> Remove(GameObject* object);
    void CloseHoles() const;

    std::string name_;
    bool started_ = false;
    mutable std::vector<std::unique_ptr<GameObject>> objects_;  // may hold holes (empty), see holes_
    mutable size_t holes_ = 0;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
};

}  // namespace dg
