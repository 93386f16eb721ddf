/*
 * Runs coroutines as game routines. A co_await goes through await_transform, which records in the
 * promise what the routine waits for and suspends it; ResumeFrame and ResumeFixed test that record
 * on each pass. Resume does the central work: it runs a routine to its next wait, reports an
 * exception, starts an awaited child or continues a waiting parent. Stopping only marks entries
 * dead, and Sweep, at the end of ResumeFrame, frees their frames. Links between routines are ids,
 * since entries_ may move its elements when a routine starts another.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace dg {

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = RoutineWait::GameTime;
    // The deadline is fixed when the wait begins: at time 10.0, a wait of 1.5 gives 11.5, and the
    // first ResumeFrame at or past that resumes the routine.
    until = detail::Clock().time + static_cast<double>(w.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = RoutineWait::RealTime;
    until = detail::Clock().realtime + static_cast<double>(w.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = RoutineWait::NextFrame;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForFixedUpdate) {
    wait = RoutineWait::FixedUpdate;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = RoutineWait::Until;
    predicate = std::move(w.predicate);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    wait = RoutineWait::While;
    predicate = std::move(w.predicate);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine c) {
    wait = RoutineWait::Child;
    // Release hands the child's frame to this promise. Resume takes it from there once the parent
    // is suspended, and gives it an entry of its own.
    child = c.Release();
    return {};
}

RoutineHandle Routines::Start(Routine routine, Component* owner) {
    return Engine::Current().routines().Start(std::move(routine), owner);
}

void Routines::Stop(RoutineHandle handle) {
    if (Engine* e = Engine::TryCurrent()) e->routines().Stop(handle);
}

bool Routines::IsRunning(RoutineHandle handle) {
    Engine* e = Engine::TryCurrent();
    return e && e->routines().IsRunning(handle);
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
    entries_.clear();
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
    for (auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
    for (const auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

// Runs the routine up to its first wait before returning, so the handle may name one that has
// already finished. An empty routine, or one refused because of its owner, gives an empty handle.
RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (owner && (!owner->gameObject().activeInHierarchy() || owner->IsBeingDestroyed())) {
        // Like the usual engines: a routine cannot start on an inactive object.
        h.destroy();
        return {};
    }
    Entry e;
    e.id = nextId_++;
    e.handle = h;
    e.owner = owner;
    e.ownerId = owner ? owner->Id() : ObjectId{};
    entries_.push_back(e);
    Count(owner, 1);
    const uint64_t id = e.id;
    Resume(id);
    return RoutineHandle{id};
}

// Marks the routine, its child and the parent waiting on it as dead, but frees nothing, so a
// routine can stop itself while it runs. Marking comes before the recursion: child and parent lead
// back to each other, and the dead flag ends the loop.
void RoutineScheduler::Kill(uint64_t id) {
    Entry* e = Find(id);
    if (!e || e->dead) return;
    MarkDead(*e);
    const uint64_t child = e->child;
    const uint64_t parent = e->parent;
    if (child) Kill(child);
    // A parent waiting on a routine that is stopped is stopped with it.
    if (parent) {
        if (Entry* p = Find(parent); p && p->child == id) Kill(parent);
    }
}

// Each component counts its live routines, so that stopping the routines of one that has none costs nothing
// (an object destroyed asks for each of its components).
void RoutineScheduler::Count(Component* owner, int change) {
    if (!owner) return;
    owner->liveRoutines_ =
        static_cast<uint32_t>(std::max(0, static_cast<int>(owner->liveRoutines_) + change));
}

void RoutineScheduler::MarkDead(Entry& e) {
    e.dead = true;
    // An owner already gone (its routine is swept after it) has no count left to keep.
    if (e.owner && Object::IsAlive(e.ownerId)) Count(e.owner, -1);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (handle.id) Kill(handle.id);
}

// A null owner stops the routines that were started without one.
void RoutineScheduler::StopAllOf(const Component* owner) {
    if (owner && owner->liveRoutines_ == 0) return;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].owner == owner && !entries_[i].dead) Kill(entries_[i].id);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = Find(handle.id);
    return e && !e->dead;
}

size_t RoutineScheduler::count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void RoutineScheduler::Resume(uint64_t id) {
    Entry* e = Find(id);
    if (!e || e->dead) return;
    if (e->owner && !Object::IsAlive(e->ownerId)) {
        Kill(id);
        return;
    }
    Routine::Handle h = e->handle;
    Component* owner = e->owner;
    e->running = true;
    e->resumedFrame = Time::frameCount();
    h.promise().wait = RoutineWait::None;
    h.resume();
    // The routine may have started others while it ran, and a growing entries_ moves its elements,
    // so the entry is looked up again.
    e = Find(id);
    e->running = false;
    if (h.promise().error) {
        std::string what = "unknown exception";
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {
        }
        h.promise().error = nullptr;
        Engine::Current().ReportException(owner, "routine", what.c_str());
        // Also stops the parents waiting on this routine; the exception is reported here and not
        // rethrown into them.
        Kill(id);
        return;
    }
    // Stopped during its own run: MarkDead has already lowered the owner's count, and a second
    // call would lower it again.
    if (e->dead) return;
    if (h.done()) {
        MarkDead(*e);
        const uint64_t parent = e->parent;
        if (parent) {
            if (Entry* p = Find(parent); p && !p->dead && p->child == id) {
                // Cleared before the parent runs, since the parent may await another child at once
                // and its new id must not be wiped. The parent continues in the same frame,
                // without waiting for the next pass.
                p->child = 0;
                Resume(parent);
            }
        }
        return;
    }
    if (h.promise().wait == RoutineWait::Child) {
        Routine::Handle childHandle = std::exchange(h.promise().child, {});
        Entry c;
        c.id = nextId_++;
        c.handle = childHandle;
        // The child shares its parent's owner, so StopAllOf reaches both and both are in the
        // owner's count.
        c.owner = owner;
        c.ownerId = e->ownerId;
        c.parent = id;
        // Set before push_back, which may reallocate entries_ and leave e dangling.
        e->child = c.id;
        entries_.push_back(c);
        Count(owner, 1);
        Resume(c.id);
    }
}

// Tells whether ResumeFrame may resume the entry. A parent with a child is not ready whatever the
// clock says: the child's end resumes it.
bool RoutineScheduler::Ready(const Entry& e) const {
    if (e.dead || e.running || e.child) return false;
    auto& p = e.handle.promise();
    switch (p.wait) {
        case RoutineWait::NextFrame:
            // A routine that runs in frame 7 and awaits NextFrame is passed over by the
            // ResumeFrame of frame 7 and resumed in frame 8.
            return e.resumedFrame != Time::frameCount();
        case RoutineWait::GameTime:
            return detail::Clock().time >= p.until;
        case RoutineWait::RealTime:
            return detail::Clock().realtime >= p.until;
        case RoutineWait::Until:
            // With an empty predicate, WaitUntil does not come true, while WaitWhile ends at the
            // next pass.
            return p.predicate && p.predicate();
        case RoutineWait::While:
            return !p.predicate || !p.predicate();
        case RoutineWait::None:
        case RoutineWait::FixedUpdate:
        case RoutineWait::Child:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeFrame() {
    // Routines started during the pass lie beyond n and are first tested in the next one; the
    // second bound covers a list that has become shorter.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        bool ready = false;
        Engine::Current().Call(entries_[i].owner, "routine wait", [&] { ready = Ready(entries_[i]); });
        if (ready) Resume(entries_[i].id);
    }
    Sweep();
}

// Does not sweep: routines that end in a fixed step keep their entries until a later ResumeFrame.
void RoutineScheduler::ResumeFixed() {
    const size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.dead && !e.running && !e.child && e.handle.promise().wait == RoutineWait::FixedUpdate)
            Resume(e.id);
    }
}

void RoutineScheduler::Sweep() {
    // Frames of stopped routines are freed only when none of them is running.
    for (const auto& e : entries_)
        if (e.running) return;
    // An entry holds a bare coroutine handle, so erasing it would not free the frame; destroy must
    // come first.
    auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
        if (!e.dead) return false;
        if (e.handle) e.handle.destroy();
        return true;
    });
    entries_.erase(it, entries_.end());
}

}  // namespace dg
