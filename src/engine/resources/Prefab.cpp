#include "engine/resources/Prefab.h"

#include <map>
#include <set>
#include <string_view>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"

using nlohmann::json;

namespace dg {
namespace {

const std::set<std::string, std::less<>> kNodeKeys = {"name",       "tag",      "layer",    "active",
                                                      "static",     "position", "rotation", "scale",
                                                      "components", "children", "prefab"};

std::string NodeName(const json& node) {
    auto it = node.find("name");
    return it != node.end() && it->is_string() ? it->get<std::string>() : "GameObject";
}

// Paths of a file: "" is the (first) root, "A/B" walks child names from it; in a scene the first
// segment names a root object.
class TreeIndex {
  public:
    TreeIndex(const std::vector<json>& roots, bool isScene) {
        if (isScene) {
            for (const auto& r : roots)
                Index(r, NodeName(r));
        } else if (!roots.empty()) {
            Index(roots[0], "");
        }
    }
    const json* Node(std::string_view path) const {
        auto it = nodes_.find(path);
        return it == nodes_.end() ? nullptr : it->second;
    }

  private:
    void Index(const json& node, const std::string& path) {
        nodes_.emplace(path, &node);  // the first of equal names wins, as in a search by name
        auto children = node.find("children");
        if (children == node.end() || !children->is_array()) return;
        for (const auto& c : *children)
            Index(c, path.empty() ? NodeName(c) : path + "/" + NodeName(c));
    }
    std::map<std::string, const json*, std::less<>> nodes_;
};

class CheckResolver final : public ObjectResolver {
  public:
    explicit CheckResolver(const TreeIndex& index) : index_(index) {}
    bool Exists(std::string_view path) const override { return index_.Node(path) != nullptr; }
    bool HasComponent(std::string_view path, const TypeInfo& type) const override {
        const json* node = index_.Node(path);
        if (!node) return false;
        auto comps = node->find("components");
        if (comps == node->end()) return false;
        for (const auto& c : *comps) {
            const TypeInfo* t = TypeRegistry::Find(c.value("type", std::string()));
            if (t && t->IsA(type)) return true;
        }
        return false;
    }
    GameObject* Resolve(std::string_view) const override { return nullptr; }

  private:
    const TreeIndex& index_;
};

class BuiltResolver final : public ObjectResolver {
  public:
    BuiltResolver(const TreeIndex& index, const std::map<const json*, GameObject*>& built)
        : index_(index), built_(built) {}
    bool Exists(std::string_view path) const override { return index_.Node(path) != nullptr; }
    bool HasComponent(std::string_view path, const TypeInfo&) const override { return Exists(path); }
    GameObject* Resolve(std::string_view path) const override {
        const json* node = index_.Node(path);
        if (!node) return nullptr;
        auto it = built_.find(node);
        return it == built_.end() ? nullptr : it->second;
    }

  private:
    const TreeIndex& index_;
    const std::map<const json*, GameObject*>& built_;
};

struct Checker {
    const std::string& file;
    CheckResolver resolver;

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw ContentError(file + ": " + where + ": " + what);
    }

    void CheckVector(const json& node, const char* key, const std::string& where) const {
        auto it = node.find(key);
        if (it == node.end()) return;
        try {
            Vec3 v;
            FieldReadContext ctx{file, &resolver, true};
            FieldTraits<Vec3>::Read(*it, v, ctx);
        } catch (const ContentError& e) {
            Fail(where + "." + key, e.what());
        }
    }

    void CheckNode(const json& node, const std::string& where, int depth) const {
        if (depth > Resources::kMaxNesting)
            Fail(where, "objects are nested deeper than " + std::to_string(Resources::kMaxNesting));
        if (!node.is_object()) Fail(where, "an object must be a JSON object");
        for (const auto& [key, value] : node.items())
            if (!kNodeKeys.contains(key)) Fail(where, "unknown object property \"" + key + "\"");
        if (auto it = node.find("name"); it != node.end() && !it->is_string())
            Fail(where + ".name", "expected a text");
        if (auto it = node.find("tag"); it != node.end() && !it->is_string())
            Fail(where + ".tag", "expected a text");
        if (auto it = node.find("active"); it != node.end() && !it->is_boolean())
            Fail(where + ".active", "expected true or false");
        if (auto it = node.find("static"); it != node.end() && !it->is_boolean())
            Fail(where + ".static", "expected true or false");
        if (auto it = node.find("layer"); it != node.end()) {
            if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 31)
                Fail(where + ".layer", "expected a layer number 0 ... 31");
        }
        CheckVector(node, "position", where);
        CheckVector(node, "rotation", where);
        CheckVector(node, "scale", where);
        if (auto it = node.find("prefab"); it != node.end()) {
            if (!it->is_string()) Fail(where + ".prefab", "expected a resource path");
            const std::string path = it->get<std::string>();
            const std::string refused = Resources::CheckPath(path);
            if (!refused.empty())
                Fail(where + ".prefab", "the resource path '" + path + "' is refused: " + refused);
            auto nested = Resources::Load<Prefab>(path);
            if (!nested || nested->isScene()) Fail(where + ".prefab", "no prefab loads from '" + path + "'");
        }
        if (auto comps = node.find("components"); comps != node.end()) {
            if (!comps->is_array()) Fail(where + ".components", "expected a list");
            for (size_t i = 0; i < comps->size(); ++i)
                CheckComponent((*comps)[i], where + ".components[" + std::to_string(i) + "]");
        }
        if (auto children = node.find("children"); children != node.end()) {
            if (!children->is_array()) Fail(where + ".children", "expected a list");
            for (const auto& c : *children)
                CheckNode(c, where + "/" + NodeName(c), depth + 1);
        }
    }

    void CheckComponent(const json& comp, const std::string& where) const {
        if (!comp.is_object()) Fail(where, "a component must be a JSON object");
        auto typeIt = comp.find("type");
        if (typeIt == comp.end() || !typeIt->is_string()) Fail(where, "a component needs a \"type\"");
        const std::string typeName = typeIt->get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type || type->isStatic) Fail(where, "unknown component type \"" + typeName + "\"");
        if (!type->create)
            Fail(where, "the component type \"" + typeName + "\" cannot be created from a file");
        if (typeName == "Transform") Fail(where, "the transform is given by position, rotation and scale");
        // Fields are read into a scratch component that never joins a scene.
        std::unique_ptr<Component> scratch = type->create();
        FieldReadContext ctx{file, &resolver, true};
        for (const auto& [key, value] : comp.items()) {
            if (key == "type" || key == "enabled") continue;
            const FieldInfo* field = type->FindField(key);
            if (!field) Fail(where, "the component " + typeName + " has no field \"" + key + "\"");
            try {
                field->read(scratch.get(), value, ctx);
            } catch (const ContentError& e) {
                Fail(where + "." + key, e.what());
            }
        }
        if (auto it = comp.find("enabled"); it != comp.end() && !it->is_boolean())
            Fail(where + ".enabled", "expected true or false");
    }
};

json ParseLimited(const std::string& text, const std::string& file) {
    bool tooDeep = false;
    json::parser_callback_t limit = [&](int depth, json::parse_event_t, json&) {
        // Each object level of the tree is two JSON levels ("children" list, then object).
        if (depth > 4 * Resources::kMaxNesting + 8) tooDeep = true;
        return !tooDeep;
    };
    json j;
    try {
        j = json::parse(text, limit, true, false);
    } catch (const json::parse_error& e) {
        throw ContentError(file + ": not valid JSON: " + e.what());
    } catch (const json::out_of_range& e) {
        // A number beyond a double (1e400) is valid JSON that the parser refuses to hold.
        throw ContentError(file + ": a number is out of range: " + e.what());
    }
    if (tooDeep)
        throw ContentError(file + ": objects are nested deeper than " +
                           std::to_string(Resources::kMaxNesting));
    return j;
}

void ApplyTransform(const json& node, Transform& t) {
    FieldReadContext ctx;
    if (auto it = node.find("position"); it != node.end()) {
        Vec3 v;
        FieldTraits<Vec3>::Read(*it, v, ctx);
        t.SetLocalPosition(v);
    }
    if (auto it = node.find("rotation"); it != node.end()) {
        Quat q;
        FieldTraits<Quat>::Read(*it, q, ctx);
        t.SetLocalRotation(q);
    }
    if (auto it = node.find("scale"); it != node.end()) {
        Vec3 v;
        FieldTraits<Vec3>::Read(*it, v, ctx);
        t.SetLocalScale(v);
    }
}

struct Builder {
    std::map<const json*, GameObject*> built;
    std::vector<std::pair<Component*, const json*>> fields;

    GameObject* BuildNode(const json& node, Transform* parent) {
        GameObject* o = nullptr;
        if (auto it = node.find("prefab"); it != node.end()) {
            auto nested = Resources::Load<Prefab>(it->get<std::string>());
            o = nested ? nested->Build(parent, nullptr, nullptr) : GameObject::Create(NodeName(node), parent);
            if (node.contains("name")) o->SetName(NodeName(node));
        } else {
            o = GameObject::Create(NodeName(node), parent);
        }
        built[&node] = o;
        if (auto it = node.find("active"); it != node.end() && !it->get<bool>()) o->SetActive(false);
        if (auto it = node.find("tag"); it != node.end()) o->SetTag(it->get<std::string>());
        if (auto it = node.find("layer"); it != node.end()) o->SetLayer(it->get<int>());
        if (auto it = node.find("static"); it != node.end()) o->SetStatic(it->get<bool>());
        ApplyTransform(node, o->transform());
        if (auto comps = node.find("components"); comps != node.end()) {
            for (const auto& comp : *comps) {
                const TypeInfo* type = TypeRegistry::Find(comp["type"].get<std::string>());
                Component* c = o->AddComponent(*type);
                if (auto en = comp.find("enabled"); en != comp.end() && !en->get<bool>())
                    c->SetEnabled(false);
                fields.emplace_back(c, &comp);
            }
        }
        if (auto children = node.find("children"); children != node.end())
            for (const auto& c : *children)
                BuildNode(c, &o->transform());
        return o;
    }
};

}  // namespace

std::shared_ptr<Prefab> Prefab::Parse(const std::string& text, const std::string& file, bool isScene) {
    json j = ParseLimited(text, file);
    auto prefab = std::make_shared<Prefab>();
    prefab->file_ = file;
    prefab->isScene_ = isScene;
    if (isScene) {
        if (!j.is_object()) throw ContentError(file + ": a scene must be a JSON object");
        for (const auto& [key, value] : j.items())
            if (key != "objects" && key != "name")
                throw ContentError(file + ": unknown scene property \"" + key + "\"");
        auto objects = j.find("objects");
        if (objects == j.end() || !objects->is_array())
            throw ContentError(file + ": a scene needs a list \"objects\"");
        for (auto& o : *objects)
            prefab->roots_.push_back(std::move(o));
    } else {
        prefab->roots_.push_back(std::move(j));
    }
    TreeIndex index(prefab->roots_, isScene);
    Checker checker{file, CheckResolver(index)};
    for (const auto& r : prefab->roots_)
        checker.CheckNode(r, NodeName(r), 1);
    return prefab;
}

std::unique_ptr<Component> Prefab::ReadRootComponent(const TypeInfo& type) const {
    if (roots_.empty() || !type.create) return nullptr;
    auto comps = roots_[0].find("components");
    if (comps == roots_[0].end()) return nullptr;
    for (const auto& comp : *comps) {
        const TypeInfo* t = TypeRegistry::Find(comp["type"].get<std::string>());
        if (!t || !t->IsA(type)) continue;
        std::unique_ptr<Component> c = t->create();
        TreeIndex index(roots_, isScene_);
        CheckResolver resolver(index);
        FieldReadContext ctx{file_, &resolver, true};
        for (const auto& [key, value] : comp.items()) {
            if (key == "type" || key == "enabled") continue;
            t->FindField(key)->read(c.get(), value, ctx);
        }
        return c;
    }
    return nullptr;
}

GameObject* Prefab::Build(Transform* parent, const Vec3* position, const Quat* rotation) const {
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    GameObject* first = nullptr;
    try {
        Builder b;
        for (const auto& r : roots_) {
            GameObject* o = b.BuildNode(r, parent);
            if (!first) first = o;
        }
        if (first && position) first->transform().SetPosition(*position);
        if (first && rotation) first->transform().SetRotation(*rotation);
        TreeIndex index(roots_, isScene_);
        BuiltResolver resolver(index, b.built);
        FieldReadContext ctx{file_, &resolver, false};
        for (auto& [c, comp] : b.fields) {
            for (const auto& [key, value] : comp->items()) {
                if (key == "type" || key == "enabled") continue;
                try {
                    c->Type().FindField(key)->read(c, value, ctx);
                } catch (const std::exception& e) {
                    Log::Error(file_ + ": " + c->gameObject().transform().HierarchyPath() + "." + key + ": " +
                               e.what());
                }
            }
        }
    } catch (...) {
        engine.EndBuild();
        throw;
    }
    engine.EndBuild();
    return first;
}

}  // namespace dg
