/*
 * Compiles the JSON text of a prefab or scene into a checked plan once, then creates objects from
 * that plan as often as asked. Parse limits the nesting, numbers the nodes with TreeIndex and has
 * Compiler turn each into a Plan::Node. Fields with a prepare step become setters; the others
 * become links, for which PlanResolver notes the node numbers they ask for. At a build,
 * ReplayResolver hands out the built objects in that same order, so reading the same value must
 * ask for its references in the same order each time. Node numbers must mean the same in the
 * index, the plan and the list of built objects.
 */
#include "engine/resources/Prefab.h"

#include <map>
#include <optional>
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

// CompileNode refuses a key outside this set, so a new object property has to be added here as
// well as read there.
const std::set<std::string, std::less<>> kNodeKeys = {"name",       "tag",      "layer",    "active",
                                                      "static",     "position", "rotation", "scale",
                                                      "components", "children", "prefab"};

// Also called on nodes that are not checked yet: find gives end() on JSON that is not an object,
// so such a node gets the fallback name here and its error in CompileNode.
std::string NodeName(const json& node) {
    auto it = node.find("name");
    return it != node.end() && it->is_string() ? it->get<std::string>() : "GameObject";
}

// Paths of a file: "" is the (first) root, "A/B" walks child names from it; in a scene the first
// segment names a root object. Nodes are numbered in build order (depth first, as they are built).
class TreeIndex {
  public:
    TreeIndex(const std::vector<json>& roots, bool isScene) {
        if (isScene) {
            for (const auto& r : roots)
                Index(r, NodeName(r), 0);
        } else if (!roots.empty()) {
            // The root of a prefab has the empty path, so its own name appears in no path of the
            // file.
            Index(roots[0], "", 0);
        }
    }
    const json* Node(std::string_view path) const {
        auto it = paths_.find(path);
        return it == paths_.end() ? nullptr : order_[static_cast<size_t>(it->second)];
    }
    // The node's number, -1 when no node has the path.
    int NumberOf(std::string_view path) const {
        auto it = paths_.find(path);
        return it == paths_.end() ? -1 : it->second;
    }
    int NumberOf(const json* node) const {
        auto it = numbers_.find(node);
        return it == numbers_.end() ? -1 : it->second;
    }

  private:
    void Index(const json& node, const std::string& path, int depth) {
        // Depth starts at 0 here and at 1 in CompileNode, so the compiler throws at a node too
        // deep before it reaches one this index left out.
        if (depth > Resources::kMaxNesting || !node.is_object()) return;  // refused by the compiler
        // Taken before the children are visited, so a parent has a lower number than its children.
        const int number = static_cast<int>(order_.size());
        // Keeps addresses into the caller's JSON, which must neither move nor change while the
        // index is in use.
        order_.push_back(&node);
        numbers_.emplace(&node, number);
        paths_.emplace(path, number);  // the first of equal names wins, as in a search by name
        auto children = node.find("children");
        if (children == node.end() || !children->is_array()) return;
        // In a prefab, a child "Arm" holding "Hand" gives "Arm" and "Arm/Hand"; under a scene root
        // "Robot" they are "Robot/Arm" and "Robot/Arm/Hand".
        for (const auto& c : *children)
            Index(c, path.empty() ? NodeName(c) : path + "/" + NodeName(c), depth + 1);
    }
    std::vector<const json*> order_;
    std::map<const json*, int> numbers_;
    std::map<std::string, int, std::less<>> paths_;
};

// Checks the file's references while it is compiled, and notes, in the order a field asks for them, which
// node each reference resolves to.
class PlanResolver final : public ObjectResolver {
  public:
    explicit PlanResolver(const TreeIndex& index) : index_(index) {}
    bool Exists(std::string_view path) const override { return index_.Node(path) != nullptr; }
    // Looks at the raw JSON because the target may come later in the file and not be compiled yet.
    // Malformed entries are passed over here; CompileComponent refuses them when it gets to them.
    // A component of a derived type satisfies a reference to its base.
    bool HasComponent(std::string_view path, const TypeInfo& type) const override {
        const json* node = index_.Node(path);
        if (!node) return false;
        auto comps = node->find("components");
        if (comps == node->end() || !comps->is_array()) return false;
        for (const auto& c : *comps) {
            if (!c.is_object()) continue;
            auto t = c.find("type");
            const TypeInfo* ct =
                t != c.end() && t->is_string() ? TypeRegistry::Find(t->get<std::string>()) : nullptr;
            if (ct && ct->IsA(type)) return true;
        }
        return false;
    }
    GameObject* Resolve(std::string_view path) const override {
        // Notes one number per request, -1 for a path without a node, so that the replay stays in
        // step. The result is null because no object exists while compiling.
        if (recording_) recording_->push_back(index_.NumberOf(path));
        return nullptr;
    }
    // Null stops the recording. The list must outlive the recording, as only its address is kept.
    void Record(std::vector<int>* into) { recording_ = into; }

  private:
    const TreeIndex& index_;
    std::vector<int>* recording_ = nullptr;
};

// At a build, hands out the objects a field's references were resolved to, in the order it asks for them.
class ReplayResolver final : public ObjectResolver {
  public:
    explicit ReplayResolver(const std::vector<GameObject*>& built) : built_(built) {}
    // The references were checked when the file was compiled, so a build does not check them
    // again.
    bool Exists(std::string_view) const override { return true; }
    bool HasComponent(std::string_view, const TypeInfo&) const override { return true; }
    GameObject* Resolve(std::string_view) const override {
        // Running past the end gives null, just as a recorded -1 does. Before the first Replay
        // both pointers are null, so each request yields null; ReadRootComponent relies on that
        // with an empty object list.
        const int node = next_ < end_ ? *next_++ : -1;
        return node >= 0 ? built_[static_cast<size_t>(node)] : nullptr;
    }
    // Must be called before each link is read, with that link's own part of Plan::targets.
    void Replay(const int* first, const int* last) {
        next_ = first;
        end_ = last;
    }

  private:
    const std::vector<GameObject*>& built_;
    // Mutable because Resolve is const in the interface but has to move on with each request.
    mutable const int* next_ = nullptr;
    const int* end_ = nullptr;
};

}  // namespace

// The typed form of a file: one entry per object in build order, each with its components, whose values
// are ready-made setters (and, for fields that refer to objects, the file's value with the objects it
// names already found).
struct Prefab::Plan {
    struct Link {
        const FieldInfo* field = nullptr;
        // Points into the prefab's roots_, which therefore must stay unchanged as long as the plan
        // is used.
        const json* value = nullptr;
        std::string key;
        // The link's slice of Plan::targets. If earlier links asked for 3 nodes and this field
        // asks for 2, firstTarget is 3 and targetCount 2, so it owns targets[3] and targets[4].
        size_t firstTarget = 0, targetCount = 0;
    };
    struct PlannedComponent {
        const TypeInfo* type = nullptr;
        bool enabled = true;
        // Each takes the component as an untyped pointer, so it must be given an object of this
        // entry's type.
        std::vector<std::function<void(void*)>> setters;
        std::vector<Link> links;
    };
    struct Node {
        int parent = -1;  // -1: a root, built under the build's parent
        std::string name;
        // Tells a name written in the file from the fallback, so that a nested prefab keeps its
        // own root name unless the file gives one.
        bool named = false;
        std::shared_ptr<Prefab> nested;
        bool active = true;
        // The optional values stay empty when the file leaves them out; Build then keeps what
        // Create or the nested prefab set.
        std::optional<std::string> tag;
        std::optional<int> layer;
        std::optional<bool> isStatic;
        std::optional<Vec3> position, scale;
        std::optional<Quat> rotation;
        std::vector<PlannedComponent> components;
    };
    std::vector<Node> nodes;
    std::vector<int> targets;  // node numbers asked for by the links, in order
    // The number of links in the plan. Build reserves by it, as there cannot be more components
    // with links than links.
    size_t linkCount = 0;
};

namespace {

using Plan = Prefab::Plan;

struct Compiler {
    const std::string& file;
    const TreeIndex& index;
    PlanResolver resolver;
    Plan& plan;

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw ContentError(file + ": " + where + ": " + what);
    }

    // Gives nothing when the key is absent, so that "not written" stays distinct from a value. A
    // failed read is thrown again with the place in the file added.
    template <class V>
    std::optional<V> ReadValue(const json& node, const char* key, const std::string& where) {
        auto it = node.find(key);
        if (it == node.end()) return std::nullopt;
        try {
            V v;
            FieldReadContext ctx{file, &resolver, true};
            FieldTraits<V>::Read(*it, v, ctx);
            return v;
        } catch (const ContentError& e) {
            Fail(where + "." + key, e.what());
        }
    }

    void CompileNode(const json& node, const std::string& where, int depth, int parent) {
        if (depth > Resources::kMaxNesting)
            Fail(where, "objects are nested deeper than " + std::to_string(Resources::kMaxNesting));
        if (!node.is_object()) Fail(where, "an object must be a JSON object");
        for (const auto& [key, value] : node.items())
            if (!kNodeKeys.contains(key)) Fail(where, "unknown object property \"" + key + "\"");
        const int number = static_cast<int>(plan.nodes.size());
        // Links store numbers from the index, while Build looks objects up by their position in
        // plan.nodes. If the two walks ever differed, references would land on wrong objects, so
        // the file is refused instead.
        if (index.NumberOf(&node) != number) Fail(where, "the object could not be numbered");
        Plan::Node n;
        n.parent = parent;
        n.name = NodeName(node);
        if (auto it = node.find("name"); it != node.end()) {
            if (!it->is_string()) Fail(where + ".name", "expected a text");
            n.named = true;
        }
        if (auto it = node.find("tag"); it != node.end()) {
            if (!it->is_string()) Fail(where + ".tag", "expected a text");
            n.tag = it->get<std::string>();
        }
        if (auto it = node.find("active"); it != node.end()) {
            if (!it->is_boolean()) Fail(where + ".active", "expected true or false");
            n.active = it->get<bool>();
        }
        if (auto it = node.find("static"); it != node.end()) {
            if (!it->is_boolean()) Fail(where + ".static", "expected true or false");
            n.isStatic = it->get<bool>();
        }
        if (auto it = node.find("layer"); it != node.end()) {
            // Compared as 64 bits before it is narrowed: 4294967296 would become 0 as a 32-bit int
            // and pass for a valid layer.
            if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 31)
                Fail(where + ".layer", "expected a layer number 0 ... 31");
            n.layer = it->get<int>();
        }
        n.position = ReadValue<Vec3>(node, "position", where);
        n.rotation = ReadValue<Quat>(node, "rotation", where);
        n.scale = ReadValue<Vec3>(node, "scale", where);
        if (auto it = node.find("prefab"); it != node.end()) {
            if (!it->is_string()) Fail(where + ".prefab", "expected a resource path");
            const std::string path = it->get<std::string>();
            // Checked here first so that the error names this file and place; Load would only log
            // the refusal and return null.
            const std::string refused = Resources::CheckPath(path);
            if (!refused.empty())
                Fail(where + ".prefab", "the resource path '" + path + "' is refused: " + refused);
            // Loads the nested file, and through it the files nested there. A prefab that contains
            // itself gets null from Resources::Load, which finds the path still loading, and fails
            // below.
            n.nested = Resources::Load<Prefab>(path);
            if (!n.nested || n.nested->isScene())
                Fail(where + ".prefab", "no prefab loads from '" + path + "'");
        }
        if (auto comps = node.find("components"); comps != node.end()) {
            if (!comps->is_array()) Fail(where + ".components", "expected a list");
            for (size_t i = 0; i < comps->size(); ++i)
                n.components.push_back(
                    CompileComponent((*comps)[i], where + ".components[" + std::to_string(i) + "]"));
        }
        // Must come before the children are compiled: this puts the node at position "number",
        // which the children store as their parent. n is moved from and must not be used
        // afterwards.
        plan.nodes.push_back(std::move(n));
        if (auto children = node.find("children"); children != node.end()) {
            if (!children->is_array()) Fail(where + ".children", "expected a list");
            for (const auto& c : *children)
                CompileNode(c, where + "/" + NodeName(c), depth + 1, number);
        }
    }

    Plan::PlannedComponent CompileComponent(const json& comp, const std::string& where) {
        if (!comp.is_object()) Fail(where, "a component must be a JSON object");
        auto typeIt = comp.find("type");
        if (typeIt == comp.end() || !typeIt->is_string()) Fail(where, "a component needs a \"type\"");
        const std::string typeName = typeIt->get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type || type->isStatic) Fail(where, "unknown component type \"" + typeName + "\"");
        if (!type->create)
            Fail(where, "the component type \"" + typeName + "\" cannot be created from a file");
        if (typeName == "Transform") Fail(where, "the transform is given by position, rotation and scale");
        Plan::PlannedComponent planned;
        planned.type = type;
        if (auto it = comp.find("enabled"); it != comp.end()) {
            if (!it->is_boolean()) Fail(where + ".enabled", "expected true or false");
            planned.enabled = it->get<bool>();
        }
        // Values are read into a scratch component that never joins a scene.
        std::unique_ptr<Component> scratch = type->create();
        // Each value is read once now, so that a bad one refuses the file at load time. "type" and
        // "enabled" are not fields and were handled above.
        for (const auto& [key, value] : comp.items()) {
            if (key == "type" || key == "enabled") continue;
            const FieldInfo* field = type->FindField(key);
            if (!field) Fail(where, "the component " + typeName + " has no field \"" + key + "\"");
            try {
                // A field with a prepare step gives a setter that Build can apply again and again
                // without going back to the JSON.
                if (field->prepare) {
                    FieldReadContext ctx{file, &resolver, true};
                    planned.setters.push_back(field->prepare(scratch.get(), value, ctx));
                } else {
                    // Takes the current size of targets as the start of the slice, so the link has
                    // to be made before the read below adds to the list.
                    Plan::Link link{field, &value, key, plan.targets.size(), 0};
                    resolver.Record(&plan.targets);
                    FieldReadContext ctx{file, &resolver, false};
                    field->read(scratch.get(), value, ctx);
                    resolver.Record(nullptr);
                    // What the read has added since the link was made belongs to this field; a
                    // field that asked for nothing gets an empty slice.
                    link.targetCount = plan.targets.size() - link.firstTarget;
                    planned.links.push_back(std::move(link));
                    ++plan.linkCount;
                }
            } catch (const ContentError& e) {
                // The read threw before the normal reset, so the recording is ended here before
                // the error goes on with the field's place added.
                resolver.Record(nullptr);
                Fail(where + "." + key, e.what());
            }
        }
        return planned;
    }
};

// Stops runaway nesting while parsing, before a deep tree is built in memory. The bound is
// deliberately loose, leaving room for structured field values: with a nesting limit of 10 it lies
// at 48 JSON levels, where ten object levels need about 20. CompileNode applies the exact limit.
json ParseLimited(const std::string& text, const std::string& file) {
    bool tooDeep = false;
    json::parser_callback_t limit = [&](int depth, json::parse_event_t, json&) {
        // Each object level of the tree is two JSON levels ("children" list, then object).
        if (depth > 4 * Resources::kMaxNesting + 8) tooDeep = true;
        // Returning false does not raise an error, it only makes the parser drop the value. The
        // flag remembers that the result is incomplete, and the check after parsing turns it into
        // an error.
        return !tooDeep;
    };
    json j;
    try {
        // The last two arguments keep exceptions on and comments in the JSON an error.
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
    auto plan = std::make_shared<Plan>();
    // roots_ must be complete by now: the index and the links keep addresses of its JSON, and a
    // vector that grows later would move the roots.
    TreeIndex index(prefab->roots_, isScene);
    Compiler compiler{file, index, PlanResolver(index), *plan};
    for (const auto& r : prefab->roots_)
        compiler.CompileNode(r, NodeName(r), 1, -1);
    // Reached only when every node compiled; an error before this drops the whole prefab, so no
    // half-checked one gets out.
    prefab->plan_ = std::move(plan);
    return prefab;
}

std::unique_ptr<Component> Prefab::ReadRootComponent(const TypeInfo& type) const {
    if (!plan_ || plan_->nodes.empty() || !type.create) return nullptr;
    // Looks at the first root only and takes the first component, in file order, that is of the
    // type or derived from it.
    for (const Plan::PlannedComponent& planned : plan_->nodes[0].components) {
        if (!planned.type->IsA(type)) continue;
        std::unique_ptr<Component> c = planned.type->create();
        for (const auto& set : planned.setters)
            set(c.get());
        // References to objects of the file stay empty: there are no objects.
        std::vector<GameObject*> none;
        // Replay is never called on this resolver, so each reference comes out null and the empty
        // list is not indexed.
        ReplayResolver resolver(none);
        FieldReadContext ctx{file_, &resolver, true};
        for (const Plan::Link& link : planned.links)
            link.field->read(c.get(), *link.value, ctx);
        return c;
    }
    return nullptr;
}

GameObject* Prefab::Build(Transform* parent, const Vec3* position, const Quat* rotation) const {
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    GameObject* first = nullptr;
    try {
        const Plan& plan = *plan_;
        // Indexed by node number, like plan.nodes, so that parents and replayed references find
        // their objects.
        std::vector<GameObject*> built(plan.nodes.size());
        std::vector<std::pair<Component*, const Plan::PlannedComponent*>> linked;
        linked.reserve(plan.linkCount);
        for (size_t i = 0; i < plan.nodes.size(); ++i) {
            const Plan::Node& node = plan.nodes[i];
            // A parent stands before its children in plan.nodes, so its object is already built.
            Transform* under =
                node.parent < 0 ? parent : &built[static_cast<size_t>(node.parent)]->transform();
            GameObject* o = nullptr;
            if (node.nested) {
                // Without a pose the nested root keeps the one from its own file. The inner build
                // opens and closes its own BeginBuild and EndBuild within this one's pair.
                o = node.nested->Build(under, nullptr, nullptr);
                if (!o) o = GameObject::Create(node.name, under);
                if (node.named) o->SetName(node.name);
            } else {
                o = GameObject::Create(node.name, under);
            }
            built[i] = o;
            if (!first && node.parent < 0) first = o;
            if (!node.active) o->SetActive(false);
            // From here on, values written in this file go over those the nested prefab brought
            // along.
            if (node.tag) o->SetTag(*node.tag);
            if (node.layer) o->SetLayer(*node.layer);
            if (node.isStatic) o->SetStatic(*node.isStatic);
            Transform& t = o->transform();
            if (node.position) t.SetLocalPosition(*node.position);
            if (node.rotation) t.SetLocalRotation(*node.rotation);
            if (node.scale) t.SetLocalScale(*node.scale);
            for (const Plan::PlannedComponent& planned : node.components) {
                Component* c = o->AddComponent(*planned.type);
                if (!planned.enabled) c->SetEnabled(false);
                for (const auto& set : planned.setters)
                    set(c);
                // Links wait until the loop is done, since they may point at nodes with higher
                // numbers. The stored address points into the plan, which does not change during a
                // build.
                if (!planned.links.empty()) linked.emplace_back(c, &planned);
            }
        }
        // Done after the local values were set, so a given pose wins over the file's. In a scene
        // with several roots only the first one is moved.
        if (first && position) first->transform().SetPosition(*position);
        if (first && rotation) first->transform().SetRotation(*rotation);
        // References are read once every object of the file exists.
        ReplayResolver resolver(built);
        FieldReadContext ctx{file_, &resolver, false};
        for (auto& [c, planned] : linked) {
            for (const Plan::Link& link : planned->links) {
                const int* targets = plan.targets.data();
                // Selects this link's slice; with firstTarget 3 and targetCount 2 the resolver
                // hands out the objects for targets[3] and targets[4].
                resolver.Replay(targets + link.firstTarget, targets + link.firstTarget + link.targetCount);
                try {
                    link.field->read(c, *link.value, ctx);
                } catch (const std::exception& e) {
                    // At a build a failing reference is logged and the other links are still read,
                    // unlike in Parse, where an error refuses the file.
                    Log::Error(file_ + ": " + c->gameObject().transform().HierarchyPath() + "." + link.key +
                               ": " + e.what());
                }
            }
        }
    } catch (...) {
        // The build has to be closed on this way out too, before the error goes on to the caller.
        engine.EndBuild();
        throw;
    }
    engine.EndBuild();
    return first;
}

}  // namespace dg
