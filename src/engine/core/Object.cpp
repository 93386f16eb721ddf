/*
 * Gives each live object an id made of a slot index and a generation, and finds objects by it.
 * Freed slots are reused, and the generation tells the old owner from the new.
 */
#include "engine/core/Object.h"

#include <vector>

namespace dg {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a default ObjectId is always empty
    std::vector<uint32_t> freeSlots;
};

Registry& Objects() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    Registry& r = Objects();
    uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[index].object = this;
    id_ = {index, r.slots[index].generation};
}

Object::~Object() {
    Registry& r = Objects();
    Slot& slot = r.slots[id_.index];
    slot.object = nullptr;
    // With slot 3 at generation 1, the id {3, 1} stops matching here, as the next object there
    // gets {3, 2}.
    ++slot.generation;
    r.freeSlots.push_back(id_.index);
}

Object* Object::Find(ObjectId id) {
    const Registry& r = Objects();
    if (id.index == 0 || id.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

bool Object::IsAlive(ObjectId id) {
    return Find(id) != nullptr;
}

}  // namespace dg
