/*
 * Builds the flat pieces of the street: roads, parking bay lines and pavement slabs, each centred
 * on the origin in x and z. Every generator checks its sizes, then lays rectangles with
 * faces::Ground into one MeshBuilder, passing the corners as smallest x and z, then largest x and
 * z. Painted lines are rectangles too, lifted a little above height 0. How many sub-meshes come
 * out depends on the parameters, so materials have to be matched to the options chosen.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/ContentError.h"
#include "engine/render/Mesh.h"
#include "engine/resources/GeneratorParams.h"
#include "game/play/geometry/MeshFaces.h"
#include "game/play/geometry/WorldMeshes.h"

namespace dg {
namespace {
// Holds the paint 15 mm above the surface, since faces at the same depth would flicker against
// each other.
constexpr float kPaintLift = 0.015f;
constexpr float kLineWidth = 0.15f;
constexpr float kDash = 3.0f;
constexpr float kGap = 6.0f;
}  // namespace

std::shared_ptr<Mesh> GenerateRoad(const GeneratorParams& p) {
    const float length = p.Float("length", 100.0f);
    const float width = p.Float("width", 9.0f);
    const bool markings = p.Bool("markings", true);
    const bool dashed = p.Bool("dashed", true);
    if (length < 1.0f || width < 3.0f || length > 5000.0f)
        throw ContentError("road: length must be 1 ... 5000 m and width at least 3 m");
    const float hl = length * 0.5f, hw = width * 0.5f;
    MeshBuilder b;
    // Cut along the road so the lighting and fog read well on long pieces.
    const int pieces = std::max(1, static_cast<int>(std::ceil(length / 50.0f)));
    for (int i = 0; i < pieces; ++i) {
        // Both ends come from the same formula, so a piece ends exactly where the next begins. A
        // length of 100 gives two pieces of 50 m, and 101 gives three.
        const float z0 = -hl + length * static_cast<float>(i) / static_cast<float>(pieces);
        const float z1 = -hl + length * static_cast<float>(i + 1) / static_cast<float>(pieces);
        faces::Ground(b, -hw, z0, hw, z1, 0.0f, 1.0f / 8.0f);
    }
    if (!markings) return b.Build();
    b.NextSubMesh();
    const float lw = kLineWidth * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        // Edge lines are centred 0.35 m in from the road's edge: at x = -4.15 and 4.15 for a width
        // of 9.
        const float x = side * (hw - 0.35f);
        faces::Ground(b, x - lw, -hl, x + lw, hl, kPaintLift, 0.1f);
    }
    if (dashed) {
        // Only whole dashes are laid, the last ending at least 1 m before the road does. A length
        // of 100 gives 11 dashes, from z = -48.5 to 44.5; below 5.5 m there are none.
        for (float z = -hl + 1.5f; z + kDash <= hl - 1.0f; z += kDash + kGap)
            faces::Ground(b, -lw, z, lw, z + kDash, kPaintLift, 0.1f);
    } else {
        // Two solid lines, each from 0.06 to 0.1875 m off the centre, leave a gap of 0.12 m.
        faces::Ground(b, -lw * 2.5f, -hl, -lw * 0.8f, hl, kPaintLift, 0.1f);
        faces::Ground(b, lw * 0.8f, -hl, lw * 2.5f, hl, kPaintLift, 0.1f);
    }
    return b.Build();
}

std::shared_ptr<Mesh> GenerateParkingBays(const GeneratorParams& p) {
    const int bays = p.Int("bays", 10, 1, 200);
    const int rows = p.Int("rows", 2, 1, 2);
    const float width = p.Float("bayWidth", 2.8f);
    const float depth = p.Float("bayDepth", 5.5f);
    if (width < 1.5f || depth < 2.0f)
        throw ContentError("parkingBays: bays at least 1.5 m wide and 2 m deep");
    // Rows of bays back to back along x, centred on the origin; lines only, the tarmac lies below.
    const float length = width * static_cast<float>(bays);
    const float lw = kLineWidth * 0.5f;
    MeshBuilder b;
    for (int r = 0; r < rows; ++r) {
        // One row is centred on z = 0, while two rows meet there, the first reaching back to
        // -depth.
        const float z0 = rows == 1 ? -depth * 0.5f : (r == 0 ? -depth : 0.0f), z1 = z0 + depth;
        // One line more than there are bays, as both ends need one: 10 bays of 2.8 m take 11 lines
        // from x = -14 to 14.
        for (int k = 0; k <= bays; ++k) {
            const float x = -length * 0.5f + width * static_cast<float>(k);
            faces::Ground(b, x - lw, z0, x + lw, z1, kPaintLift, 0.1f);
        }
    }
    // Two rows share a single back line at z = 0; one row has it along its smaller z.
    const float back = rows == 1 ? -depth * 0.5f : 0.0f;
    faces::Ground(b, -length * 0.5f, back - lw, length * 0.5f, back + lw, kPaintLift, 0.1f);
    return b.Build();
}

std::shared_ptr<Mesh> GeneratePavement(const GeneratorParams& p) {
    const Vec2 size = p.Vector2("size", Vec2(20.0f));
    const float height = p.Float("height", 0.15f);
    const float kerb = p.Float("kerb", 0.3f);
    if (size.x < 1.0f || size.y < 1.0f || height <= 0.0f || height > 2.0f ||
        kerb * 2.0f >= std::min(size.x, size.y))
        throw ContentError("pavement: size at least 1 m, height 0 ... 2 m, kerb narrower than half the slab");
    const float walk = p.Float("walk", 0.0f);
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    MeshBuilder b;
    const float inner = kerb + walk;
    // If kerb and walk together would use up the shorter side, the walk is dropped and the whole
    // inside is paved. The test before the yard below must stay the same as this one, or the yard
    // would overlap the paving or leave a hole.
    if (walk > 0.0f && inner * 2.0f < std::min(size.x, size.y)) {
        // A walk along the kerb, the yard inside it a sub-mesh of its own (after the kerb's).
        faces::Ground(b, -hx + kerb, -hz + kerb, hx - kerb, -hz + inner, height, 0.5f);
        faces::Ground(b, -hx + kerb, hz - inner, hx - kerb, hz - kerb, height, 0.5f);
        faces::Ground(b, -hx + kerb, -hz + inner, -hx + inner, hz - inner, height, 0.5f);
        faces::Ground(b, hx - inner, -hz + inner, hx - kerb, hz - inner, height, 0.5f);
    } else {
        faces::Ground(b, -hx + kerb, -hz + kerb, hx - kerb, hz - kerb, height, 0.5f);
    }
    b.NextSubMesh();
    // Two strips take the full width and the other two fit between them, so the corners are
    // covered once.
    faces::Ground(b, -hx, -hz, hx, -hz + kerb, height, 0.5f);
    faces::Ground(b, -hx, hz - kerb, hx, hz, height, 0.5f);
    faces::Ground(b, -hx, -hz + kerb, -hx + kerb, hz - kerb, height, 0.5f);
    faces::Ground(b, hx - kerb, -hz + kerb, hx, hz - kerb, height, 0.5f);
    faces::Sides(b, 0.0f, 0.0f, hx, hz, 0.0f, height, 0.5f);
    if (walk > 0.0f && inner * 2.0f < std::min(size.x, size.y)) {
        b.NextSubMesh();
        faces::Ground(b, -hx + inner, -hz + inner, hx - inner, hz - inner, height, 0.125f);
    }
    return b.Build();
}

}  // namespace dg
