/*
 * Builds a box-shaped building from generator parameters, with its base at y = 0 and centred on x
 * and z. Near buildings get walls tiled from atlas cells by TileBand, with an optional shop band
 * below the facade band; far ones get a single quad for each wall. Both get a flat roof, and near
 * ones may carry a small box on top.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/ContentError.h"
#include "engine/render/Mesh.h"
#include "engine/resources/GeneratorParams.h"
#include "game/play/geometry/BuildingAtlasLayout.h"
#include "game/play/geometry/MeshFaces.h"
#include "game/play/geometry/WorldMeshes.h"

namespace dg {
namespace {

// `offset` is the distance from the box's centre to the wall along `normal`. `right` must satisfy
// up × right = normal, or the quads would face inwards.
struct Wall {
    Vec3 normal, right;
    float width, offset;
};

// One wall band (y0 ... y1) tiled with whole and cut cells, so the windows keep their size.
void TileBand(MeshBuilder& b, const Wall& w, float y0, float y1, int cell, float cellW, float cellH) {
    const Vec4 r = atlas::CellRect(cell);
    // A cut tile takes a matching share of the cell, from its left and bottom edges. A 20 m wall
    // with 16 m cells gets one whole tile and one 4 m tile showing the left quarter; a 30 m band
    // with 14 m cells ends in a 2 m row showing the lowest seventh.
    const float su = r.z - r.x, sv = r.w - r.y;
    const Vec3 origin = w.normal * w.offset - w.right * (w.width * 0.5f);
    // The 1 cm slack keeps rounding from adding a sliver tile at the end.
    for (float x = 0.0f; x < w.width - 0.01f; x += cellW) {
        const float tw = std::min(cellW, w.width - x);
        for (float y = y0; y < y1 - 0.01f; y += cellH) {
            const float th = std::min(cellH, y1 - y);
            const Vec3 c = origin + w.right * (x + tw * 0.5f) + Vec3(0.0f, y + th * 0.5f, 0.0f);
            faces::Quad(b, c, w.right * (tw * 0.5f), Vec3(0.0f, th * 0.5f, 0.0f),
                        Vec2(r.x, r.w - sv * (th / cellH)), Vec2(r.x + su * (tw / cellW), r.w));
        }
    }
}

}  // namespace

std::shared_ptr<Mesh> GenerateBuilding(const GeneratorParams& p) {
    const Vec3 size = p.Vector3("size", Vec3(20.0f, 30.0f, 20.0f));
    const int style = p.Int("style", 0, 0, atlas::kDoorCell);
    // -1 means no shop front; 0 ... 2 pick cells 12 ... 14.
    const int shop = p.Int("shop", -1, -1, atlas::kShopStyles - 1);
    const bool far = p.Bool("far", false);
    const Vec3 roofBox = p.Vector3("roofBox", Vec3(0.0f));
    if (size.x < 2.0f || size.y < 2.0f || size.z < 2.0f || size.y > 400.0f)
        throw ContentError("building: size must be 2 ... 400 m high and at least 2 m across");
    const Vec3 h = size * 0.5f;
    const Wall walls[4] = {{{0, 0, -1}, {1, 0, 0}, size.x, h.z},
                           {{0, 0, 1}, {-1, 0, 0}, size.x, h.z},
                           {{1, 0, 0}, {0, 0, 1}, size.z, h.x},
                           {{-1, 0, 0}, {0, 0, -1}, size.z, h.x}};
    MeshBuilder b;
    // The facade starts where the shop floor ends. A building lower than 4.5 m is all shop front:
    // its cell is cut at the top, and the facade band has no height and adds nothing.
    const float shopTop = shop >= 0 ? std::min(atlas::kShopFloorHeight, size.y) : 0.0f;
    for (const Wall& w : walls) {
        if (far) {
            // One quad a wall: the cell's windows stretched, for the distance only.
            const Vec4 r = atlas::CellRect(style);
            faces::Quad(b, w.normal * w.offset + Vec3(0, h.y, 0), w.right * (w.width * 0.5f), Vec3(0, h.y, 0),
                        Vec2(r.x, r.y), Vec2(r.z, r.w));
            // Skips the shop band too, so from afar the facade style reaches down to the ground.
            continue;
        }
        if (shop >= 0)
            TileBand(b, w, 0.0f, shopTop, atlas::kFirstShopCell + shop, atlas::kCellWidth,
                     atlas::kShopFloorHeight);
        TileBand(b, w, shopTop, size.y, style, atlas::kCellWidth, atlas::kCellHeight);
    }
    const Vec4 roof = atlas::CellRect(atlas::kRoofCell);
    faces::Quad(b, Vec3(0, size.y, 0), Vec3(h.x, 0, 0), Vec3(0, 0, h.z), Vec2(roof.x, roof.y),
                Vec2(roof.z, roof.w));
    // All three sides must be positive; the default of zero leaves the box out.
    if (!far && roofBox.x > 0.0f && roofBox.y > 0.0f && roofBox.z > 0.0f) {
        // A stair house or plant room on the roof breaks the skyline.
        const Vec3 rb = glm::min(roofBox, size * Vec3(0.8f, 1.0f, 0.8f)) * 0.5f;
        // `rb` holds half sizes, after width and depth are capped at 80 % of the building's and
        // height at its full height. A 6 × 4 × 6 box on a 20 × 30 × 20 building is centred at (3,
        // 32, -2), so its base rests on the roof.
        const Vec3 c(h.x * 0.3f, size.y + rb.y, -h.z * 0.2f);
        const Wall box[4] = {{{0, 0, -1}, {1, 0, 0}, rb.x * 2, rb.z},
                             {{0, 0, 1}, {-1, 0, 0}, rb.x * 2, rb.z},
                             {{1, 0, 0}, {0, 0, 1}, rb.z * 2, rb.x},
                             {{-1, 0, 0}, {0, 0, -1}, rb.z * 2, rb.x}};
        // The sides show only 30 % of the roof cell each way, since they are much smaller than the
        // roof. No bottom is made, as it would lie on the roof.
        for (const Wall& w : box)
            faces::Quad(b, c + w.normal * w.offset, w.right * (w.width * 0.5f), Vec3(0, rb.y, 0),
                        Vec2(roof.x, roof.y),
                        Vec2(roof.x + (roof.z - roof.x) * 0.3f, roof.y + (roof.w - roof.y) * 0.3f));
        faces::Quad(b, c + Vec3(0, rb.y, 0), Vec3(rb.x, 0, 0), Vec3(0, 0, rb.z), Vec2(roof.x, roof.y),
                    Vec2(roof.z, roof.w));
    }
    return b.Build();
}

}  // namespace dg
