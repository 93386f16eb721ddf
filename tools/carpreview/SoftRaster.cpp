/*
 * Draws lit triangle meshes on the CPU into a float colour buffer and a depth buffer of the same
 * size, then averages blocks of pixels down to bytes. Clear resets both buffers and SetCamera sets
 * the view that the drawing methods use, so both come before drawing. DrawFloor writes without a
 * depth test and would paint over a mesh, so it goes before DrawMesh. DrawMesh puts triangles
 * through Project, tests depth per pixel and stores what Shade returns. Colours may exceed 1 until
 * Resolve clamps them; Tile then joins resolved images into one sheet.
 */
#include "SoftRaster.h"

#include <algorithm>
#include <cmath>

namespace dg::preview {
namespace {

// Computes the surroundings seen along a unit direction. Below the horizon the ground darkens
// until r.y = -0.25, where t reaches 1.
Vec3 Env(const Vec3& r) {
    if (r.y < 0.0f) {
        const float t = std::min(-r.y * 4.0f, 1.0f);
        return glm::mix(Vec3(0.55f, 0.56f, 0.58f), Vec3(0.16f, 0.16f, 0.17f), t);
    }
    Vec3 sky = glm::mix(Vec3(0.86f, 0.88f, 0.9f), Vec3(0.38f, 0.5f, 0.68f), std::min(r.y * 1.4f, 1.0f));
    // A soft box overhead and a strip light at the side, as in a photo studio.
    if (r.y > 0.55f && std::fabs(r.x) < 0.5f) sky += Vec3(0.9f);
    if (r.y > 0.08f && r.y < 0.22f) sky += Vec3(0.35f);
    return sky;
}

}  // namespace

// Pixels lie row by row at y * width + x. Depths start at 0, which no mesh pixel can beat, so
// Clear has to run before DrawMesh.
SoftRaster::SoftRaster(int width, int height)
    : width_(width),
      height_(height),
      color_(static_cast<size_t>(width * height)),
      depth_(static_cast<size_t>(width * height)) {}

void SoftRaster::Clear(const Color& top, const Color& bottom) {
    for (int y = 0; y < height_; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(height_ - 1);
        const Vec3 c = glm::mix(Vec3(top.r, top.g, top.b), Vec3(bottom.r, bottom.g, bottom.b), t);
        for (int x = 0; x < width_; ++x)
            color_[static_cast<size_t>(y * width_ + x)] = c;
    }
    std::fill(depth_.begin(), depth_.end(), 1e30f);
}

void SoftRaster::SetCamera(const Camera& camera) {
    camera_ = camera;
    forward_ = glm::normalize(camera.target - camera.eye);
    Vec3 up(0, 1, 0);
    // Looking almost straight up or down makes the cross product with +Y nearly zero, so Z serves
    // as the up hint instead.
    if (std::fabs(glm::dot(up, forward_)) > 0.999f) up = Vec3(0, 0, 1);
    right_ = glm::normalize(glm::cross(up, forward_));
    up_ = glm::cross(forward_, right_);
    // Focal length in pixels from the vertical field of view: 600 rows at 30 degrees give 300 /
    // tan(15 degrees), about 1120.
    focal_ = 0.5f * static_cast<float>(height_) / std::tan(0.5f * camera.fovDegrees * kDeg2Rad);
}

// Projects a world point to pixels, with y flipped because rows run downwards. out.z is the
// distance along the view axis, not along the ray. Points nearer than 0.05 fail and leave out
// unwritten, which also keeps the division away from zero.
bool SoftRaster::Project(const Vec3& p, Vec3& out) const {
    const Vec3 d = p - camera_.eye;
    const float z = glm::dot(d, forward_);
    if (z < 0.05f) return false;
    out = {0.5f * width_ + glm::dot(d, right_) / z * focal_, 0.5f * height_ - glm::dot(d, up_) / z * focal_,
           z};
    return true;
}

void SoftRaster::DrawFloor(const Vec3& shadowMin, const Vec3& shadowMax) {
    const Vec3 centre = 0.5f * (shadowMin + shadowMax);
    const Vec3 half = 0.5f * (shadowMax - shadowMin);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Vec3 dir = glm::normalize(forward_ + right_ * ((x + 0.5f - 0.5f * width_) / focal_) -
                                            up_ * ((y + 0.5f - 0.5f * height_) / focal_));
            if (dir.y >= -1e-4f) continue;
            // Solves eye.y + t * dir.y = 0, and needs the eye above the floor for a positive t.
            // Eye height 1 and dir.y -0.5 give t = 2.
            const float t = -camera_.eye.y / dir.y;
            const Vec3 p = camera_.eye + dir * t;
            // Distance beyond the box's footprint, 0 beneath it: with centre 0 and half 1, p.x =
            // 1.5 gives 0.5.
            const float dx = std::max(std::fabs(p.x - centre.x) - half.x, 0.0f);
            const float dz = std::max(std::fabs(p.z - centre.z) - half.z, 0.0f);
            const float dist = std::sqrt(dx * dx + dz * dz);
            const float shadow = std::exp(-dist * 5.0f) * 0.75f;
            const float fade = std::exp(-glm::length(Vec2(p.x, p.z)) * 0.08f);
            const Vec3 floor = glm::mix(Vec3(0.62f, 0.63f, 0.65f), Vec3(0.74f, 0.75f, 0.77f), fade);
            const size_t i = static_cast<size_t>(y * width_ + x);
            color_[i] = floor * (1.0f - shadow);
            // Depth is measured along the view axis as in Project, so the two compare. The small
            // push back lets a mesh face lying exactly on the floor win.
            depth_[i] = glm::dot(p - camera_.eye, forward_) + 1e-3f;
        }
}

Vec3 SoftRaster::Shade(const Look& look, const Vec3& position, const Vec3& normalIn,
                       const Color& albedoIn) const {
    const Vec3 v = glm::normalize(camera_.eye - position);
    Vec3 n = glm::length(normalIn) > 1e-6f ? glm::normalize(normalIn) : Vec3(0, 1, 0);
    // An interpolated normal can tip away from the viewer at a silhouette. Removing slightly more
    // than its view component turns it just towards the eye: a dot product of -0.2 becomes 0.002
    // before normalising.
    if (glm::dot(n, v) < 0.0f) n = glm::normalize(n - v * (glm::dot(n, v) * 1.01f));
    const Vec3 albedo(albedoIn.r, albedoIn.g, albedoIn.b);
    const Vec3 key = glm::normalize(Vec3(-0.45f, 0.8f, 0.4f));
    const Vec3 fill = glm::normalize(Vec3(0.7f, 0.35f, -0.5f));
    const float diffuse = 0.26f + 0.12f * n.y + 0.72f * std::max(0.0f, glm::dot(n, key)) +
                          0.22f * std::max(0.0f, glm::dot(n, fill));
    const Vec3 h = glm::normalize(key + v);
    const float desc =
        std::pow(std::max(0.0f, glm::dot(n, h)), 8.0f + 220.0f * look.gloss) * look.gloss * 1.1f;
    const Vec3 r = glm::reflect(-v, n);
    // Schlick's approximation: 0.04 head-on, rising to 1 at a grazing angle. With reflect 0.5, the
    // share taken by the reflection goes from about 0.16 to 0.5.
    const float fresnel = 0.04f + 0.96f * std::pow(1.0f - std::max(0.0f, glm::dot(n, v)), 5.0f);
    const float refl = std::clamp(look.reflect * (0.3f + 0.7f * fresnel), 0.0f, 1.0f);
    Vec3 c = albedo * diffuse * (1.0f - refl) + Env(r) * refl + Vec3(desc) + albedo * look.emissive;
    return c;
}

void SoftRaster::DrawMesh(const Mesh& mesh, const Mat4& model, const std::vector<Look>& looks,
                          const Texture* vinyl, const Color& tint) {
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling; the
    // model matrix must be invertible.
    const Mat4 normalMatrix = glm::transpose(glm::inverse(model));
    // A mirroring matrix reverses the winding, so two indices are swapped below; otherwise the
    // back-face test would drop the visible side.
    const bool mirrored = glm::determinant(model) < 0.0f;
    std::vector<Vec3> world(mesh.positions.size()), normals(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        world[i] = Vec3(model * Vec4(mesh.positions[i], 1.0f));
        normals[i] = mesh.normals.empty() ? Vec3(0, 1, 0)
                                          : glm::normalize(Vec3(normalMatrix * Vec4(mesh.normals[i], 0.0f)));
    }
    for (size_t s = 0; s < mesh.submeshCount(); ++s) {
        const SubMesh sm = mesh.submesh(s);
        // With fewer looks than sub-meshes the last one repeats: four sub-meshes and two looks use
        // 0, 1, 1, 1.
        const Look& look = looks.empty() ? Look{} : looks[std::min(s, looks.size() - 1)];
        for (uint32_t t = 0; t + 2 < sm.indexCount; t += 3) {
            uint32_t idx[3] = {mesh.indices[sm.firstIndex + t], mesh.indices[sm.firstIndex + t + 1],
                               mesh.indices[sm.firstIndex + t + 2]};
            if (mirrored) std::swap(idx[1], idx[2]);
            const Vec3 &a = world[idx[0]], &b = world[idx[1]], &c = world[idx[2]];
            if (glm::dot(glm::cross(b - a, c - a), camera_.eye - a) <= 0.0f) continue;  // back face
            Vec3 p[3];
            // Nothing is clipped against the near limit: one corner too close drops the whole
            // triangle.
            if (!Project(a, p[0]) || !Project(b, p[1]) || !Project(c, p[2])) continue;
            const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
            if (std::fabs(area) < 1e-9f) continue;
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
            const int x1 =
                std::min(width_ - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
            const int y1 =
                std::min(height_ - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const float px = x + 0.5f, py = y + 0.5f;
                    // Each weight is the signed area opposite its corner over the whole area.
                    // Dividing by the signed area makes inside weights positive whichever way the
                    // triangle winds on screen.
                    float w0 = ((p[1].x - px) * (p[2].y - py) - (p[1].y - py) * (p[2].x - px)) / area;
                    float w1 = ((p[2].x - px) * (p[0].y - py) - (p[2].y - py) * (p[0].x - px)) / area;
                    float w2 = 1.0f - w0 - w1;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    // Perspective-correct weights.
                    const float q0 = w0 / p[0].z, q1 = w1 / p[1].z, q2 = w2 / p[2].z;
                    const float qs = q0 + q1 + q2;
                    const float depth = 1.0f / qs;
                    const size_t i = static_cast<size_t>(y * width_ + x);
                    if (depth >= depth_[i]) continue;
                    w0 = q0 / qs;
                    w1 = q1 / qs;
                    w2 = q2 / qs;
                    const Vec3 pos = a * w0 + b * w1 + c * w2;
                    const Vec3 nrm = normals[idx[0]] * w0 + normals[idx[1]] * w1 + normals[idx[2]] * w2;
                    Color albedo = look.albedo;
                    if (look.vinyl && vinyl && !mesh.uvs.empty()) {
                        const Vec2 uv = mesh.uvs[idx[0]] * w0 + mesh.uvs[idx[1]] * w1 + mesh.uvs[idx[2]] * w2;
                        // Nearest texel; the clamp catches uv 1.0, which on a 256-wide texture
                        // would give column 256.
                        const int tx =
                            std::clamp(static_cast<int>(uv.x * vinyl->width()), 0, vinyl->width() - 1);
                        const int ty =
                            std::clamp(static_cast<int>(uv.y * vinyl->height()), 0, vinyl->height() - 1);
                        const Color v = vinyl->GetPixel(tx, ty);
                        const float k = v.a * tint.a;
                        albedo =
                            Color::Lerp(albedo, Color(v.r * tint.r, v.g * tint.g, v.b * tint.b, 1.0f), k);
                    }
                    depth_[i] = depth;
                    color_[i] = Shade(look, pos, nrm, albedo);
                }
        }
    }
}

// Averages before clamping, so a bright highlight keeps its weight within a block. Rows and
// columns left over when the size is not a multiple of factor are dropped.
std::vector<uint8_t> SoftRaster::Resolve(int factor) const {
    const int w = width_ / factor, h = height_ / factor;
    std::vector<uint8_t> out(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Vec3 sum(0.0f);
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i)
                    sum += color_[static_cast<size_t>((y * factor + j) * width_ + x * factor + i)];
            sum /= static_cast<float>(factor * factor);
            const size_t o = static_cast<size_t>((y * w + x) * 4);
            for (int k = 0; k < 3; ++k)
                out[o + static_cast<size_t>(k)] =
                    static_cast<uint8_t>(std::clamp(sum[k], 0.0f, 1.0f) * 255.0f + 0.5f);
            out[o + 3] = 255;
        }
    return out;
}

std::vector<uint8_t> Tile(const std::vector<std::vector<uint8_t>>& images, int w, int h, int columns) {
    // Rounds up: five images in three columns need two rows. Unused cells keep the fill of 255,
    // opaque white.
    const int rows = (static_cast<int>(images.size()) + columns - 1) / columns;
    std::vector<uint8_t> out(static_cast<size_t>(w * columns * h * rows * 4), 255);
    for (size_t k = 0; k < images.size(); ++k) {
        const int ox = static_cast<int>(k) % columns * w, oy = static_cast<int>(k) / columns * h;
        for (int y = 0; y < h; ++y)
            std::copy_n(images[k].begin() + static_cast<long>(y * w * 4), w * 4,
                        out.begin() + static_cast<long>(((oy + y) * w * columns + ox) * 4));
    }
    return out;
}

}  // namespace dg::preview
