/*
 * Builds meshes for basic shapes and lets mesh files ask for them by name. Most shapes add
 * vertices with their normals first, then triangles through OrientedTriangle, which derives the
 * winding from those normals, and end in Finish, which applies the mesh. Lathe hands its profile
 * to ZoneMeshBuilder instead. On the file side, FromJson separates the generator's name from its
 * parameters, and Generate looks the name up in the registry and runs what it finds.
 */
#include "engine/render/MeshGenerators.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/ContentError.h"
#include "engine/render/ZoneMeshBuilder.h"

namespace dg {
namespace {

// Adds a triangle turned so that its front faces the way its vertex normals point.
void OrientedTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    // The three vertices and their normals must already be in the mesh. Callers may pass the
    // corners in either order, since b and c are swapped when the face points against the summed
    // normals.
    const Vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    const Vec3 expected = m.normals[a] + m.normals[b] + m.normals[c];
    // Squared length: 1e-20 means a cross product shorter than 1e-10. Such a sliver has no usable
    // direction to compare.
    if (glm::dot(n, n) < 1e-20f) return;  // degenerate (a pole of a sphere)
    if (glm::dot(n, expected) < 0.0f) std::swap(b, c);
    m.indices.push_back(a);
    m.indices.push_back(b);
    m.indices.push_back(c);
}

void OrientedQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // The corners must go round the quad, as the halves share the diagonal a-c. Each half is
    // tested on its own, so a quad with two coinciding corners can still yield one triangle.
    OrientedTriangle(m, a, b, c);
    OrientedTriangle(m, a, c, d);
}

// Extends three streams together, which keeps them at the equal lengths Apply demands, and returns
// the new vertex's index for building triangles.
uint32_t Add(Mesh& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m) {
    m->Apply();
    return m;
}

// Shoelace formula: positive for a counter-clockwise outline with y up, negative for a clockwise
// one. The unit square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
float SignedArea(std::span<const Vec2> poly) {
    float a = 0.0f;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2& p = poly[i];
        const Vec2& q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

// The point is inside when it is not on opposite sides of two edges. This works for either
// winding, and a point exactly on an edge counts as inside.
bool PointInTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    auto cross = [](const Vec2& o, const Vec2& u, const Vec2& v) {
        return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

}  // namespace

namespace meshgen {

std::shared_ptr<Mesh> Box(const Vec3& size) {
    auto m = std::make_shared<Mesh>();
    const Vec3 h = size * 0.5f;
    struct Face {
        Vec3 n, u, v;  // normal, and the face's right and up directions
    };
    // Every face gets four vertices of its own, 24 in all, because corners shared between faces
    // could not hold separate flat normals.
    const Face faces[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Face& f : faces) {
        // Component-wise products pick out one half extent each. For size (2, 4, 6), h is (1, 2,
        // 3); the first face has its centre at (0, 0, -3) and its corner a at (-1, -2, -3).
        const Vec3 c = f.n * h;
        const Vec3 u = f.u * h, v = f.v * h;
        const uint32_t a = Add(*m, c - u - v, f.n, {0, 1});
        const uint32_t b = Add(*m, c - u + v, f.n, {0, 0});
        const uint32_t cc = Add(*m, c + u + v, f.n, {1, 0});
        const uint32_t d = Add(*m, c + u - v, f.n, {1, 1});
        OrientedQuad(*m, a, b, cc, d);
    }
    return Finish(m);
}

// A grid in the XZ plane, centred on the origin and facing up; size.y is its extent along Z.
std::shared_ptr<Mesh> Plane(const Vec2& size, int segmentsX, int segmentsZ, const Vec2& uvTiling) {
    segmentsX = std::clamp(segmentsX, 1, 1024);
    segmentsZ = std::clamp(segmentsZ, 1, 1024);
    auto m = std::make_shared<Mesh>();
    for (int z = 0; z <= segmentsZ; ++z)
        for (int x = 0; x <= segmentsX; ++x) {
            const float fx = static_cast<float>(x) / static_cast<float>(segmentsX);
            const float fz = static_cast<float>(z) / static_cast<float>(segmentsZ);
            Add(*m, {(fx - 0.5f) * size.x, 0.0f, (fz - 0.5f) * size.y}, {0, 1, 0},
                {fx * uvTiling.x, (1.0f - fz) * uvTiling.y});
        }
    // There is one more vertex than segments in a row. With segmentsX = 2 the row is 3, so the
    // cell x = 1, z = 1 starts at vertex 4 and uses 4, 7, 8 and 5.
    const auto row = static_cast<uint32_t>(segmentsX + 1);
    for (int z = 0; z < segmentsZ; ++z)
        for (int x = 0; x < segmentsX; ++x) {
            const uint32_t i = static_cast<uint32_t>(z) * row + static_cast<uint32_t>(x);
            OrientedQuad(*m, i, i + row, i + row + 1, i + 1);
        }
    return Finish(m);
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments, bool caps) {
    segments = std::clamp(segments, 3, 1024);
    auto m = std::make_shared<Mesh>();
    const float h = height * 0.5f;
    // The loop includes i == segments: the last column repeats the first position with u = 1, so
    // the texture does not run backwards across the seam.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float a = t * 2.0f * kPi;
        const Vec3 n(std::cos(a), 0.0f, std::sin(a));
        Add(*m, n * radius + Vec3(0, -h, 0), n, {t, 1});
        Add(*m, n * radius + Vec3(0, h, 0), n, {t, 0});
    }
    for (int i = 0; i < segments; ++i) {
        // Side vertices come in pairs, bottom then top, so segment 1 joins 2, 3, 5 and 4.
        const auto b = static_cast<uint32_t>(i * 2);
        OrientedQuad(*m, b, b + 1, b + 3, b + 2);
    }
    if (caps) {
        // The caps add their own rim vertices with vertical normals; sharing those of the side
        // would round off the shading at the rim.
        for (int side = 0; side < 2; ++side) {
            const float y = side ? h : -h;
            const Vec3 n(0, side ? 1.0f : -1.0f, 0);
            const uint32_t centre = Add(*m, {0, y, 0}, n, {0.5f, 0.5f});
            const auto first = static_cast<uint32_t>(m->positions.size());
            for (int i = 0; i <= segments; ++i) {
                const float a = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * kPi;
                Add(*m, {std::cos(a) * radius, y, std::sin(a) * radius}, n,
                    {0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a)});
            }
            for (int i = 0; i < segments; ++i)
                OrientedTriangle(*m, centre, first + static_cast<uint32_t>(i),
                                 first + static_cast<uint32_t>(i) + 1);
        }
    }
    return Finish(m);
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    segments = std::clamp(segments, 3, 512);
    rings = std::clamp(rings, 2, 512);
    auto m = std::make_shared<Mesh>();
    // Rows run from the top pole (v = 0) to the bottom. The top row is segments + 1 vertices at a
    // single point, each with its own u; the quads below it lose their zero-area half in
    // OrientedTriangle.
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float theta = v * kPi;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float phi = u * 2.0f * kPi;
            const Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            Add(*m, n * radius, n, {u, v});
        }
    }
    const auto row = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const uint32_t i = static_cast<uint32_t>(r) * row + static_cast<uint32_t>(s);
            OrientedQuad(*m, i, i + 1, i + row + 1, i + row);
        }
    return Finish(m);
}

// Ear clipping: cuts off one convex corner at a time whose triangle holds no other remaining
// corner, until three are left. Takes either winding and returns index triples into `outline`,
// facing -Z. For the unit square 0, 1, 2, 3 (counter-clockwise), corner 0 goes first as {3, 1, 0},
// and the remaining 1, 2, 3 give {1, 3, 2}. Fewer than three points give an empty list, and an
// outline where no corner can be cut gives a partial one.
std::vector<uint32_t> TriangulatePolygon(std::span<const Vec2> outline) {
    std::vector<uint32_t> out;
    const size_t n = outline.size();
    if (n < 3) return out;
    std::vector<uint32_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<uint32_t>(i);
    // Work counter-clockwise (positive area) in XY.
    if (SignedArea(outline) < 0.0f) std::reverse(v.begin(), v.end());
    size_t guard = 0;
    while (v.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (size_t i = 0; i < v.size(); ++i) {
            // Previous, current and next corner, wrapping round the ends of the list of corners
            // still left.
            const uint32_t ia = v[(i + v.size() - 1) % v.size()], ib = v[i], ic = v[(i + 1) % v.size()];
            const Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
            // Twice the signed area of a, b, c. It is positive at a convex corner only because the
            // list was put in counter-clockwise order above.
            const float turn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            if (turn <= 1e-12f) continue;  // reflex or flat corner
            bool inside = false;
            for (uint32_t k : v) {
                if (k == ia || k == ib || k == ic) continue;
                if (PointInTriangle(outline[k], a, b, c)) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            // (a, b, c) turns counter-clockwise in XY, so its front faces +Z; (a, c, b) faces -Z.
            out.insert(out.end(), {ia, ic, ib});
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            // The erase shifted the list, so the search starts over from its beginning.
            break;
        }
        if (!clipped) break;  // not a simple polygon: stop with what we have
    }
    // The last three corners need no search. An outline of three points skips the loop and comes
    // straight here.
    if (v.size() == 3) out.insert(out.end(), {v[0], v[2], v[1]});
    return out;
}

// The outline lies in XY and is stretched along Z from -depth/2 to depth/2. Every edge gets four
// vertices of its own, so the corners between walls stay sharp.
std::shared_ptr<Mesh> Extrude(std::span<const Vec2> outline, float depth, bool caps) {
    auto m = std::make_shared<Mesh>();
    const size_t n = outline.size();
    if (n < 3) return Finish(m);
    const float h = depth * 0.5f;
    // The winding is needed only to tell which side of an edge is outside: for a counter-clockwise
    // outline the bottom edge (1, 0) gets the normal (0, -1).
    const bool ccw = SignedArea(outline) > 0.0f;
    float perimeter = 0.0f;
    for (size_t i = 0; i < n; ++i)
        perimeter += glm::length(outline[(i + 1) % n] - outline[i]);
    float run = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p = outline[i], q = outline[(i + 1) % n];
        const Vec2 e = q - p;
        const float len = glm::length(e);
        // A repeated point, such as a closing point equal to the first, makes an edge with no
        // direction; it is skipped before the division by its length.
        if (len < 1e-9f) continue;
        // Outward normal of the edge in XY.
        Vec2 out2 = ccw ? Vec2(e.y, -e.x) : Vec2(-e.y, e.x);
        out2 /= len;
        const Vec3 nrm(out2, 0.0f);
        // u follows the distance walked, so the texture is spread evenly over long and short
        // edges. On a 2 by 1 rectangle with perimeter 6, a first edge of length 2 covers u from 0
        // to 1/3.
        const float u0 = run / perimeter, u1 = (run + len) / perimeter;
        run += len;
        const uint32_t a = Add(*m, {p, -h}, nrm, {u0, 1});
        const uint32_t b = Add(*m, {p, h}, nrm, {u0, 0});
        const uint32_t c = Add(*m, {q, h}, nrm, {u1, 0});
        const uint32_t d = Add(*m, {q, -h}, nrm, {u1, 1});
        OrientedQuad(*m, a, b, c, d);
    }
    if (caps) {
        // One triangulation serves both caps; OrientedTriangle turns the triangles for the +Z
        // side.
        const std::vector<uint32_t> tris = TriangulatePolygon(outline);
        Vec2 lo(1e30f), hi(-1e30f);
        for (const Vec2& p : outline) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // The lower limit avoids dividing by zero when the outline has no width or no height.
        const Vec2 span = glm::max(hi - lo, Vec2(1e-6f));
        for (int side = 0; side < 2; ++side) {
            const float z = side ? h : -h;
            const Vec3 nrm(0, 0, side ? 1.0f : -1.0f);
            const auto first = static_cast<uint32_t>(m->positions.size());
            for (const Vec2& p : outline) {
                const Vec2 uv = (p - lo) / span;
                // u is mirrored on the +Z cap, which is seen from the other side, so the image
                // reads the same way round on both.
                Add(*m, {p, z}, nrm, {side ? 1.0f - uv.x : uv.x, 1.0f - uv.y});
            }
            for (size_t t = 0; t + 2 < tris.size(); t += 3)
                OrientedTriangle(*m, first + tris[t], first + tris[t + 1], first + tris[t + 2]);
        }
    }
    return Finish(m);
}

std::shared_ptr<Mesh> Lathe(std::span<const Vec2> profile, int segments, float sweepDegrees) {
    if (profile.size() < 2) return Finish(std::make_shared<Mesh>());
    // Swept from +X toward +Z, smooth all round, facing away from the axis on average: a profile that runs
    // up the axis faces outward as swept, one that runs down it is turned over.
    ZoneMeshBuilder out(1);
    ZoneMeshBuilder::Lathe l;
    l.axis = Vec3(0, 1, 0);
    l.reference = Vec3(1, 0, 0);
    l.segments = std::clamp(segments, 3, 1024);
    l.sweepDegrees = -std::clamp(sweepDegrees, 1.0f, 360.0f);
    l.profile.assign(profile.begin(), profile.end());
    l.creaseDegrees = 180.0f;
    // Adds up the vertical part of each edge's unit direction, so steepness counts and length does
    // not. The profile (1,0), (1,2), (0,2) gives 1 + 0 = 1 and is kept; the same points in reverse
    // give -1 and are flipped.
    float rise = 0.0f;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const Vec2 e = profile[i + 1] - profile[i];
        const float length = glm::length(e);
        if (length > 1e-9f) rise += e.y / length;
    }
    l.flip = rise < 0.0f;
    out.AddLathe(l);
    return out.Build();
}

std::shared_ptr<Mesh> Disc(float radius, int segments) {
    segments = std::clamp(segments, 3, 1024);
    auto m = std::make_shared<Mesh>();
    const uint32_t centre = Add(*m, {0, 0, 0}, {0, 1, 0}, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * kPi;
        Add(*m, {std::cos(a) * radius, 0, std::sin(a) * radius}, {0, 1, 0},
            {0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a)});
    }
    // The centre is vertex 0 and the rim starts at 1, hence the + 1 and + 2. The rim's repeated
    // last vertex closes the circle without wrapping the index.
    for (int i = 0; i < segments; ++i)
        OrientedTriangle(*m, centre, static_cast<uint32_t>(i) + 1, static_cast<uint32_t>(i) + 2);
    return Finish(m);
}

}  // namespace meshgen

// --- registry ---

namespace {
// The map is filled on first use, so Register also works from another file's static initialisers.
// std::less<> allows lookup by string_view without building a string.
std::map<std::string, MeshGenerators::Generator, std::less<>>& Registry() {
    static std::map<std::string, MeshGenerators::Generator, std::less<>> r = [] {
        std::map<std::string, MeshGenerators::Generator, std::less<>> g;
        g["box"] = [](const GeneratorParams& p) { return meshgen::Box(p.Vector3("size", Vec3(1.0f))); };
        g["plane"] = [](const GeneratorParams& p) {
            return meshgen::Plane(p.Vector2("size", Vec2(10.0f)), p.Int("segmentsX", 1, 1, 1024),
                                  p.Int("segmentsZ", 1, 1, 1024), p.Vector2("uvTiling", Vec2(1.0f)));
        };
        g["cylinder"] = [](const GeneratorParams& p) {
            return meshgen::Cylinder(p.Float("radius", 0.5f), p.Float("height", 1.0f),
                                     p.Int("segments", 24, 3, 1024), p.Bool("caps", true));
        };
        g["sphere"] = [](const GeneratorParams& p) {
            return meshgen::Sphere(p.Float("radius", 0.5f), p.Int("segments", 24, 3, 512),
                                   p.Int("rings", 16, 2, 512));
        };
        g["disc"] = [](const GeneratorParams& p) {
            return meshgen::Disc(p.Float("radius", 0.5f), p.Int("segments", 24, 3, 1024));
        };
        g["extrude"] = [](const GeneratorParams& p) {
            const auto outline = p.Points("outline");
            // Checked here because meshgen::Extrude answers a short outline with an empty mesh,
            // which would hide the mistake in the file. The lathe below does the same for its
            // profile.
            if (outline.size() < 3) throw ContentError("parameter \"outline\" needs 3 points or more");
            return meshgen::Extrude(outline, p.Float("depth", 1.0f), p.Bool("caps", true));
        };
        g["lathe"] = [](const GeneratorParams& p) {
            const auto profile = p.Points("profile");
            if (profile.size() < 2) throw ContentError("parameter \"profile\" needs 2 points or more");
            return meshgen::Lathe(profile, p.Int("segments", 24, 3, 1024), p.Float("sweep", 360.0f));
        };
        return g;
    }();
    return r;
}
}  // namespace

void MeshGenerators::Register(std::string name, Generator generator) {
    // A name already in use is replaced, built-in shapes included.
    Registry()[std::move(name)] = std::move(generator);
}

bool MeshGenerators::Has(std::string_view name) {
    return Registry().contains(name);
}

std::shared_ptr<Mesh> MeshGenerators::Generate(std::string_view name, const nlohmann::json& params) {
    auto it = Registry().find(name);
    if (it == Registry().end()) throw ContentError("unknown mesh generator \"" + std::string(name) + "\"");
    GeneratorParams p(params);
    std::shared_ptr<Mesh> mesh = it->second(p);
    // Must come after the generator has run, since the generator is what reads the parameters from
    // `p`. Bad parameters therefore throw even when a mesh was made.
    p.CheckAllRead();
    if (!mesh) throw ContentError("the mesh generator \"" + std::string(name) + "\" made nothing");
    return mesh;
}

std::shared_ptr<Mesh> MeshGenerators::FromJson(const nlohmann::json& file) {
    if (!file.is_object()) throw ContentError("a mesh file must be an object");
    auto g = file.find("generator");
    if (g == file.end() || !g->is_string())
        throw ContentError("a mesh file needs \"generator\": a generator's name");
    // The parameters sit beside the name in the same object, so a copy without "generator" is
    // passed on: {"generator": "box", "size": [1, 2, 3]} runs "box" with {"size": [1, 2, 3]}.
    nlohmann::json params = file;
    params.erase("generator");
    return Generate(g->get<std::string>(), params);
}

}  // namespace dg
