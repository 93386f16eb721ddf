#pragma once

#include "engine/render/Renderer.h"

namespace dg {

// Draws nothing. Each frame it does the bookkeeping a real renderer does: cameras with a target texture
// mark it rendered, so tests see the same state. (Lens flares fade by themselves.)
class NullRenderer final : public Renderer {
  public:
    const char* name() const override { return "null"; }
    void RenderFrame(int width, int height) override;
    bool ReadScreen(std::vector<uint8_t>&, int&, int&) override { return false; }
    bool ReadTexture(const RenderTexture&, std::vector<uint8_t>&) override { return false; }
    FrameStats lastFrameStats() const override { return stats_; }

  private:
    FrameStats stats_;
};

}  // namespace dg
