#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace dg {

class GameObject;
class Transform;
struct TypeInfo;
class Collider;
struct Collision;

// A behaviour attached to a scene object. The engine calls the lifecycle operations in the usual order:
// Awake, OnEnable, Start (before the first update), FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const TypeInfo& Type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // True once Destroy has been asked for this component or its object.
    bool IsBeingDestroyed() const { return destroying_; }

    template <class T>
    T* GetComponent() const;

    // Routines run until they finish, are stopped, or their object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Calls fn after `delay` seconds of game time, then every `interval` seconds, until stopped.
    RoutineHandle InvokeRepeating(std::function<void()> fn, float delay, float interval);
    // Calls fn once after `delay` seconds of game time.
    RoutineHandle Invoke(std::function<void()> fn, float delay);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

  private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;

    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint64_t sequence_ = 0;
    int executionOrder_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    bool listed_ = false;
    uint32_t liveRoutines_ = 0;  // routines it owns that have not ended (kept by the routine scheduler)
    // Where the component waits in each of the engine's lists (behaviours, starts, activations, destroys), so
    // that it can leave any of them at once when it is destroyed.
    struct ListPlace {
        std::vector<Component*>* list = nullptr;
        size_t index = 0;
    };
    ListPlace places_[4];
};

}  // namespace dg
