#include "game/car/geometry/CarInterior.h"

#include <algorithm>
#include <vector>

#include "engine/resources/GeneratorParams.h"
#include "game/car/geometry/CarBodyShape.h"

namespace dg {
namespace {
constexpr float kInset = 0.06f;
constexpr int kSlices = 14;
}  // namespace

std::shared_ptr<Mesh> BuildCarInterior(const CarBodyParams& p) {
    MeshBuilder b;
    if (p.openTop) return b.Build();
    const CarBodyShape shape(p);
    const float belt = 0.5f * (p.bonnetHeight + p.bootHeight);
    // The ends sit where the glass has risen clear of the belt line.
    auto clear = [&](float z) { return shape.TopY(z) - kInset > belt + 0.1f; };
    float zFront = shape.zCowl() - kInset;
    float zBack = shape.zCabinEnd() + kInset;
    while (zFront > zBack && !clear(zFront))
        zFront -= 0.02f;
    while (zBack < zFront && !clear(zBack))
        zBack += 0.02f;
    const float floorY = std::max(p.groundClearance + 0.15f, belt - 0.35f);
    if (zFront - zBack < 0.3f) return b.Build();

    // Cross-sections from the back to the front: a trapezoid under the glass and the roof.
    struct Ring {
        Vec3 corner[4];  // bottom left, bottom right, top right, top left
    };
    std::vector<Ring> rings;
    for (int i = 0; i <= kSlices; ++i) {
        const float z = Lerp(zBack, zFront, static_cast<float>(i) / kSlices);
        const BodySection s = shape.Section(z, false, false);
        // Inside the glass: from its foot at the deck edge up to the roof's edge, all a few cm in.
        const float footHalf = std::max(s.glassFootX - kInset, 0.1f) * s.plan;
        const float topHalf = std::clamp(s.glassTopX - s.roofRadius - kInset, 0.05f, s.glassFootX) * s.plan;
        const float top =
            std::max(std::min(shape.RoofY(s, s.glassTopX), shape.TopY(z)) - kInset, belt + 0.02f);
        const float bottomHalf = footHalf;
        rings.push_back({{Vec3(-bottomHalf, floorY, z), Vec3(bottomHalf, floorY, z), Vec3(topHalf, top, z),
                          Vec3(-topHalf, top, z)}});
    }
    auto quad = [&](const Vec3& a, const Vec3& c, const Vec3& d, const Vec3& e) {
        const Vec3 up(0.0f, 1.0f, 0.0f);
        b.Quad(b.Vertex(a, up), b.Vertex(c, up), b.Vertex(d, up), b.Vertex(e, up));
    };
    // Sides, roof and floor between neighbouring rings; each quad runs clockwise seen from outside.
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        const Ring& back = rings[r];
        const Ring& front = rings[r + 1];
        for (int k = 0; k < 4; ++k) {
            const int k1 = (k + 1) % 4;
            quad(back.corner[k], front.corner[k], front.corner[k1], back.corner[k1]);
        }
    }
    const Ring& last = rings.back();
    quad(last.corner[0], last.corner[3], last.corner[2], last.corner[1]);
    const Ring& first = rings.front();
    quad(first.corner[0], first.corner[1], first.corner[2], first.corner[3]);
    auto mesh = b.Build();
    // Whatever the winding came out as, the fronts (clockwise seen from outside) must face out.
    double volume = 0.0;
    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        const Vec3& a = mesh->positions[mesh->indices[i]];
        const Vec3& c = mesh->positions[mesh->indices[i + 1]];
        const Vec3& d = mesh->positions[mesh->indices[i + 2]];
        volume += glm::dot(a, glm::cross(d, c));
    }
    if (volume > 0.0)
        for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3)
            std::swap(mesh->indices[i + 1], mesh->indices[i + 2]);
    mesh->RecalculateNormals();
    mesh->Apply();
    return mesh;
}

std::shared_ptr<Mesh> GenerateCarInterior(const GeneratorParams& params) {
    return BuildCarInterior(CarBodyParams::Read(params));
}

}  // namespace dg
