#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace dg {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_ || destroying_) return;
    Engine& engine = Engine::Current();
    if (enabled) {
        engine.Call(this, "OnEnable", [this] { OnEnable(); });
        if (!started_) engine.QueueStart(this);
    } else {
        engine.Call(this, "OnDisable", [this] { OnDisable(); });
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Current().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::Current().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    Engine::Current().routines().StopAllOf(this);
}

namespace {

Routine RepeatRoutine(Component* self, std::function<void()> fn, float delay, float interval) {
    co_await WaitForSeconds{delay};
    for (;;) {
        // One failing call is logged and the schedule goes on.
        Engine::Current().Call(self, "repeating call", fn);
        co_await WaitForSeconds{interval};
    }
}

Routine OnceRoutine(Component* self, std::function<void()> fn, float delay) {
    co_await WaitForSeconds{delay};
    Engine::Current().Call(self, "delayed call", fn);
}

}  // namespace

RoutineHandle Component::InvokeRepeating(std::function<void()> fn, float delay, float interval) {
    return StartRoutine(RepeatRoutine(this, std::move(fn), delay, interval));
}

RoutineHandle Component::Invoke(std::function<void()> fn, float delay) {
    return StartRoutine(OnceRoutine(this, std::move(fn), delay));
}

}  // namespace dg
