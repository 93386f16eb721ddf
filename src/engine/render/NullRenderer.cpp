/*
 * Does a frame's bookkeeping without drawing: passes on the screen size, recounts the active
 * cameras from zero, stamps their target textures with the frame number, then calls ServeCapture.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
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
    ServeCapture();
}

}  // namespace dg
