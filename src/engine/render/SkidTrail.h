#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace dg {

class Material;
class Mesh;

// Tyre marks laid on the ground: a strip of quads, each from the last mark to the new one, kept in a
// ring of `maxMarks` (the oldest are overwritten). A wheel calls AddSkidMark every step while it slides
// and forgets its index when it stops:
//     lastSkid = trail.AddSkidMark(contactPoint, contactNormal, slip, lastSkid);  ...  lastSkid = -1;
// The material's colour tints every mark; `intensity` (0 ... 1) is each mark's opacity.
class SkidTrail final : public Component {
  public:
    int maxMarks = 1024;
    float markWidth = 0.25f;
    float groundOffset = 0.02f;  // lift above the surface, against flicker
    float minDistance = 0.2f;    // a mark closer than this to the last one is not laid
    std::shared_ptr<Material> material;

    // Returns the index of the new mark, or `lastIndex` when the point was too close to lay one.
    int AddSkidMark(const Vec3& position, const Vec3& normal, float intensity, int lastIndex);
    void Clear();
    int markCount() const { return markCount_; }
    // The marks as triangles in world space (the renderer draws it).
    const Mesh& mesh() const { return *mesh_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~SkidTrail() override;

    static void Reflect();

  private:
    struct Mark {
        Vec3 position{0.0f};
        Vec3 normal{0, 1, 0};
        Vec3 left{0.0f};
        Vec3 right{0.0f};
        float intensity = 0.0f;
        int lastIndex = -1;
    };
    void Build();

    std::vector<Mark> marks_;
    std::shared_ptr<Mesh> mesh_;
    int next_ = 0;
    int markCount_ = 0;
};

}  // namespace dg
