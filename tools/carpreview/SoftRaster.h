#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace dg::preview {

// How one sub-mesh looks.
struct Look {
    Color albedo{0.7f, 0.7f, 0.7f, 1.0f};
    float gloss = 0.5f;    // 0 matte ... 1 mirror-like
    float reflect = 0.0f;  // strength of the studio reflection
    float emissive = 0.0f;
    bool vinyl = false;  // takes the overlay texture
};

struct Camera {
    Vec3 eye{0, 1, -5};
    Vec3 target{0, 0.5f, 0};
    float fovDegrees = 30.0f;
};

// A z-buffered software rasteriser with a studio light and reflections; back faces are not drawn, so a
// face wound the wrong way shows as a hole.
class SoftRaster {
  public:
    SoftRaster(int width, int height);
    void Clear(const Color& top, const Color& bottom);
    void SetCamera(const Camera& camera);
    // A floor at y = 0 with a soft shadow under the box [min, max].
    void DrawFloor(const Vec3& shadowMin, const Vec3& shadowMax);
    void DrawMesh(const Mesh& mesh, const Mat4& model, const std::vector<Look>& looks,
                  const Texture* vinyl = nullptr, const Color& vinylTint = Color::White());
    // The image shrunk by `factor` (supersampling), RGBA rows from the top.
    std::vector<uint8_t> Resolve(int factor) const;
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    Vec3 Shade(const Look& look, const Vec3& position, const Vec3& normal, const Color& albedo) const;
    bool Project(const Vec3& p, Vec3& out) const;
    int width_, height_;
    std::vector<Vec3> color_;
    std::vector<float> depth_;
    Camera camera_;
    Vec3 right_{1, 0, 0}, up_{0, 1, 0}, forward_{0, 0, 1};
    float focal_ = 1.0f;
};

// Pastes images side by side into a grid (all the same size).
std::vector<uint8_t> Tile(const std::vector<std::vector<uint8_t>>& images, int w, int h, int columns);

}  // namespace dg::preview
