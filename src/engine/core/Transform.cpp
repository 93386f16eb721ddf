/*
 * Stores an object's placement relative to its parent and works out world-space values on demand.
 * World-space setters convert into the parent's space and end in a local setter, which marks the
 * cached matrix stale here and below; the next read rebuilds it, ancestors first. The rest keeps
 * parent links, child lists and sibling slots in step: a transform's slot must equal its index in
 * the parent's list, holes included, so the three have to change together.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace dg {

void Transform::MarkDirty() {
    // Rebuilding a child's matrix first cleans its ancestors, so below a dirty transform
    // everything is dirty already and the walk can stop.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_)
        if (c) c->MarkDirty();
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    // Clearing the flag keeps MarkDirty from returning at once, so the children are visited even
    // if this transform was already dirty.
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    dirty_ = false;
    MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.0f), localScale_);
        // Scale acts first, then rotation, then translation, then the parent's matrix. The
        // recursive call refreshes every stale ancestor on the way.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::position() const {
    return Vec3(localToWorldMatrix()[3]);
}

Quat Transform::rotation() const {
    // Each ancestor goes on the left, so the local rotation acts first. Scale plays no part in the
    // result.
    Quat q = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_)
        q = p->localRotation_ * q;
    return q;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_)
        s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1.0f)) : p);
}

void Transform::SetRotation(const Quat& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
    return Vec3(localToWorldMatrix() * Vec4(p, 1.0f));
}
Vec3 Transform::TransformVector(const Vec3& v) const {
    return Vec3(localToWorldMatrix() * Vec4(v, 0.0f));
}
Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f));
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
    // A local delta is turned by the rotation alone, so a scaled object still moves by the delta's
    // full length.
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
    const Quat r = QuatFromEuler(eulerDegrees);
    if (worldSpace)
        SetRotation(r * rotation());
    else
        SetLocalRotation(localRotation_ * r);
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

void Transform::DetachFromParent(bool leaveHole) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // The stored slot avoids a search through the siblings; the search runs only if the slot
    // doesn't point at this transform.
    auto place = siblingSlot_ < siblings.size() && siblings[siblingSlot_] == this
                     ? siblings.begin() + static_cast<std::ptrdiff_t>(siblingSlot_)
                     : std::find(siblings.begin(), siblings.end(), this);
    if (leaveHole) {
        *place = nullptr;
        ++parent_->childHoles_;
    } else {
        // Later siblings move down one place: removing B from A, B, C changes C's slot from 2 to
        // 1.
        place = siblings.erase(place);
        for (; place != siblings.end(); ++place)
            if (*place) --(*place)->siblingSlot_;
    }
    parent_ = nullptr;
}

void Transform::AttachTo(Transform* parent) {
    parent_ = parent;
    siblingSlot_ = parent->children_.size();
    parent->children_.push_back(this);
}

void Transform::CloseChildHoles() const {
    std::erase(children_, nullptr);
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->siblingSlot_ = i;
    childHoles_ = 0;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this)))
        throw std::logic_error("a transform cannot become a child of itself or of its descendants");
    // World values must be read before the parent changes, because they are computed through it.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    DetachFromParent();
    if (newParent) AttachTo(newParent);
    if (worldPositionStays) {
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // World scale 6 under a parent scale of 2 gives local scale 3, per component.
        localScale_ = worldScale / parentScale;
        dirty_ = false;
        MarkDirty();
        SetRotation(worldRot);
        SetPosition(worldPos);
    } else {
        dirty_ = false;
        MarkDirty();
    }
    gameObject().OnParentChanged();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    // Called for its side effect: closing holes renumbers the slots, so the index counts only
    // present children.
    parent_->children();
    return static_cast<int>(siblingSlot_);
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    parent_->children();
    auto& s = parent_->children_;
    s.erase(s.begin() + static_cast<std::ptrdiff_t>(siblingSlot_));
    // The size is taken after the removal, so with three children an index of 9 becomes 2, the
    // last place.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    for (size_t i = 0; i < s.size(); ++i)
        s[i]->siblingSlot_ = i;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty segments are skipped, so "a//b" equals "a/b", and an empty path yields this
        // transform.
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* c : current->children()) {
            if (c->gameObject().name() == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

std::string Transform::HierarchyPath() const {
    std::string path = gameObject().name();
    for (const Transform* p = parent_; p; p = p->parent_)
        path = p->gameObject().name() + "/" + path;
    return path;
}

}  // namespace dg
