/*
 * Moves two cameras along with their targets by copying position and rotation every frame.
 * Enabling or disabling either component also recolours its display material, so a switched-off
 * display shows its off colour.
 */
#include "game/car/FollowCams.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace dg {

void MirrorCam::Awake() {
    camera = GetComponent<Camera>();
}
void MirrorCam::OnEnable() {
    if (RearViewMaterial) RearViewMaterial->SetColor("_Color", RearViewOnColor);
}
void MirrorCam::OnDisable() {
    if (RearViewMaterial) RearViewMaterial->SetColor("_Color", RearViewOffColor);
}
void MirrorCam::Update() {
    Transform* t = mirrorTarget.Get();
    Camera* c = camera.Get();
    // Without a target the camera stays where it was.
    if (t && c) c->transform().SetPositionAndRotation(t->position(), t->rotation());
}

void GpsCam::Awake() {
    camera = GetComponent<Camera>();
    // A transform assigned beforehand is kept; otherwise the component moves its own object.
    if (!transformToMove) transformToMove = &transform();
}
void GpsCam::OnEnable() {
    if (MiniMapMaterial) MiniMapMaterial->SetColor("_Color", MiniMapOnColor);
}
void GpsCam::OnDisable() {
    if (MiniMapMaterial) MiniMapMaterial->SetColor("_Color", MiniMapOffColor);
}
void GpsCam::Update() {
    Transform* t = mapTarget.Get();
    Transform* m = transformToMove.Get();
    if (t && m) m->SetPositionAndRotation(t->position(), t->rotation());
}

}  // namespace dg
