/*
 * Builds ramps, trees, rocks and street lamps out of flat faces. Each generator reads its
 * parameters with defaults, throws ContentError on a size out of range before it adds a face, then
 * fills one MeshBuilder and returns what Build gives. NextSubMesh sends the faces after it to the
 * next sub-mesh, so the order of the calls decides where a face lands. Trees and lamps are put
 * together from Frustum and Box, while ramps and rocks work out their own points first.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/render/Mesh.h"
#include "engine/resources/GeneratorParams.h"
#include "game/play/geometry/MeshFaces.h"
#include "game/play/geometry/WorldMeshes.h"

namespace dg {
namespace {

constexpr float kTau = 6.2831853f;

// An upright cone or cylinder wall from (y0, r0) to (y1, r1), flat-shaded, `sides` facets.
void Frustum(MeshBuilder& b, float y0, float r0, float y1, float r1, int sides, float twist = 0.0f) {
    // A point on the axis halfway up lies inside the wall, so it gives Outward a side to turn each
    // facet away from. The ends stay open, as no caps are added.
    const Vec3 axisMid(0.0f, (y0 + y1) * 0.5f, 0.0f);
    for (int i = 0; i < sides; ++i) {
        const float a0 = kTau * static_cast<float>(i) / static_cast<float>(sides) + twist;
        const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(sides) + twist;
        const Vec3 d0(std::cos(a0), 0.0f, std::sin(a0)), d1(std::cos(a1), 0.0f, std::sin(a1));
        const Vec3 b0 = d0 * r0 + Vec3(0, y0, 0), b1 = d1 * r0 + Vec3(0, y0, 0);
        const Vec3 t0 = d0 * r1 + Vec3(0, y1, 0), t1 = d1 * r1 + Vec3(0, y1, 0);
        // With a top radius of 0 both upper corners coincide, so one triangle fills the facet and
        // a second would have no area.
        if (r1 < 1e-4f) {
            faces::Outward(b, b0, b1, Vec3(0, y1, 0), axisMid);
        } else {
            faces::Outward(b, b0, b1, t1, axisMid);
            faces::Outward(b, b0, t1, t0, axisMid);
        }
    }
}

// Gives the same value for the same seed and index, from 0 to 1 with both ends possible: the low
// 16 bits over 65535. The products may overflow, which for unsigned numbers simply wraps.
float Hash01(unsigned seed, unsigned i) {
    unsigned h = seed * 0x9e3779b9u ^ (i + 0x7f4a7c15u) * 0x85ebca6bu;
    h ^= h >> 15;
    h *= 0xc2b2ae35u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

void Box(MeshBuilder& b, const Vec3& center, const Vec3& half) {
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int k = 0; k < 3; ++k)
        for (float s : {-1.0f, 1.0f}) {
            // Example: k = 0 and s = 1 give the +x face, with u along y, v along z and c at the
            // face's middle. The corner order is the same for both signs of s, so only n tells
            // Facing which way the quad should look.
            const Vec3 n = axes[k] * s;
            const Vec3 u = axes[(k + 1) % 3] * half[(k + 1) % 3];
            const Vec3 v = axes[(k + 2) % 3] * half[(k + 2) % 3];
            const Vec3 c = center + n * half[k];
            faces::Facing(b, c - u - v, c - u + v, c + u + v, c + u - v, n);
        }
}

}  // namespace

std::shared_ptr<Mesh> GenerateRamp(const GeneratorParams& p) {
    const float length = p.Float("length", 12.0f);
    const float width = p.Float("width", 6.0f);
    const float height = p.Float("height", 2.0f);
    const float curve = std::clamp(p.Float("curve", 0.0f), 0.0f, 1.0f);
    if (length < 0.5f || width < 0.5f || height <= 0.0f || height > length * 2.0f)
        throw ContentError(
            "ramp: length and width at least 0.5 m, height above 0 and at most twice the length");
    constexpr int kSteps = 12;
    std::vector<Vec2> profile;  // (z, y)
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        // Blends a straight line with a parabola; both reach the full height at t = 1, where the
        // back wall joins. With height 2, the middle (t = 0.5) is at 1 m for curve 0 and at 0.5 m
        // for curve 1.
        profile.emplace_back(-length * 0.5f + length * t, height * ((1.0f - curve) * t + curve * t * t));
    }
    const float hw = width * 0.5f;
    MeshBuilder b;
    for (int i = 0; i < kSteps; ++i) {
        const Vec2 a = profile[static_cast<size_t>(i)], c = profile[static_cast<size_t>(i + 1)];
        faces::Facing(b, {-hw, a.y, a.x}, {-hw, c.y, c.x}, {hw, c.y, c.x}, {hw, a.y, a.x}, {0, 1, 0},
                      Vec2(0, a.x / 4.0f), Vec2(width / 4.0f, c.x / 4.0f));
    }
    b.NextSubMesh();
    // The side walls follow the same profile points as the top, so their edges meet. The first
    // step starts at height 0, which makes its quad a triangle.
    for (int i = 0; i < kSteps; ++i) {
        const Vec2 a = profile[static_cast<size_t>(i)], c = profile[static_cast<size_t>(i + 1)];
        for (float s : {-1.0f, 1.0f})
            faces::Facing(b, {s * hw, 0, a.x}, {s * hw, a.y, a.x}, {s * hw, c.y, c.x}, {s * hw, 0, c.x},
                          {s, 0, 0});
    }
    const float z = length * 0.5f;
    faces::Facing(b, {-hw, 0, z}, {-hw, height, z}, {hw, height, z}, {hw, 0, z}, {0, 0, 1});
    return b.Build();
}

std::shared_ptr<Mesh> GenerateTree(const GeneratorParams& p) {
    const float height = p.Float("height", 8.0f);
    const std::string kind = p.String("kind", "pine");
    if (height < 1.0f || height > 60.0f) throw ContentError("tree: height must be 1 ... 60 m");
    if (kind != "pine" && kind != "round") throw ContentError("tree: kind must be \"pine\" or \"round\"");
    MeshBuilder b;
    const float trunk = kind == "pine" ? 0.35f : 0.45f;
    // The trunk ends inside the foliage, which hides its open top: a pine's lowest tier spans 0.22
    // to 0.64 of the height, and a round crown starts at 0.28.
    Frustum(b, 0.0f, height * 0.035f, height * trunk, height * 0.025f, 6);
    b.NextSubMesh();
    if (kind == "pine") {
        for (int tier = 0; tier < 3; ++tier) {
            // Tiers start at 0.22, 0.44 and 0.66 of the height, each below the tip of the one
            // before. The last tip is at 1.08, so a pine of height 8 reaches 8.64 m.
            const float y0 = height * (0.22f + 0.22f * static_cast<float>(tier));
            const float r = height * (0.26f - 0.06f * static_cast<float>(tier));
            Frustum(b, y0, r, y0 + height * 0.42f, 0.0f, 7, 0.4f * static_cast<float>(tier));
        }
    } else {
        // Three stacked bands share their radii where they meet. For height 8 the crown runs from
        // 2.24 m to 7.68 m.
        const float c = height * 0.62f, r = height * 0.34f;
        Frustum(b, c - r, r * 0.35f, c - r * 0.4f, r, 7);
        Frustum(b, c - r * 0.4f, r, c + r * 0.4f, r * 0.9f, 7, 0.3f);
        Frustum(b, c + r * 0.4f, r * 0.9f, c + r, 0.0f, 7);
    }
    return b.Build();
}

std::shared_ptr<Mesh> GenerateRock(const GeneratorParams& p) {
    const float radius = p.Float("radius", 1.5f);
    const auto seed = static_cast<unsigned>(p.Int("seed", 1, 0, 1 << 30));
    if (radius < 0.1f || radius > 50.0f) throw ContentError("rock: radius must be 0.1 ... 50 m");
    constexpr int kSides = 7, kRings = 4;
    std::vector<Vec3> pts;
    for (int r = 0; r <= kRings; ++r) {
        const float phi = 3.14159265f * static_cast<float>(r) / kRings;
        for (int s = 0; s < kSides; ++s) {
            const float th = kTau * static_cast<float>(s) / kSides;
            // Scales the point straight out from the origin by 0.75 to 1.2, so the origin stays
            // inside the rock. At radius 1.5 the widest ring lies 1.125 to 1.8 m out.
            const float k = 0.75f + 0.45f * Hash01(seed, static_cast<unsigned>(r * kSides + s));
            pts.emplace_back(std::sin(phi) * std::cos(th) * radius * k, std::cos(phi) * radius * 0.65f * k,
                             std::sin(phi) * std::sin(th) * radius * k);
        }
    }
    MeshBuilder b;
    // The modulo makes column 7 the same point as column 0, which closes the seam without a crack.
    auto at = [&](int r, int s) { return pts[static_cast<size_t>(r * kSides + (s % kSides))]; };
    const Vec3 inside(0.0f);
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSides; ++s) {
            faces::Outward(b, at(r, s), at(r + 1, s), at(r + 1, s + 1), inside);
            faces::Outward(b, at(r, s), at(r + 1, s + 1), at(r, s + 1), inside);
        }
    return b.Build();
}

std::shared_ptr<Mesh> GenerateStreetLamp(const GeneratorParams& p) {
    const float height = p.Float("height", 8.0f);
    const float arm = p.Float("arm", 2.0f);
    if (height < 2.0f || height > 30.0f || arm < 0.0f || arm > 10.0f)
        throw ContentError("streetLamp: height 2 ... 30 m, arm 0 ... 10 m");
    MeshBuilder b;
    Frustum(b, 0.0f, 0.12f, height, 0.07f, 8);
    // The arm runs from 5 cm behind the pole's axis to 5 cm past `arm`, so it keeps a volume even
    // when `arm` is 0.
    Box(b, {0, height - 0.05f, arm * 0.5f}, {0.05f, 0.05f, arm * 0.5f + 0.05f});
    b.NextSubMesh();
    // The head's top is 3 cm above the arm's underside, so the two overlap and leave no gap.
    Box(b, {0, height - 0.15f, arm}, {0.22f, 0.08f, 0.4f});
    return b.Build();
}

}  // namespace dg
