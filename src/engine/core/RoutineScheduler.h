#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace dg {

class Component;

// Keeps started routines and resumes each when what it waits for has come.
class RoutineScheduler {
  public:
    ~RoutineScheduler();

    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t count() const;

    // After the frame's updates: routines waiting for a frame, seconds or a condition.
    void ResumeFrame();
    // After each fixed step.
    void ResumeFixed();
    void Clear();

  private:
    struct Entry {
        uint64_t id = 0;
        Routine::Handle handle;
        Component* owner = nullptr;
        ObjectId ownerId;
        uint64_t parent = 0;
        uint64_t child = 0;
        int64_t resumedFrame = -1;
        bool dead = false;
        bool running = false;
    };

    Entry* Find(uint64_t id);
    const Entry* Find(uint64_t id) const;
    // Runs the routine until it next waits; handles a child it starts and a parent it finishes.
    void Resume(uint64_t id);
    bool Ready(const Entry& e) const;
    void Kill(uint64_t id);
    void MarkDead(Entry& e);
    void Sweep();

    static void Count(Component* owner, int change);

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    bool sweeping_ = false;
};

}  // namespace dg
