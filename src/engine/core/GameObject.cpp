/*
 * Creates scene objects, attaches their components and keeps each object's effective active state
 * in step with its own flag, its parent's state and pending destruction. SetActive, a change of
 * parent and creation all lead to UpdateActiveInHierarchy, which acts only when the result
 * differs. Switching on marks a whole subtree before waking its components; switching off puts an
 * object's components to sleep and then descends to its children. The engine is told of each such
 * change and also carries out destruction. The searches cover the active scene first, then the
 * persistent one.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"

namespace dg {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() = default;

// The scene owns the new object, and the returned pointer is only a view of it. The transform is
// wired up by hand, without Attach, because the other methods rely on transform_ being set.
GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine& engine = Engine::Current();
    Scene* scene = parent ? parent->gameObject().scene() : &engine.activeScene();
    // The constructor is private, so std::make_unique could not call it.
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* o = owned.get();
    scene->Add(std::move(owned));
    auto t = std::make_unique<Transform>();
    o->transform_ = t.get();
    t->gameObject_ = o;
    static const TypeInfo* const transformType = &TypeRegistry::OfComponent(typeid(Transform));
    t->type_ = transformType;
    // The transform is marked as awoken here because WakeComponents and Deactivate skip it.
    t->awoken_ = true;
    o->components_.push_back(std::move(t));
    if (parent) {
        o->transform_->AttachTo(parent);
        o->transform_->MarkDirty();
    }
    // Must come after the parent is attached. activeInHierarchy_ starts false, so an object made
    // under an inactive parent stays off, without being switched on first.
    o->UpdateActiveInHierarchy();
    return o;
}

void GameObject::Attach(std::unique_ptr<Component> component, std::type_index type) {
    if (destroying_) throw std::logic_error("cannot add a component to an object being destroyed");
    Component* c = component.get();
    c->gameObject_ = this;
    // AddComponent(const TypeInfo&) has already set the record it was given; only the template
    // version needs the lookup by C++ type.
    if (!c->type_) c->type_ = &TypeRegistry::OfComponent(type);
    c->executionOrder_ = c->type_->executionOrder;
    components_.push_back(std::move(component));
    Engine& engine = Engine::Current();
    // The sequence number grows with each attached component across all objects, so it records the
    // order of attachment.
    c->sequence_ = engine.nextSequence_++;
    // On an inactive object the engine hears nothing yet; WakeComponents reports the component
    // when the object comes on.
    if (activeInHierarchy_) engine.ComponentBecameActive(c);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) throw std::logic_error("the type " + type.name + " cannot be created");
    auto c = type.create();
    c->type_ = &type;
    Component* raw = c.get();
    Attach(std::move(c), type.cppType);
    return raw;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) return nullptr;
    // An exact type match or a positive isInstance test is enough, so asking for a base type can
    // return a component of a derived one.
    for (const auto& c : components_)
        if (c->type_ == type || (type->isInstance && type->isInstance(*c))) return c.get();
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    UpdateActiveInHierarchy();
}

// An object is active only if its own flag is set, it is not being destroyed and its parent, if
// any, is active. With activeSelf_ true under an inactive parent the result is false, and the flag
// is kept for when the parent comes on.
void GameObject::UpdateActiveInHierarchy() {
    const Transform* p = transform_->parent();
    const bool active = activeSelf_ && !destroying_ && (!p || p->gameObject().activeInHierarchy());
    if (active != activeInHierarchy_) SetActiveInHierarchy(active);
}

void GameObject::SetActiveInHierarchy(bool active) {
    if (!active) {
        Deactivate();
        return;
    }
    if (transform_->children().empty()) {
        activeInHierarchy_ = true;
        WakeComponents();
        return;
    }
    // The whole subtree that comes on with this object is marked first, so that a component waking here
    // already sees its children active (an editor of every renderer under it reaches them all).
    std::vector<Ref<GameObject>> woken;
    // Callbacks run during the loop below and may destroy objects, so the list holds weak
    // references. Before each wake it is checked that the object still exists, is still active and
    // has not been woken in the meantime.
    MarkActive(woken);
    for (const Ref<GameObject>& o : woken)
        if (o && o->activeInHierarchy_ && o->wakePending_) o->WakeComponents();
}

// Collects parents before their children. A child whose own flag is off is skipped together with
// everything below it.
void GameObject::MarkActive(std::vector<Ref<GameObject>>& woken) {
    activeInHierarchy_ = true;
    wakePending_ = true;
    woken.emplace_back(this);
    for (Transform* child : transform_->children()) {
        GameObject& c = child->gameObject();
        if (c.activeSelf_ && !c.destroying_ && !c.activeInHierarchy_) c.MarkActive(woken);
    }
}

void GameObject::WakeComponents() {
    // Cleared before any callback runs, so that a callback which switches the object off makes
    // Deactivate treat it as woken and put its components to sleep.
    wakePending_ = false;
    Engine& engine = Engine::Current();
    // Index loop: a callback may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c == transform_) continue;
        engine.ComponentBecameActive(c);
        if (!activeInHierarchy_) return;  // a callback switched the object back off
    }
}

void GameObject::Deactivate() {
    // Set before the callbacks and the descent: the children compute their own state from this
    // flag.
    activeInHierarchy_ = false;
    // An object switched off before its components were woken has nothing to put to sleep.
    const bool wasWoken = !wakePending_;
    wakePending_ = false;
    Engine& engine = Engine::Current();
    for (size_t i = 0; wasWoken && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c == transform_) continue;
        engine.ComponentBecameInactive(c);
        if (activeInHierarchy_) return;  // a callback switched the object back on
    }
    // Loops over a copy, because callbacks in the children may change the parentage.
    const auto children = transform_->children();
    for (Transform* child : children)
        child->gameObject().UpdateActiveInHierarchy();
}

void GameObject::Destroy(GameObject* object) {
    if (object) Engine::Current().RequestDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component) return;
    // transform() dereferences transform_ without a test, so an object must keep its transform as
    // long as it lives.
    if (dynamic_cast<Transform*>(component)) throw std::logic_error("a transform cannot be destroyed alone");
    Engine::Current().RequestDestroy(component);
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (object) Engine::Current().DestroyNow(object);
}

// Accepts any object of a tree but moves the whole tree from its root, as parent and children must
// share a scene.
void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = object->transform_->root();
    GameObject* top = &root->gameObject();
    Scene& persistent = Engine::Current().persistentScene();
    if (top->scene_ == &persistent) return;
    Scene* from = top->scene_;
    std::vector<GameObject*> moving;
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        moving.push_back(&t->gameObject());
        for (Transform* c : t->children())
            stack.push_back(c);
    }
    // The tree is gathered first and moved afterwards. Remove hands over the ownership that Add
    // takes, so the objects keep their addresses and existing pointers stay valid.
    for (GameObject* g : moving) {
        persistent.Add(from->Remove(g));
        g->scene_ = &persistent;
    }
}

namespace {

// Stops both loops as soon as pred returns true. pred must not create or remove objects, since the
// loop walks the scene's own list.
template <class Pred>
void ForEachObject(Pred&& pred) {
    Engine& e = Engine::Current();
    for (Scene* s : {&e.activeScene(), &e.persistentScene()})
        for (const auto& o : s->objects())
            if (!o->IsBeingDestroyed() && pred(o.get())) return;
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    const size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        ForEachObject([&](GameObject* o) {
            if (o->activeInHierarchy() && o->name() == nameOrPath) found = o;
            return found != nullptr;
        });
        return found;
    }
    // "Ship/Gun/Muzzle" is split into the root name "Ship" and the rest "Gun/Muzzle", which
    // Transform::Find looks up below that root. If several roots share the name, the next is tried
    // when the rest is not found. Unlike the search by plain name, this one does not ask whether
    // the object is active.
    const std::string_view rootName = nameOrPath.substr(0, slash);
    ForEachObject([&](GameObject* o) {
        if (o->transform().parent() || o->name() != rootName) return false;
        if (Transform* t = o->transform().Find(nameOrPath.substr(slash + 1))) found = &t->gameObject();
        return found != nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject* o) {
        if (o->activeInHierarchy() && o->tag() == tag) found = o;
        return found != nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    ForEachObject([&](GameObject* o) {
        if (o->activeInHierarchy() && o->tag() == tag) out.push_back(o);
        // Returning false keeps the search going through both scenes.
        return false;
    });
    return out;
}

}  // namespace dg
