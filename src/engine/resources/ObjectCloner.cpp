/*
 * Copies a live object tree in two passes. Copier first creates the objects and components and
 * notes which copy belongs to which original, then Instantiate carries the field values across.
 * The values wait for the second pass because a reference field may point at an object of the tree
 * that is created later. CloneResolver turns such paths into the new objects. Both passes run
 * between BeginBuild and EndBuild, which must stay paired when something throws.
 */
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"

namespace dg {
namespace {

// Reference fields write the target's path from its scene root; a copy maps the paths of the copied tree
// to the new objects and leaves every other path to its original target.
class CloneResolver final : public ObjectResolver {
  public:
    explicit CloneResolver(const std::map<std::string, GameObject*, std::less<>>& copies) : copies_(copies) {}
    bool Exists(std::string_view path) const override { return Resolve(path) != nullptr; }
    bool HasComponent(std::string_view path, const TypeInfo&) const override { return Exists(path); }
    GameObject* Resolve(std::string_view path) const override {
        // When "Level/Ship" is copied, a field holding "Level/Ship/Gun" gets the new Gun, while
        // "Level/Sun" is not in the map and goes to GameObject::Find.
        if (auto it = copies_.find(path); it != copies_.end()) return it->second;
        return GameObject::Find(path);
    }

  private:
    const std::map<std::string, GameObject*, std::less<>>& copies_;
};

struct Copier {
    std::map<std::string, GameObject*, std::less<>> copies;
    std::vector<std::pair<const Component*, Component*>> components;

    GameObject* Copy(const GameObject& original, Transform* parent) {
        GameObject* o = GameObject::Create(original.name(), parent);
        copies[original.transform().HierarchyPath()] = o;
        o->SetTag(original.tag());
        o->SetLayer(original.layer());
        o->SetStatic(original.isStatic());
        if (!original.activeSelf()) o->SetActive(false);
        const Transform& t = original.transform();
        o->transform().SetLocalPosition(t.localPosition());
        o->transform().SetLocalRotation(t.localRotation());
        o->transform().SetLocalScale(t.localScale());
        for (const auto& c : original.components()) {
            // The copy got its transform from Create and its local values above; adding the
            // component again would give it a second one.
            if (c.get() == &original.transform()) continue;
            const TypeInfo& type = c->Type();
            if (!type.create) {
                Log::Warning("A copy of '" + t.HierarchyPath() + "' leaves out its " + type.name +
                             " (not registered)");
                continue;
            }
            Component* copy = o->AddComponent(type);
            if (!c->enabled()) copy->SetEnabled(false);
            components.emplace_back(c.get(), copy);
        }
        for (const Transform* child : t.children())
            Copy(child->gameObject(), &o->transform());
        return o;
    }
};

}  // namespace

GameObject* Resources::Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                                   Transform* parent) {
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    GameObject* root = nullptr;
    try {
        Copier copier;
        root = copier.Copy(original, parent);
        // Replaces the position and rotation Copy took from the original root; the copied scale
        // stays.
        root->transform().SetPositionAndRotation(position, rotation);
        CloneResolver resolver(copier.copies);
        FieldReadContext ctx{"copy of " + original.transform().HierarchyPath(), &resolver, false};
        for (auto& [from, to] : copier.components) {
            // Climbs the base chain so that inherited fields are carried over too.
            for (const TypeInfo* type = &from->Type(); type; type = type->base) {
                for (const FieldInfo& field : type->fields) {
                    if (field.isStatic) continue;
                    try {
                        // Fields without a copy function go through JSON and back, which is where
                        // the resolver swaps references.
                        if (field.copy)
                            field.copy(to, from);
                        else
                            field.read(to, field.write(from), ctx);
                    } catch (const std::exception& e) {
                        // A failing field costs only its own value; the rest of the copy goes on.
                        Log::Error(ctx.file + ": " + type->name + "." + field.name + ": " + e.what());
                    }
                }
            }
        }
    } catch (...) {
        engine.EndBuild();
        throw;
    }
    engine.EndBuild();
    return root;
}

}  // namespace dg
