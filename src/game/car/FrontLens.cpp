/*
 * Dims the front flare as the camera moves away from the shared pivot, always starting from the
 * brightness recorded at Start.
 */
#include "game/car/FrontLens.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/LensFlare.h"
#include "game/core/TheManager.h"

namespace dg {

Ref<Transform> FrontLens::pivot;
Ref<Transform> RearLensFlare::pivot;

float FrontLens::BrightnessAt(float authored, float d, float strength) {
    // Authored 1.0 at distance 7 gives 1 - 49/70 = 0.3, then times strength. The inner max keeps
    // the clamp's bounds in order for a negative authored value.
    return std::clamp(authored - d * d / 70.0f, 0.0f, std::max(authored, 0.0f)) * strength;
}

void FrontLens::Start() {
    lf = GetComponent<LensFlare>();
    // Recorded before Update overwrites it, so the fading does not build up.
    if (LensFlare* f = lf.Get()) sb = f->brightness;
}

void FrontLens::Update() {
    LensFlare* f = lf.Get();
    Transform* cam = TheManager::cameraPosition.Get();
    Transform* p = pivot.Get();
    if (!f || !cam || !p) return;
    distance = glm::length(cam->position() - p->position());
    f->brightness = BrightnessAt(sb, distance, TheManager::currentHeadLensFlareStrenght);
}

void RearLensFlare::Start() {
    lf = GetComponent<LensFlare>();
    if (LensFlare* f = lf.Get()) sb = f->brightness;
}

}  // namespace dg
