#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace dg {
namespace {
Engine* gCurrent = nullptr;
}  // namespace

bool BuildRegisteredScene(Scene& scene, const std::string& name);

void Engine::Enlist(std::vector<Component*>& list, Component* c, ListKind kind) {
    c->places_[kind] = {&list, list.size()};
    list.push_back(c);
}

std::vector<Component*>* Engine::Delist(Component* c, ListKind kind) {
    Component::ListPlace& place = c->places_[kind];
    std::vector<Component*>* list = place.list;
    if (!list) return nullptr;
    if (place.index < list->size() && (*list)[place.index] == c) {
        (*list)[place.index] = nullptr;
    } else if (auto it = std::find(list->begin(), list->end(), c); it != list->end()) {
        *it = nullptr;
    }
    place.list = nullptr;
    return list;
}

void Engine::Renumber(std::vector<Component*>& list, ListKind kind) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->places_[kind] = {&list, i};
}

void Engine::ForgetPlaces(std::vector<Component*>& batch, ListKind kind) {
    for (Component* c : batch)
        if (c && c->places_[kind].list == &batch) c->places_[kind].list = nullptr;
    batch.clear();
}

bool Engine::InOrder(const Component* a, const Component* b) {
    if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
    return a->sequence_ < b->sequence_;
}

Engine::Engine() {
    if (gCurrent) throw std::logic_error("only one engine runs at a time");
    gCurrent = this;
    detail::Clock() = detail::TimeState{};
    Random::Reset();
    routines_ = std::make_unique<RoutineScheduler>();
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    active_ = std::make_unique<Scene>("");
}

Engine::~Engine() {
    ProcessDestroys();
    ClearScene(*active_);
    ClearScene(*persistent_);
    routines_->Clear();
    active_.reset();
    persistent_.reset();
    gCurrent = nullptr;
}

Engine& Engine::Current() {
    if (!gCurrent) throw std::logic_error("no engine is running");
    return *gCurrent;
}

Engine* Engine::TryCurrent() {
    return gCurrent;
}

void Engine::ReportException(Component* c, const char* callback, const char* what) {
    ++exceptionCount_;
    std::string who = "?";
    if (c && Object::IsAlive(c->Id())) {
        who = c->Type().name + "." + callback + " on '" + c->gameObject().transform().HierarchyPath() + "'";
    } else {
        who = callback;
    }
    lastException_ = "Exception in " + who + ": " + what;
    Log::Error(lastException_);
}

void Engine::ComponentBecameActive(Component* c) {
    if (c->destroying_) return;
    if (buildDepth_ > 0) {
        if (!c->places_[kActivationList].list) Enlist(deferredActivation_, c, kActivationList);
        return;
    }
    if (!c->listed_) {
        c->listed_ = true;
        Enlist(pendingAdd_, c, kBehaviourList);
    }
    if (!c->awoken_) {
        c->awoken_ = true;
        Call(c, "Awake", [c] { c->Awake(); });
        if (!c->gameObject().activeInHierarchy() || c->destroying_) return;
    }
    if (c->enabled_) {
        Call(c, "OnEnable", [c] { c->OnEnable(); });
        if (!c->started_) QueueStart(c);
    }
}

void Engine::ComponentBecameInactive(Component* c) {
    routines_->StopAllOf(c);
    if (!c->awoken_ || !c->enabled_) return;
    Call(c, "OnDisable", [c] { c->OnDisable(); });
}

void Engine::EndBuild() {
    if (--buildDepth_ > 0) return;
    // A component destroyed while the batch runs leaves its place in it empty.
    std::vector<Component*> queued = std::move(deferredActivation_);
    deferredActivation_.clear();
    std::erase(queued, nullptr);
    std::stable_sort(queued.begin(), queued.end(), InOrder);
    Renumber(queued, kActivationList);
    for (size_t i = 0; i < queued.size(); ++i) {
        Component* c = queued[i];
        if (!c) continue;
        Delist(c, kActivationList);
        if (c->destroying_ || !c->gameObject().activeInHierarchy() || c->awoken_) continue;
        ComponentBecameActive(c);
    }
    ForgetPlaces(queued, kActivationList);
}

void Engine::QueueStart(Component* c) {
    if (c->startQueued_ || c->started_) return;
    c->startQueued_ = true;
    Enlist(startQueue_, c, kStartList);
}

void Engine::MergePending() {
    std::erase(pendingAdd_, nullptr);
    if (pendingAdd_.empty()) return;
    if (holes_) Compact();
    std::sort(pendingAdd_.begin(), pendingAdd_.end(), InOrder);
    const size_t middle = behaviours_.size();
    behaviours_.insert(behaviours_.end(), pendingAdd_.begin(), pendingAdd_.end());
    pendingAdd_.clear();
    std::inplace_merge(behaviours_.begin(), behaviours_.begin() + static_cast<std::ptrdiff_t>(middle),
                       behaviours_.end(), InOrder);
    Renumber(behaviours_, kBehaviourList);
}

void Engine::Compact() {
    std::erase(behaviours_, nullptr);
    Renumber(behaviours_, kBehaviourList);
    holes_ = 0;
}

void Engine::RunStarts() {
    while (!startQueue_.empty()) {
        // A component destroyed while the batch runs leaves its place in it empty.
        std::vector<Component*> batch = std::move(startQueue_);
        startQueue_.clear();
        std::erase(batch, nullptr);
        std::stable_sort(batch.begin(), batch.end(), InOrder);
        Renumber(batch, kStartList);
        for (size_t i = 0; i < batch.size(); ++i) {
            Component* c = batch[i];
            if (!c) continue;
            Delist(c, kStartList);
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            Call(c, "Start", [c] { c->Start(); });
        }
        ForgetPlaces(batch, kStartList);
    }
}

void Engine::RunFixedSteps() {
    auto& clock = detail::Clock();
    clock.fixedAccumulator += clock.deltaTime;
    const double step = clock.fixedDeltaTime;
    const int maxSteps =
        std::max(1, static_cast<int>(std::floor(Time::kMaximumFixedTimePerFrame / step + 1e-6)));
    int steps = static_cast<int>(std::floor(clock.fixedAccumulator / step + 1e-9));
    if (steps > maxSteps) {
        clock.droppedFixedSteps += steps - maxSteps;
        clock.fixedAccumulator -= (steps - maxSteps) * step;
        steps = maxSteps;
    }
    for (int s = 0; s < steps; ++s) {
        clock.fixedAccumulator -= step;
        clock.fixedTime += step;
        clock.inFixedStep = true;
        MergePending();
        RunStarts();
        const size_t n = behaviours_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = behaviours_[i];
            if (c && c->started_ && c->isActiveAndEnabled())
                Call(c, "FixedUpdate", [c] { c->FixedUpdate(); });
        }
        for (size_t i = 0; i < active_->systems_.size(); ++i)
            active_->systems_[i].second->FixedStep(static_cast<float>(step));
        routines_->ResumeFixed();
        clock.inFixedStep = false;
    }
    if (clock.fixedAccumulator < 0) clock.fixedAccumulator = 0;
}

void Engine::Step(float dt) {
    if (!(dt >= 0.0f) || !std::isfinite(dt)) dt = 0.0f;
    auto& clock = detail::Clock();
    ++clock.frameCount;
    clock.unscaledDeltaTime = dt;
    clock.deltaTime = dt * clock.timeScale;
    clock.time += clock.deltaTime;
    clock.unscaledTime += dt;
    clock.realtime += dt;

    MergePending();
    RunStarts();
    RunFixedSteps();

    MergePending();
    RunStarts();
    {
        const size_t n = behaviours_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = behaviours_[i];
            if (c && c->started_ && c->isActiveAndEnabled()) Call(c, "Update", [c] { c->Update(); });
        }
    }
    for (size_t i = 0; i < active_->systems_.size(); ++i)
        active_->systems_[i].second->Update();
    routines_->ResumeFrame();
    MergePending();
    {
        const size_t n = behaviours_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = behaviours_[i];
            if (c && c->started_ && c->isActiveAndEnabled()) Call(c, "LateUpdate", [c] { c->LateUpdate(); });
        }
    }
    for (size_t i = 0; i < active_->systems_.size(); ++i)
        active_->systems_[i].second->LateUpdate();
    active_->started_ = true;
    for (auto& [id, hook] : lateFrameHooks_)
        Call(nullptr, "frame hook", hook);
    EndFrame();
}

void Engine::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        Step(dt);
}

void Engine::RunSeconds(float seconds, float dt) {
    const int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4f));
    RunFrames(frames, dt);
}

int Engine::AddLateFrameHook(FrameHook hook) {
    const int id = nextHookId_++;
    lateFrameHooks_.emplace(id, std::move(hook));
    return id;
}

void Engine::RemoveLateFrameHook(int id) {
    lateFrameHooks_.erase(id);
}

void Engine::EndFrame() {
    ProcessDestroys();
    LoadPendingScene();
    if (holes_) Compact();
}

void Engine::RequestDestroy(GameObject* o) {
    if (o->destroying_) return;
    o->destroyQueued_ = true;
    o->destroySlot_ = destroyObjects_.size();
    destroyObjects_.push_back(o);
    // Mark the whole subtree so that lookups and new work skip it.
    std::vector<Transform*> stack{o->transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().destroying_ = true;
        for (auto& c : t->gameObject().components_)
            c->destroying_ = true;
        for (Transform* ch : t->children())
            stack.push_back(ch);
    }
}

void Engine::RequestDestroy(Component* c) {
    if (c->destroying_) return;
    c->destroying_ = true;
    Enlist(destroyComponents_, c, kDestroyList);
}

void Engine::Unlist(Component* c) {
    routines_->StopAllOf(c);
    if (c->listed_) {
        if (Delist(c, kBehaviourList) == &behaviours_) ++holes_;
        c->listed_ = false;
    }
    Delist(c, kStartList);
    Delist(c, kActivationList);
    Delist(c, kDestroyList);
}

void Engine::DestroyNow(GameObject* o) {
    // Children first, then the object itself.
    const auto children = o->transform_->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        DestroyNow(&(*it)->gameObject());
    o->destroying_ = true;
    const bool wasActive = o->activeInHierarchy_;
    o->activeInHierarchy_ = false;
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        c->destroying_ = true;
        if (c == o->transform_) continue;
        routines_->StopAllOf(c);
        if (wasActive && c->awoken_ && c->enabled_) Call(c, "OnDisable", [c] { c->OnDisable(); });
    }
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c == o->transform_) continue;
        if (c->awoken_) Call(c, "OnDestroy", [c] { c->OnDestroy(); });
        Unlist(c);
    }
    o->transform_->DetachFromParent(true);
    for (Transform* ch : o->transform_->children())
        ch->parent_ = nullptr;
    o->transform_->children_.clear();
    if (o->destroyQueued_) {
        o->destroyQueued_ = false;
        if (o->destroySlot_ < destroyObjects_.size() && destroyObjects_[o->destroySlot_] == o)
            destroyObjects_[o->destroySlot_] = nullptr;
    }
    std::unique_ptr<GameObject> owned = o->scene_->Remove(o);
    owned.reset();
}

void Engine::ProcessDestroys() {
    // A callback may destroy further objects: keep going until nothing is left. Every step below costs the
    // same however many objects wait, so that destroying N objects costs N steps.
    for (;;) {
        while (destroyHead_ < destroyObjects_.size() && !destroyObjects_[destroyHead_])
            ++destroyHead_;
        const bool objectsLeft = destroyHead_ < destroyObjects_.size();
        if (!objectsLeft && destroyComponents_.empty()) break;
        if (!destroyComponents_.empty()) {
            // A component destroyed while the batch runs (with its object) leaves its place in it empty.
            std::vector<Component*> batch = std::move(destroyComponents_);
            destroyComponents_.clear();
            Renumber(batch, kDestroyList);
            for (size_t i = 0; i < batch.size(); ++i) {
                Component* c = batch[i];
                if (!c) continue;
                Delist(c, kDestroyList);
                GameObject& o = c->gameObject();
                if (o.destroyQueued_) continue;  // goes with its object
                routines_->StopAllOf(c);
                if (o.activeInHierarchy_ && c->awoken_ && c->enabled_)
                    Call(c, "OnDisable", [c] { c->OnDisable(); });
                if (c->awoken_) Call(c, "OnDestroy", [c] { c->OnDestroy(); });
                Unlist(c);
                auto it = std::find_if(o.components_.begin(), o.components_.end(),
                                       [c](const auto& p) { return p.get() == c; });
                if (it != o.components_.end()) o.components_.erase(it);
            }
            ForgetPlaces(batch, kDestroyList);
        }
        if (objectsLeft && destroyObjects_[destroyHead_]) {
            GameObject* o = destroyObjects_[destroyHead_];
            // A queued object inside a queued subtree goes with its ancestor.
            GameObject* top = o;
            for (Transform* t = o->transform_->parent(); t; t = t->parent())
                if (t->gameObject().destroyQueued_) top = &t->gameObject();
            DestroyNow(top);
        }
    }
    destroyObjects_.clear();
    destroyHead_ = 0;
}

void Engine::ClearScene(Scene& scene) {
    for (auto& [type, system] : scene.systems_)
        system->Unloading();
    // From the back, where the holes left by each subtree gone are dropped at no cost.
    for (;;) {
        while (!scene.objects_.empty() && !scene.objects_.back()) {
            scene.objects_.pop_back();
            if (scene.holes_) --scene.holes_;
        }
        if (scene.objects_.empty()) break;
        GameObject* root = &scene.objects_.back()->transform().root()->gameObject();
        DestroyNow(root);
        ProcessDestroys();
    }
    scene.holes_ = 0;
    scene.systems_.clear();
}

void Engine::LoadPendingScene() {
    if (pendingLoad_.empty()) return;
    const std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    ClearScene(*active_);
    auto scene = std::make_unique<Scene>(name);
    active_ = std::move(scene);
    BeginBuild();
    bool ok = false;
    try {
        ok = BuildRegisteredScene(*active_, name);
    } catch (const std::exception& e) {
        Log::Error("The scene \"" + name + "\" failed to build: " + e.what());
    }
    EndBuild();
    if (ok) sceneHistory_.push_back(name);
    ProcessDestroys();
}

}  // namespace dg
