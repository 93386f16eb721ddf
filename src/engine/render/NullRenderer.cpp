#include "engine/render/NullRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"

namespace dg {

void NullRenderer::RenderFrame(int width, int height) {
    Screen::SetSize(width, height);
    stats_ = {};
    for (Camera* c : RenderWorld::Get().cameras) {
        if (!c->isActiveAndEnabled()) continue;
        ++stats_.cameras;
        if (c->targetTexture) c->targetTexture->MarkRendered(Time::frameCount());
    }
    // Nothing hides a flare without depth; it shows while enabled.
    const float dt = Time::unscaledDeltaTime();
    for (LensFlare* f : RenderWorld::Get().lensFlares)
        f->SetVisibility(std::min(1.0f, f->visibility() + f->fadeSpeed * dt));
    ServeCapture();
}

}  // namespace dg
