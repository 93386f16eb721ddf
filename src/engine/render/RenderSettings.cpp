#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace dg {

RenderSettings& RenderSettings::Active() {
    return Engine::Current().activeScene().System<RenderSettings>();
}

}  // namespace dg
