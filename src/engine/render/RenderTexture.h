#pragma once

#include <cstdint>

#include "engine/render/Texture.h"

namespace dg {

// A texture a camera draws into (the frozen frame behind menus, the mirror). Its pixels live on the
// device; `renderedFrame` says when a camera last drew into it.
class RenderTexture final : public Texture {
  public:
    RenderTexture(int width, int height, int depthBits = 24);

    int depthBits() const { return depthBits_; }
    bool isRenderTarget() const override { return true; }
    // A new size drops the content.
    void Resize(int width, int height);

    // The frame count (Time::frameCount) of the last frame a camera drew into this texture; -1 if never.
    int64_t renderedFrame() const { return renderedFrame_; }
    void MarkRendered(int64_t frame) { renderedFrame_ = frame; }

  private:
    int depthBits_ = 24;
    int64_t renderedFrame_ = -1;
};

}  // namespace dg
