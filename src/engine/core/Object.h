#pragma once

#include <cstdint>
#include <string>

namespace dg {

// Identity of a live engine object: a slot index and the slot's generation when the object took it.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

// Base of scene objects and components. Registers itself so that weak handles can tell when it is gone.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // Is the object with this id still alive? Used by Ref<T>.
    static bool IsAlive(ObjectId id);
    static Object* Find(ObjectId id);

  private:
    ObjectId id_;
};

}  // namespace dg
