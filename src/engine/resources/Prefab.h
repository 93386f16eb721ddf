#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/resources/Asset.h"

namespace dg {

class Component;
class GameObject;
class Transform;
struct TypeInfo;

// A checked tree of objects read from a prefab (.prefab, one root) or a scene (.scene, a list of roots
// under "objects"). Every component type, field and reference in it was checked when it loaded, and the
// file was compiled then into a typed build plan: component types, field values and the objects that
// reference fields point at are resolved once, so a build looks no name up and reads no value again.
class Prefab final : public Asset {
  public:
    // Parses and checks; throws ContentError naming the file and the field.
    static std::shared_ptr<Prefab> Parse(const std::string& text, const std::string& file, bool isScene);

    const std::vector<nlohmann::json>& roots() const { return roots_; }
    const std::string& file() const { return file_; }
    bool isScene() const { return isScene_; }

    // Creates the objects under `parent` (or at the top of the active scene). Awake and OnEnable run once
    // the whole tree exists with its fields set. A position or rotation given is the root's world pose.
    // Returns the (first) root.
    GameObject* Build(Transform* parent, const Vec3* position, const Quat* rotation) const;

    // Reads the root object's component of this type without building anything: a copy that never joins
    // a scene, with the file's field values (references to objects of the file stay empty). Null when the
    // root has no such component.
    std::unique_ptr<Component> ReadRootComponent(const TypeInfo& type) const;
    template <class T>
    std::unique_ptr<T> ReadRootComponent() const;

    struct Plan;

  private:
    std::vector<nlohmann::json> roots_;
    std::string file_;
    bool isScene_ = false;
    std::shared_ptr<const Plan> plan_;
};

}  // namespace dg

#include "engine/core/TypeRegistry.h"

namespace dg {
template <class T>
std::unique_ptr<T> Prefab::ReadRootComponent() const {
    const TypeInfo* type = TypeRegistry::Find(typeid(T));
    if (!type) return nullptr;
    std::unique_ptr<Component> c = ReadRootComponent(*type);
    return std::unique_ptr<T>(static_cast<T*>(c.release()));
}
}  // namespace dg
