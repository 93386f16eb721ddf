#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

namespace dg {

class Component;
class GameObject;
class Scene;
class RoutineScheduler;

// The running engine: one per process at a time. Steps frames with an exact dt: starts, fixed steps
// (at most 0.1 s of them per frame), updates, routines, late updates, then the end of the frame
// (destruction, scene loads).
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    void Step(float dt);
    void RunFrames(int frames, float dt = 1.0f / 60.0f);
    void RunSeconds(float seconds, float dt = 1.0f / 60.0f);

    // Called on every frame after the late updates (drawing, audio, the UI event pump).
    using FrameHook = std::function<void()>;
    int AddLateFrameHook(FrameHook hook);
    void RemoveLateFrameHook(int id);

    // Exceptions caught in callbacks since start (each is also logged).
    int64_t exceptionCount() const { return exceptionCount_; }
    const std::string& lastException() const { return lastException_; }

    // --- internal interface for the core's own classes ---
    template <class F>
    void Call(Component* c, const char* callback, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            ReportException(c, callback, e.what());
        } catch (...) {
            ReportException(c, callback, "unknown exception");
        }
    }
    void ReportException(Component* c, const char* callback, const char* what);
    void ComponentBecameActive(Component* c);
    void ComponentBecameInactive(Component* c);
    void QueueStart(Component* c);
    void RequestDestroy(GameObject* o);
    void RequestDestroy(Component* c);
    void DestroyNow(GameObject* o);
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }
    RoutineScheduler& routines() { return *routines_; }

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    void RequestLoad(std::string name) { pendingLoad_ = std::move(name); }
    bool loadPending() const { return !pendingLoad_.empty(); }
    const std::vector<std::string>& sceneHistory() const { return sceneHistory_; }
    void ClearScene(Scene& scene);

  private:
    // The lists a component can wait in; it keeps its place in each (Component::places_) so that it leaves
    // any of them at once. A component that leaves leaves a hole (nullptr) that the list's walk skips.
    enum ListKind : size_t { kBehaviourList, kStartList, kActivationList, kDestroyList };
    static void Enlist(std::vector<Component*>& list, Component* c, ListKind kind);
    // Empties the component's place; returns the list it was in (nullptr when none).
    static std::vector<Component*>* Delist(Component* c, ListKind kind);
    static void Renumber(std::vector<Component*>& list, ListKind kind);
    // Forgets the places a walked batch still holds (the batch is about to go).
    static void ForgetPlaces(std::vector<Component*>& batch, ListKind kind);
    static bool InOrder(const Component* a, const Component* b);
    void MergePending();
    void RunStarts();
    void RunFixedSteps();
    void EndFrame();
    void ProcessDestroys();
    void Unlist(Component* c);
    void LoadPendingScene();
    void Compact();

    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::string pendingLoad_;
    std::vector<std::string> sceneHistory_;

    std::vector<Component*> behaviours_;  // sorted by execution order, then creation; nulls are holes
    std::vector<Component*> pendingAdd_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> deferredActivation_;
    std::vector<GameObject*> destroyObjects_;  // holes (nullptr) where an object went early
    size_t destroyHead_ = 0;                   // the first entry of destroyObjects_ not yet done
    std::vector<Component*> destroyComponents_;
    std::map<int, FrameHook> lateFrameHooks_;
    int nextHookId_ = 1;
    size_t holes_ = 0;
    int buildDepth_ = 0;
    uint64_t nextSequence_ = 1;
    int64_t exceptionCount_ = 0;
    std::string lastException_;

    friend class GameObject;
    friend class Component;
};

}  // namespace dg
