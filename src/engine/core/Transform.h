#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace dg {

// Position, rotation and scale of a scene object, and its place in the hierarchy.
class Transform final : public Component {
  public:
    Transform() = default;

    // Local space.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

    // World space.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 TransformVector(const Vec3& v) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    void Translate(const Vec3& delta, bool worldSpace = false);
    void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children().size()); }
    Transform* GetChild(int index) const { return children().at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const {
        if (childHoles_) CloseChildHoles();
        return children_;
    }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    // Finds a descendant by a path of child names separated by '/'.
    Transform* Find(std::string_view path) const;
    // The object's path from its root, names joined by '/'.
    std::string HierarchyPath() const;

  private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    // Leaves the parent's children. `leaveHole`: the place is only emptied, and the list closes up when it is
    // next read, so that destroying many children of one parent costs each of them the same.
    void DetachFromParent(bool leaveHole = false);
    void AttachTo(Transform* parent);
    void CloseChildHoles() const;

    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    mutable std::vector<Transform*> children_;  // in sibling order; may hold holes (nullptr), see childHoles_
    mutable size_t childHoles_ = 0;
    size_t siblingSlot_ = 0;  // this transform's place in its parent's children_
    mutable Mat4 world_{1.0f};
    mutable bool dirty_ = true;
};

}  // namespace dg
