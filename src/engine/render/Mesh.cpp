/*
 * Keeps a mesh's vertex streams, index list and sub-mesh ranges in step, and assembles new meshes
 * piece by piece. The streams are public and edited freely; Apply then checks them, refreshes the
 * bounds and bumps the revision. RecalculateNormals and Append do none of that, so Apply has to
 * follow them. MeshBuilder collects into a mesh of its own, and Build hands that over with Apply
 * already run.
 */
#include "engine/render/Mesh.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace dg {

SubMesh Mesh::submesh(size_t i) const {
    // Without explicit ranges the whole index list is returned whatever `i` is; otherwise a bad
    // `i` throws std::out_of_range.
    if (submeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
    return submeshes.at(i);
}

void Mesh::Apply() {
    const size_t n = positions.size();
    auto check = [n](size_t size, const char* what) {
        if (size != 0 && size != n)
            throw std::invalid_argument(std::string("mesh: ") + what + " has " + std::to_string(size) +
                                        " entries for " + std::to_string(n) + " vertices");
    };
    // All checks come before the first write, so a throw leaves the old bounds and revision in
    // place. An empty optional stream passes.
    check(normals.size(), "the normal list");
    check(uvs.size(), "the uv list");
    check(colors.size(), "the colour list");
    if (indices.size() % 3 != 0) throw std::invalid_argument("mesh: the index count is not a multiple of 3");
    for (uint32_t i : indices)
        if (i >= n) throw std::invalid_argument("mesh: index " + std::to_string(i) + " is out of range");
    // The sum is made in size_t: in 32 bits, 4294967295 + 6 would wrap to 5 and pass as a valid
    // range.
    for (const SubMesh& s : submeshes)
        if (static_cast<size_t>(s.firstIndex) + s.indexCount > indices.size())
            throw std::invalid_argument("mesh: a sub-mesh runs past the index list");
    bounds_ = Bounds{};
    for (const Vec3& p : positions)
        bounds_.Encapsulate(p);
    ++revision_;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vec3(0.0f));
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // This may run before Apply has checked the indices, so triangles with bad ones are
        // skipped.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Clockwise from the front in a left-handed frame: (b - a) x (c - a) points out of the front.
        const Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The cross product is left unnormalised. Its length is twice the triangle's area, so
        // large triangles weigh more in the average. Vertices duplicated at one position are not
        // joined, which keeps an edge between them hard.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& v : normals) {
        const float l = glm::length(v);
        // A vertex with no triangles, or whose normals cancel out, gets straight up instead of a
        // division by zero.
        v = l > 1e-12f ? v / l : Vec3(0, 1, 0);
    }
}

void Mesh::Append(const Mesh& other, const Mat4& transform, bool merge) {
    // Taken before anything is added: the other mesh's index 0 becomes `base` here.
    const auto base = static_cast<uint32_t>(positions.size());
    const bool hadNormals = !normals.empty() || positions.empty();
    const bool hadUvs = !uvs.empty() || positions.empty();
    const bool hadColors = !colors.empty();
    // Normals need the inverse transpose to stay perpendicular under uneven scaling: a scale of
    // (2, 1, 1) takes the direction (1, 1, 0) to (0.5, 1, 0), not (2, 1, 0). This counts on an
    // invertible matrix.
    const Mat4 normalMatrix = glm::transpose(glm::inverse(transform));
    // Keep the streams the same length: fill any the other mesh lacks (or this one lacked).
    if (!other.normals.empty() && !hadNormals) normals.assign(positions.size(), Vec3(0, 1, 0));
    if (!other.uvs.empty() && !hadUvs) uvs.assign(positions.size(), Vec2(0.0f));
    if (!other.colors.empty() && !hadColors) colors.assign(positions.size(), Color::White());
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(Vec3(transform * Vec4(other.positions[i], 1.0f)));
        if (!normals.empty() || !other.normals.empty())
            normals.push_back(other.normals.empty()
                                  ? Vec3(0, 1, 0)
                                  : glm::normalize(Vec3(normalMatrix * Vec4(other.normals[i], 0.0f))));
        if (!uvs.empty() || !other.uvs.empty()) uvs.push_back(other.uvs.empty() ? Vec2(0.0f) : other.uvs[i]);
        if (!colors.empty() || !other.colors.empty())
            colors.push_back(other.colors.empty() ? Color::White() : other.colors[i]);
    }
    // A mirroring matrix turns the winding over; swap two corners to keep fronts outward.
    const bool flip = glm::determinant(Mat4(transform)) < 0.0f;
    // An empty list stands for the whole mesh, and that ends once a range is added. Writing the
    // range out first keeps the old triangles: 6 old indices and 3 new ones give {0, 6} and {6,
    // 3}.
    if (submeshes.empty() && !indices.empty())
        submeshes.push_back({0, static_cast<uint32_t>(indices.size())});
    for (size_t s = 0; s < other.submeshCount(); ++s) {
        const SubMesh src = other.submesh(s);
        const auto first = static_cast<uint32_t>(indices.size());
        for (uint32_t k = 0; k + 2 < src.indexCount; k += 3) {
            const uint32_t a = other.indices[src.firstIndex + k] + base;
            const uint32_t b = other.indices[src.firstIndex + k + 1] + base;
            const uint32_t c = other.indices[src.firstIndex + k + 2] + base;
            indices.push_back(a);
            indices.push_back(flip ? c : b);
            indices.push_back(flip ? b : c);
        }
        // Counted from what was pushed, since the loop copies whole triangles only.
        const auto count = static_cast<uint32_t>(indices.size()) - first;
        // Extending the count works because new indices go at the end; it relies on the last range
        // ending there too. When merging into an empty mesh, the first range is pushed and later
        // ones extend it.
        if (merge && !submeshes.empty())
            submeshes.back().indexCount += count;
        else
            submeshes.push_back({first, count});
    }
}

void Mesh::Clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
    submeshes.clear();
    bounds_ = Bounds{};
    ++revision_;
}

uint32_t MeshBuilder::Vertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
    mesh_.positions.push_back(position);
    mesh_.normals.push_back(normal);
    mesh_.uvs.push_back(uv);
    if (useColors_) mesh_.colors.push_back(Color::White());
    return static_cast<uint32_t>(mesh_.positions.size() - 1);
}

uint32_t MeshBuilder::Vertex(const Vec3& position, const Vec3& normal, const Vec2& uv, const Color& color) {
    // The first coloured vertex gives all earlier ones white, so the colour stream matches the
    // positions. The flag must be set before the call below, which then pushes the entry that
    // back() overwrites.
    if (!useColors_) {
        useColors_ = true;
        mesh_.colors.assign(mesh_.positions.size(), Color::White());
    }
    const uint32_t i = Vertex(position, normal, uv);
    mesh_.colors.back() = color;
    return i;
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    mesh_.indices.push_back(a);
    mesh_.indices.push_back(b);
    mesh_.indices.push_back(c);
}

void MeshBuilder::Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void MeshBuilder::FlatQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec2& uvMin,
                           const Vec2& uvMax) {
    // The normal comes from a, b and c alone, so d is expected to lie in their plane.
    Vec3 n = glm::cross(b - a, c - a);
    const float l = glm::length(n);
    n = l > 1e-12f ? n / l : Vec3(0, 1, 0);
    const uint32_t ia = Vertex(a, n, {uvMin.x, uvMax.y});
    const uint32_t ib = Vertex(b, n, {uvMin.x, uvMin.y});
    const uint32_t ic = Vertex(c, n, {uvMax.x, uvMin.y});
    const uint32_t id = Vertex(d, n, {uvMax.x, uvMax.y});
    Quad(ia, ib, ic, id);
}

void MeshBuilder::NextSubMesh() {
    const auto end = static_cast<uint32_t>(mesh_.indices.size());
    // Nothing was added since the last cut, so repeated calls make no empty ranges.
    if (end == subStart_) return;
    mesh_.submeshes.push_back({subStart_, end - subStart_});
    subStart_ = end;
}

std::shared_ptr<Mesh> MeshBuilder::Build() {
    // Closes the last open range, but only if ranges were cut; otherwise the list stays empty and
    // means one sub-mesh.
    if (!mesh_.submeshes.empty()) NextSubMesh();
    auto m = std::make_shared<Mesh>(std::move(mesh_));
    // Resets the builder for another mesh. This happens before Apply, so it is ready for reuse
    // even if Apply throws.
    mesh_ = Mesh();
    subStart_ = 0;
    useColors_ = false;
    m->Apply();
    return m;
}

}  // namespace dg
