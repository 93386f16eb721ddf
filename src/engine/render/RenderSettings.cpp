/*
 * Finds the active scene's settings and matches a camera's far clip with linear fog.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace dg {

RenderSettings& RenderSettings::Active() {
    return Engine::Current().activeScene().System<RenderSettings>();
}

void RenderSettings::SetViewDistance(Camera& camera, float metres, float fogStartShare) {
    metres = std::max(metres, camera.nearClipPlane + 1.0f);
    camera.farClipPlane = metres;
    fog = true;
    fogMode = FogMode::Linear;
    fogEndDistance = metres;
    // The 0.95 cap leaves the fog room to thicken: 1000 metres at 0.45 runs from 450 to 1000.
    fogStartDistance = metres * std::clamp(fogStartShare, 0.0f, 0.95f);
}

}  // namespace dg
