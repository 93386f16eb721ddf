#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace dg {

class Camera;
class Material;
class Transform;

// The rear-view mirror camera: follows its target and lights the mirror's material while it is on.
class MirrorCam : public Component {
  public:
    std::shared_ptr<Material> RearViewMaterial;
    Color RearViewOffColor = Color::Black();
    Color RearViewOnColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    Ref<Camera> camera;
    Ref<Transform> mirrorTarget;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

// The map camera: moves its transform along with the target and lights the mini-map's material while on.
class GpsCam : public Component {
  public:
    std::shared_ptr<Material> MiniMapMaterial;
    Color MiniMapOffColor = Color::Black();
    Color MiniMapOnColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    Ref<Transform> transformToMove;
    Ref<Transform> mapTarget;
    Ref<Camera> camera;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace dg
