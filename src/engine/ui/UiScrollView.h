#pragma once

#include "engine/core/Component.h"
#include "engine/core/EnumField.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerHandler.h"

namespace dg {

class Transform;
class UiPanel;
class UiRoot;

enum class UiScrollMovement { Horizontal, Vertical, Unrestricted };

// Scrolls its own object (the content's parent) when dragged, with momentum after the release. A clipping
// panel on the same object keeps its window in place while the content moves. Drags on the content's
// widgets reach the scroll view too.
class UiScrollView final : public Component, public IPointerHandler {
  public:
    UiScrollMovement movement = UiScrollMovement::Horizontal;
    // How much of the release speed carries on: 0 none, 35 the speed of the finger.
    float momentumAmount = 35.0f;
    // How fast momentum dies out (per second).
    float dampenStrength = 9.0f;
    // Springs the content back inside the clip window after a drag.
    bool restrictWithinPanel = true;
    // After a drag, springs to the child that ends nearest the centre.
    bool centerOnChild = false;
    float springStrength = 8.0f;
    // Virtual pixels per second in the parent's space.
    Vec3 currentMomentum{0.0f};

    void OnPress(bool pressed) override;
    void OnDrag(Vec2 delta) override;
    void OnDragEnd() override;
    void Update() override;

    // Moves the content by a delta in the parent's space (what a drag does).
    void MoveRelative(const Vec3& delta);
    void StopMomentum() { currentMomentum = Vec3(0.0f); }
    // Springs so that the child (any object under the scroll view) sits at the centre of the window.
    void CenterOn(Transform* child);
    // The child nearest the centre of the window now (null without children).
    Transform* NearestChild() const;
    Transform* centeredObject() const { return centered_.Get(); }
    bool isDragging() const { return dragging_; }
    bool isSpringing() const { return springing_; }
    // The window's centre in the parent's space.
    Vec3 WindowCenter() const;

  private:
    Vec3 ToParent(Vec2 rootDelta) const;
    Vec3 ChildInParent(const Transform& child) const;
    // The move that would put the content back inside the window (zero when it is inside).
    Vec3 ConstrainOffset() const;
    void SpringTo(const Vec3& localPosition);
    Vec3 Mask(Vec3 v) const;

    bool pressed_ = false;
    bool dragging_ = false;
    bool springing_ = false;
    Vec3 springTarget_{0.0f};
    Vec3 dragVelocity_{0.0f};
    Vec3 dragAccum_{0.0f};
    Ref<Transform> centered_;
};

inline constexpr std::array<std::string_view, 3> kUiScrollMovementNames = {"horizontal", "vertical",
                                                                           "unrestricted"};
template <>
struct FieldTraits<UiScrollMovement> : NamedEnumField<UiScrollMovement, 3, kUiScrollMovementNames> {};

}  // namespace dg
