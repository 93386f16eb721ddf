// Writes the open world from the tables in WorldTables.cpp: the "Freeroam" scene, its meshes and
// materials, the building atlases, the event starters, the cash layout, the road network for traffic and
// the map picture. The same tables give the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "GeneratorOutput.h"
#include "PrefabJson.h"
#include "WorldTables.h"
#include "WorldTextures.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ImageCodec.h"
#include "game/RegisterGameTypes.h"
#include "game/play/geometry/BuildingAtlasLayout.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace dg::world {
namespace {

using gen::Add;
using gen::Child;
using gen::Renderer;
using gen::Write;
// Set once in main, before Scene runs. While it is false, Building still writes the far meshes but
// leaves the two far fields out of its renderer.
bool gFarFields = false;  // the renderer's far versions (written once MeshRenderer offers the fields)

void WriteImage(const std::string& relative, const Image& img) {
    gen::WriteBytes(relative, EncodePng(img.width, img.height, img.rgba));
}

// A coordinate such as 12.34567 is written as 12.346, and anything under half a millimetre becomes
// zero. Sizes, positions and lane points all pass through here, so finer detail than that can't
// reach the files.
json V(float x, float y, float z) {
    // Rounded to the millimetre, so the files stay small and read well.
    auto r = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
    return json::array({r(x), r(y), r(z)});
}
json V(const Vec3& v) {
    return V(v.x, v.y, v.z);
}
json C(float r, float g, float b, float a = 1.0f) {
    return json::array({r, g, b, a});
}

// Position and yaw are left out when exactly zero, so a missing key means the origin or no turn.
// Yaw is in degrees about y.
json Node(const std::string& name, const Vec3& position = Vec3(0.0f), float yaw = 0.0f) {
    json n = {{"name", name}};
    if (position != Vec3(0.0f)) n["position"] = V(position);
    if (yaw != 0.0f) n["rotation"] = V(0, yaw, 0);
    return n;
}
json GroundMaterial(const std::string& kind, float strength = 0.0f) {
    json m = {{"ground", kind}};
    if (strength > 0.0f) m["offroadStrength"] = strength;
    return m;
}
// A triangle-mesh ground: the collider takes the mesh resource's triangles when it wakes.
json MeshCollider(const std::string& kind, float strength) {
    return {{"type", "MeshCollider"}, {"material", GroundMaterial(kind, strength)}};
}
// Puts two components on one node: the collider with its surface kind and the reference to the
// mesh that supplies its triangles. The mesh is normally the one the node draws, but Region and
// Port also pass meshes that are never drawn.
json& Ground(json& node, const std::string& mesh, const std::string& kind = "Road", float strength = 0.0f) {
    Add(node, MeshCollider(kind, strength));
    return Add(node, {{"type", "ColliderMesh"}, {"mesh", mesh}});
}
json Box(const Vec3& size, const Vec3& center = Vec3(0.0f), bool trigger = false) {
    json b = {{"type", "BoxCollider"}, {"size", V(size)}};
    if (center != Vec3(0.0f)) b["center"] = V(center);
    if (trigger) b["isTrigger"] = true;
    return b;
}
// Takes the node by value and returns the marked copy, so it can wrap a Node call directly;
// calling it without using the result does nothing.
json Static(json node) {
    node["static"] = true;
    return node;
}

// --- meshes and materials ---

std::set<std::string> gMeshes;
// The first call with a name writes the file; later calls just return the path and ignore their
// JSON. A name must therefore stand for one exact shape: two different descriptions under the same
// name would both show the first.
std::string Mesh(const std::string& name, const json& file) {
    const std::string path = "Meshes/World/" + name;
    if (gMeshes.insert(name).second) Write(path + ".mesh", file);
    return path;
}
// The size is the name, so equal boxes share a file: a container gives Box_12.2_2.6_2.44 however
// many are placed. %g keeps six significant digits, so sizes that differ beyond those share a mesh
// too.
std::string BoxMesh(const Vec3& size) {
    char name[96];
    std::snprintf(name, sizeof name, "Box_%g_%g_%g", size.x, size.y, size.z);
    return Mesh(name, {{"generator", "box"}, {"size", V(size)}});
}
// Unlike BoxMesh, the name comes from the caller and says nothing about the size, so each
// differently sized plane needs its own.
std::string PlaneMesh(const std::string& name, Vec2 size, int segments, Vec2 tiling) {
    return Mesh(name, {{"generator", "plane"},
                       {"size", json::array({size.x, size.y})},
                       {"segmentsX", segments},
                       {"segmentsZ", segments},
                       {"uvTiling", json::array({tiling.x, tiling.y})}});
}

// Writes the shared textures and then the materials that refer to them by path without the
// extension. The pieces below name these materials as plain strings, so a renamed material has to
// be renamed at its uses as well.
void Materials() {
    for (const std::string& s : SurfaceNames())
        WriteImage("WorldTextures/" + s + ".png", Surface(s));
    // tile multiplies the mesh's own texture coordinates: 0.125 stretches the picture to eight
    // times its size, 1 leaves the mesh's tiling as it is.
    auto textured = [](const std::string& tex, float tile = 1.0f) {
        return json{
            {"shader", "Mobile/DiffuseCustom"},
            {"properties",
             {{"_MainTex", "WorldTextures/" + tex}, {"_MainTex_ST", json::array({tile, tile, 0, 0})}}}};
    };
    auto lit = [](Color c, float gloss = 0.2f, float metal = 0.0f) {
        return json{
            {"shader", "Standard"},
            {"properties", {{"_Color", C(c.r, c.g, c.b)}, {"_Glossiness", gloss}, {"_Metallic", metal}}}};
    };
    // Unlit, so the colour stays at full strength at night, when the lamp heads and sign faces are
    // shown.
    auto glow = [](Color c) {
        return json{{"shader", "Unlit/Color"}, {"properties", {{"_Color", C(c.r, c.g, c.b)}}}};
    };
    Write("WorldMaterials/Asphalt.mat", textured("Asphalt"));
    Write("WorldMaterials/Tarmac.mat", textured("Tarmac"));
    Write("WorldMaterials/Concrete.mat", textured("Concrete", 0.125f));
    Write("WorldMaterials/PortConcrete.mat", textured("Concrete", 0.1f));
    Write("WorldMaterials/Paving.mat", textured("Paving"));
    Write("WorldMaterials/Kerb.mat", textured("Kerb"));
    Write("WorldMaterials/Grass.mat", textured("Grass"));
    Write("WorldMaterials/AirfieldGrass.mat", textured("Grass", 0.1f));
    Write("WorldMaterials/ParkGrass.mat", textured("Grass", 1.0f));
    Write("WorldMaterials/Dirt.mat", textured("Dirt"));
    Write("WorldMaterials/Sand.mat", textured("Sand"));
    Write("WorldMaterials/Hazard.mat", textured("Hazard", 0.5f));
    Write("WorldMaterials/Paint.mat",
          {{"shader", "Mobile/Diffuse"}, {"properties", {{"_Color", C(0.93f, 0.93f, 0.9f)}}}});
    Write("WorldMaterials/Water.mat", {{"shader", "Standard"},
                                       {"properties",
                                        {{"_Color", C(1, 1, 1)},
                                         {"_MainTex", "WorldTextures/Water"},
                                         {"_MainTex_ST", json::array({40, 40, 0, 0})},
                                         {"_Glossiness", 0.85},
                                         {"_Metallic", 0.1}}}});
    Write("WorldMaterials/Metal.mat", lit({0.45f, 0.47f, 0.5f, 1}, 0.5f, 0.6f));
    Write("WorldMaterials/LampHead.mat", lit({0.85f, 0.85f, 0.8f, 1}, 0.6f));
    Write("WorldMaterials/LampGlow.mat", glow({1.0f, 0.88f, 0.62f, 1}));
    // The alpha is low because Lamp lays two discs of this material over each other: 0.16 in the
    // outer ring, and about 0.29 where they overlap (1 - 0.84 * 0.84).
    Write("WorldMaterials/LightPool.mat",
          {{"shader", "Unlit/Transparent"}, {"properties", {{"_Color", C(1.0f, 0.8f, 0.5f, 0.16f)}}}});
    Write("WorldMaterials/CraneYellow.mat", lit({0.92f, 0.66f, 0.08f, 1}, 0.35f));
    Write("WorldMaterials/CraneRed.mat", lit({0.75f, 0.14f, 0.1f, 1}, 0.35f));
    const Color boxes[4] = {
        {0.65f, 0.12f, 0.08f, 1}, {0.1f, 0.3f, 0.6f, 1}, {0.15f, 0.5f, 0.25f, 1}, {0.85f, 0.55f, 0.1f, 1}};
    // Port picks one of these four by a number modulo 4, so the count here and the modulus there
    // belong together.
    for (int k = 0; k < 4; ++k)
        Write("WorldMaterials/Container" + std::to_string(k) + ".mat", lit(boxes[k], 0.3f, 0.3f));
    Write("WorldMaterials/Bark.mat", lit({0.3f, 0.22f, 0.15f, 1}, 0.05f));
    Write("WorldMaterials/Pine.mat", lit({0.12f, 0.28f, 0.12f, 1}, 0.05f));
    Write("WorldMaterials/Leaves.mat", lit({0.22f, 0.4f, 0.14f, 1}, 0.05f));
    Write("WorldMaterials/Rock.mat", lit({0.46f, 0.44f, 0.4f, 1}, 0.1f));
    Write("WorldMaterials/RampWood.mat", lit({0.55f, 0.4f, 0.24f, 1}, 0.1f));
    Write("WorldMaterials/RampSide.mat", lit({0.35f, 0.35f, 0.36f, 1}, 0.2f));
    Write("WorldMaterials/Barrier.mat", lit({0.72f, 0.72f, 0.7f, 1}, 0.1f));
    Write("WorldMaterials/SignBoard.mat", lit({0.08f, 0.08f, 0.1f, 1}, 0.5f));
    const Color signs[4] = {
        {1.0f, 0.25f, 0.3f, 1}, {0.2f, 0.8f, 1.0f, 1}, {1.0f, 0.8f, 0.2f, 1}, {0.4f, 1.0f, 0.4f, 1}};
    for (int k = 0; k < 4; ++k)
        Write("WorldMaterials/SignGlow" + std::to_string(k) + ".mat", glow(signs[k]));
    Write("WorldMaterials/Billboard.mat", lit({0.9f, 0.9f, 0.9f, 1}, 0.3f));
    Write("WorldMaterials/Runway.mat", textured("Tarmac", 1.0f));
    // Pick-ups and starters: bright, so the player sees them from far.
    const std::map<std::string, Color> marks = {
        {"Cash", {0.2f, 0.9f, 0.3f, 1}},
        {"Diamond", {0.3f, 0.8f, 1.0f, 1}},
        {"CollectibleMap", {1.0f, 0.85f, 0.2f, 1}},
        {"TirePickup", {0.15f, 0.15f, 0.15f, 1}},
        {"RepairPickup", {1.0f, 0.3f, 0.2f, 1}},
        {"DoubleScore", {0.9f, 0.3f, 1.0f, 1}},
        {"TimeTrial", {0.0f, 1.0f, 1.0f, 1}},
        {"Parkour", {0.45f, 0.2f, 1.0f, 1}},
        {"SpeedCamera", {1.0f, 0.15f, 0.1f, 1}},
        {"DriftExtreme", {0.1f, 1.0f, 0.2f, 1}},
        {"StreetShow", {1.0f, 0.5f, 0.0f, 1}},
        {"Shop", {1.0f, 1.0f, 1.0f, 1}},
    };
    // The key becomes part of the file name, and Placement and StarterPrefab build that name from
    // their kind, so a new starter or marked pick-up kind needs an entry here. The map is walked
    // in key order. The emission is 60% of the colour, so a mark stays visible in the dark.
    for (const auto& [name, c] : marks)
        Write("WorldMaterials/Mark" + name + ".mat",
              {{"shader", "Standard"},
               {"properties",
                {{"_Color", C(c.r, c.g, c.b)},
                 {"_EmissionColor", C(c.r * 0.6f, c.g * 0.6f, c.b * 0.6f)},
                 {"_Glossiness", 0.6}}}});
    // The one material of the city's buildings; the world's set-up swaps its atlas and shader by night.
    WriteImage("Misc/MainBuildingAtlasDay.png", BuildingAtlas(false));
    WriteImage("Misc/MainBuildingAtlasNight.png", BuildingAtlas(true));
    Write("Misc/MainBuildingMaterial.mat",
          {{"shader", "Mobile/DiffuseCustom"}, {"properties", {{"_MainTex", "Misc/MainBuildingAtlasDay"}}}});
}

// --- pieces ---

const BuildingType& TypeOf(const World& w, const std::string& name) {
    // A linear search by name that throws on an unknown type, so a misspelt table entry doesn't
    // pass silently. The reference points into w and lasts as long as w does.
    for (const BuildingType& t : w.buildingTypes)
        if (t.name == name) return t;
    throw std::runtime_error("unknown building type " + name);
}

// A negative shop number means no shop front; zero is a valid one. The far version carries a flag
// and drops the roof box.
json BuildingMeshFile(const BuildingType& t, bool far) {
    json m = {{"generator", "building"}, {"size", V(t.size)}, {"style", t.style}};
    if (t.shop >= 0) m["shop"] = t.shop;
    if (far)
        m["far"] = true;
    else if (t.roofBox != Vec3(0.0f))
        m["roofBox"] = V(t.roofBox);
    return m;
}

// Buildings of one type share a near and a far mesh, since both names come from the type alone.
// The index goes into the node's name, except for the two shop types, which keep their type as a
// fixed name.
json Building(const World& w, const BuildingDef& b, int index) {
    const BuildingType& t = TypeOf(w, b.type);
    const std::string mesh = Mesh("Buildings/" + t.name, BuildingMeshFile(t, false));
    const std::string far = Mesh("Buildings/" + t.name + "_Far", BuildingMeshFile(t, true));
    json n = Static(
        Node(b.type == "CarShop" || b.type == "TuningShop" ? b.type : "Building" + std::to_string(index),
             b.position, b.yaw));
    json r = Renderer(mesh, {"Misc/MainBuildingMaterial"});
    // The distance is in metres from the viewer's side of the renderer's far switch, and the
    // fields are written only if MeshRenderer declares farMesh.
    if (gFarFields) {
        r["farMesh"] = far;
        r["farDistance"] = 260;
    }
    Add(n, r);
    // The node stands at the foot of the building, so the box is lifted by half its height: a 20 m
    // building gets its centre at 10.
    Add(n, Box(t.size, Vec3(0, t.size.y * 0.5f, 0)));
    return n;
}

// A lit sign over a shop front: the board by day, its glowing face at night (tagged "no").
json Sign(const BuildingDef& b, const BuildingType& t, int index) {
    // The shop front is the building's local -z side. Yaw 0 makes this vector (0, 0, -1) and yaw
    // 90 makes it (-1, 0, 0).
    const float yaw = glm::radians(b.yaw);
    const Vec3 front(-std::sin(yaw), 0, -std::cos(yaw));
    const float depth = (std::fabs(front.x) > 0.5f ? t.size.x : t.size.z) * 0.5f;
    (void)depth;
    // size.z is the depth in the building's own frame and front is already turned, so the sum
    // holds for any yaw. A building 20 m deep gets its sign 10.35 m before its centre, which
    // leaves the 0.3 m thick board 0.2 m clear of the wall.
    const Vec3 at = b.position + front * (t.size.z * 0.5f + 0.35f) + Vec3(0, 5.6f, 0);
    json sign = Static(Node("Sign" + std::to_string(index), at, b.yaw));
    // The board takes 60% of the front, up to 10 m. The glowing face is 0.6 m narrower in both
    // cases: a 12 m front gives a 7.2 m board and a 6.6 m face, so a 0.3 m border stays on either
    // side.
    Add(sign,
        Renderer(BoxMesh({std::min(10.0f, t.size.x * 0.6f), 1.4f, 0.3f}), {"WorldMaterials/SignBoard"}));
    // The board's front lies at -0.15 and the face is 0.05 thick, so it spans -0.195 to -0.145:
    // its back is sunk in the board and its front stands clear of it.
    json face = Node("SignGlow", Vec3(0, 0, -0.17f));
    face["tag"] = "no";
    Add(face, Renderer(BoxMesh({std::min(9.4f, t.size.x * 0.6f - 0.6f), 0.9f, 0.05f}),
                       {"WorldMaterials/SignGlow" + std::to_string(index % 4)}, false));
    Child(sign, face);
    return sign;
}

// A street lamp; its glowing head and the pool of light it throws are night objects.
json Lamp(const Vec3& at, float yaw, int index) {
    // The arm reaches 2.2 m along the node's local +z, so callers choose the yaw that turns +z
    // towards the road. The glowing head sits at the same 2.2 m, and the two numbers must change
    // together.
    json lamp = Static(Node("Lamp" + std::to_string(index), at, yaw));
    Add(lamp, Renderer(Mesh("StreetLamp", {{"generator", "streetLamp"}, {"height", 8}, {"arm", 2.2}}),
                       {"WorldMaterials/Metal", "WorldMaterials/LampHead"}));
    Add(lamp, Box({0.3f, 8.0f, 0.3f}, Vec3(0, 4.0f, 0)));
    json glow = Node("Glow", Vec3(0, 7.78f, 2.2f));
    glow["tag"] = "no";
    Add(glow, Renderer(BoxMesh({0.46f, 0.08f, 0.82f}), {"WorldMaterials/LampGlow"}, false));
    // Two overlapping soft discs: brighter under the lamp, fading outwards.
    json pool = Node("Pool", Vec3(0, -7.73f - at.y + 0.03f, 0.0f));
    // The pool hangs under Glow, 7.78 m up, and its offset also takes away the lamp's own height.
    // It therefore lies at 0.08 in the world whether the lamp stands on a 0.15 pavement or on the
    // ground at 0.
    Add(pool, Renderer(Mesh("LightPoolOuter", {{"generator", "disc"}, {"radius", 8.0}, {"segments", 24}}),
                       {"WorldMaterials/LightPool"}, false));
    // Raised by a centimetre so that the two see-through discs don't flicker against each other.
    json core = Node("Core", Vec3(0, 0.01f, 0));
    Add(core, Renderer(Mesh("LightPoolInner", {{"generator", "disc"}, {"radius", 4.5}, {"segments", 20}}),
                       {"WorldMaterials/LightPool"}, false));
    Child(pool, core);
    Child(glow, pool);
    Child(lamp, glow);
    return lamp;
}

// Low barriers along an edge that stop the car; `gaps` leave room for roads.
// `open`: the side left without a wall ("south" at z0, "north" at z1, or none); `floor`: how deep the
// collider reaches (below water it must meet the sea bed).
void Walls(json& parent, const Rect& r, const std::vector<Vec2>& gaps, const std::string& prefix,
           const std::string& open = "", float floor = -0.6f) {
    // A gap is given as its centre point and opens 12 m to either side, 24 m in all.
    const float gapHalf = 12.0f;
    struct Edge {
        Vec2 a, b;
    };
    // North, west and east come first; the south edge is added afterwards unless it is left open.
    // The removal of the north edge relies on it being the first entry.
    std::vector<Edge> edges = {
        {{r.x0, r.z1}, {r.x1, r.z1}}, {{r.x0, r.z0}, {r.x0, r.z1}}, {{r.x1, r.z0}, {r.x1, r.z1}}};
    if (open == "north") edges.erase(edges.begin());
    if (open != "south") edges.push_back({{r.x0, r.z0}, {r.x1, r.z0}});
    int n = 0;
    for (const Edge& e : edges) {
        const bool alongX = std::fabs(e.b.x - e.a.x) > 1.0f;
        // Starts with the whole edge as one span and cuts it once per gap. An edge runs along x or
        // z, and the pair holds the coordinate along it.
        std::vector<std::pair<float, float>> spans = {{alongX ? e.a.x : e.a.y, alongX ? e.b.x : e.b.y}};
        for (const Vec2& g : gaps) {
            // A gap belongs to an edge when it lies within a metre of that edge's line; gaps of
            // the other edges are passed over.
            const bool onEdge = alongX ? std::fabs(g.y - e.a.y) < 1.0f : std::fabs(g.x - e.a.x) < 1.0f;
            if (!onEdge) continue;
            const float c = alongX ? g.x : g.y;
            std::vector<std::pair<float, float>> next;
            // Each span keeps what lies before and after the gap, which may be nothing. An edge
            // from -100 to 100 with a gap at 0 becomes -100 to -12 and 12 to 100. A second gap at
            // 20 then leaves -100 to -12 and 32 to 100, so overlapping gaps merge.
            for (auto [s0, s1] : spans) {
                if (c - gapHalf > s0) next.emplace_back(s0, std::min(s1, c - gapHalf));
                if (c + gapHalf < s1) next.emplace_back(std::max(s0, c + gapHalf), s1);
            }
            spans = next;
        }
        for (auto [s0, s1] : spans) {
            const float len = s1 - s0, mid = (s0 + s1) * 0.5f;
            // Slivers shorter than half a metre, left where a gap nearly reaches a corner, get no
            // wall. The number in the name rises only for walls that are built.
            if (len < 0.5f) continue;
            const Vec3 at = alongX ? Vec3(mid, 0.6f, e.a.y) : Vec3(e.a.x, 0.6f, mid);
            const Vec3 size = alongX ? Vec3(len, 1.2f, 1.0f) : Vec3(1.0f, 1.2f, len);
            json wall = Static(Node(prefix + "Wall" + std::to_string(n++), at));
            Add(wall, Renderer(BoxMesh(size), {"WorldMaterials/Barrier"}));
            // The collider stands much taller than the barrier: nothing leaves the world.
            const float top = 11.4f;
            // The node's own height of 0.6 is subtracted to turn a world height into a local one.
            // With the default floor the box is 12 m tall, centred at 5.4 in the world, and spans
            // -0.6 to 11.4.
            Add(wall, Box({size.x, top - floor, size.z}, Vec3(0, (top + floor) * 0.5f - 0.6f, 0)));
            Child(parent, wall);
        }
    }
}

// Turns one table row into a node with a WorldPlacement component, where zero or empty values are
// left out. The kind decides the rest: movers become solid boxes and return early, other kinds
// with a size get a trigger, and some add a look or a gate.
json Placement(const PlacementDef& p, const std::string& parentPath) {
    json n = Node(p.kind + "_" + p.id, p.position, p.yaw);
    n["tag"] = "Placement";
    json c = {{"type", "WorldPlacement"}, {"kind", p.kind}, {"id", p.id}};
    if (p.amount) c["amount"] = p.amount;
    if (!p.label.empty()) c["label"] = p.label;
    if (!p.enter.empty()) c["enter"] = p.enter;
    if (!p.exit.empty()) c["exit"] = p.exit;
    if (p.move != Vec3(0.0f)) c["move"] = V(p.move);
    if (p.seconds) c["seconds"] = p.seconds;
    if (p.angle) c["angle"] = p.angle;
    // The component finds its restart point by path from the scene's root, so parentPath must name
    // the node that will hold the placement. In region Port with the id A it is
    // Port/RestartZone_A/RestartPoint.
    if (p.kind == "RestartZone") {
        json point = Node("RestartPoint", p.point - p.position);
        Child(n, point);
        c["point"] =
            parentPath + (parentPath.empty() ? "" : "/") + n["name"].get<std::string>() + "/RestartPoint";
    }
    Add(n, c);
    const bool solid = p.kind == "PlatformMover" || p.kind == "HammerMover";
    if (solid) {
        Add(n, Renderer(BoxMesh(p.size),
                        {p.kind == "HammerMover" ? "WorldMaterials/CraneRed" : "WorldMaterials/Hazard"}));
        Add(n, Box(p.size));
        return n;
    }
    // Movers have returned by now, so this box is always a trigger that cars pass through. A zero
    // size means no trigger.
    if (p.size != Vec3(0.0f)) Add(n, Box(p.size, Vec3(0.0f), true));
    std::string mark;
    if (p.kind == "Cash" || p.kind == "Diamond" || p.kind == "CollectibleMap" || p.kind == "TirePickup" ||
        p.kind == "RepairPickup" || p.kind == "DoubleScore")
        mark = p.kind;
    if (p.kind == "Shop") mark = "Shop";
    if (!mark.empty()) {
        json look = Node("Look");
        // Four segments and two rings reduce the sphere to a double pyramid, which is the gem's
        // shape.
        if (p.kind == "Diamond")
            Add(look,
                Renderer(Mesh("PickDiamond",
                              {{"generator", "sphere"}, {"radius", 0.6}, {"segments", 4}, {"rings", 2}}),
                         {"WorldMaterials/MarkDiamond"}));
        else if (p.kind == "Shop")
            Add(look,
                Renderer(
                    Mesh("ShopRing",
                         {{"generator", "cylinder"}, {"radius", 3.0}, {"height", 0.08}, {"segments", 32}}),
                    {"WorldMaterials/MarkShop"}, false));
        else
            Add(look,
                Renderer(
                    Mesh("PickDisc",
                         {{"generator", "cylinder"}, {"radius", 0.7}, {"height", 0.18}, {"segments", 20}}),
                    {"WorldMaterials/Mark" + mark}));
        // The shop's ring lies flat, 0.95 m below the placement's point; the other looks are
        // turned a quarter about x, which stands the disc on its edge.
        if (p.kind == "Shop")
            look["position"] = V(0, -0.95f, 0);
        else
            look["rotation"] = V(90, 0, 0);
        Child(n, look);
    }
    // The bar runs along the longer horizontal side of the trigger. A border 20 m in x and 6 m in
    // z gets a bar of 20 by 1.2 by 0.6. Its collider is 6 m tall and raised by 2.4, so both start
    // 0.6 m below the gate's centre.
    if (p.kind == "LockedBorder") {
        json gate = Static(Node("Gate", Vec3(0, -0.8f, 0)));
        const Vec3 size = std::fabs(p.size.x) > std::fabs(p.size.z) ? Vec3(p.size.x, 1.2f, 0.6f)
                                                                    : Vec3(0.6f, 1.2f, p.size.z);
        Add(gate, Renderer(BoxMesh(size), {"WorldMaterials/Hazard"}));
        Add(gate, Box({size.x, 6.0f, size.z}, Vec3(0, 2.4f, 0)));
        // Replaces the position given to Node above: the gate stands 4 m off the trigger's centre,
        // across the bar, so the trigger and the solid gate don't share a centre.
        gate["position"] = V(std::fabs(p.size.x) > std::fabs(p.size.z) ? 0.0f : 4.0f, -1.4f,
                             std::fabs(p.size.x) > std::fabs(p.size.z) ? 4.0f : 0.0f);
        Child(n, gate);
    }
    return n;
}

// --- regions ---

json Region(const World& w, const RegionDef& r) {
    // Builds a region's ground and outer walls. Scene stores the result under r.root and the other
    // builders then add to it, so it must exist before they run.
    json root = Node(r.root);
    const Vec2 c = r.ground.center(), s = r.ground.size();
    if (r.terrain) {
        // One description is written three times with only its part changed: the whole for
        // drawing, then ground and sand for colliders. Splitting the colliders is what lets sand
        // and grass have different surfaces and strengths.
        json t = w.terrain.ToJson();
        t["generator"] = "terrain";
        const std::string all = Mesh("Terrain", t);
        t["part"] = "ground";
        const std::string ground = Mesh("TerrainGround", t);
        t["part"] = "sand";
        const std::string sand = Mesh("TerrainSand", t);
        json terrain = Static(Node("Terrain"));
        Add(terrain,
            Renderer(all, {"WorldMaterials/Grass", "WorldMaterials/Dirt", "WorldMaterials/Sand"}, false));
        Ground(terrain, ground, "OffRoad", 0.6f);
        Child(root, terrain);
        json sandObj = Static(Node("SandGround"));
        Ground(sandObj, sand, "Sand", 1.0f);
        Child(root, sandObj);
    } else {
        // About one segment per 100 m of the longer side, and at least four: 1250 m gives 12, 300
        // m gives 4.
        const int segments = std::max(4, static_cast<int>(std::max(s.x, s.y) / 100.0f));
        json ground = Static(Node("Ground", Vec3(c.x, -0.03f, c.y)));
        // Dividing the size by 8 gives one texture repeat per 8 m before the material's own
        // tiling. The plane lies 3 cm below zero, so that roads drawn at zero cover it without
        // flickering.
        const std::string mesh = PlaneMesh(r.name + "Ground", s, segments, s / 8.0f);
        Add(ground, Renderer(mesh, {r.groundMaterial}, false));
        Ground(ground, mesh, r.groundKind, r.groundKind == "OffRoad" ? 0.3f : 0.0f);
        Child(root, ground);
    }
    json walls = Node("Edges");
    // The port's south side has no wall because Port puts the water there, with walls of its own.
    Walls(walls, r.ground, r.gaps, r.name, r.name == "Port" ? "south" : "");
    Child(root, walls);
    return root;
}

void CityStreets(const World& w, json& city, json& details, int& lampCount) {
    // Lays the grid as separate pieces: a square at each crossing, straight streets between them
    // and raised blocks in the squares they enclose. Streets and junctions are drawn only; the
    // blocks also get a collider. The lamps go to details, which becomes a root object of its own.
    const StreetGrid& g = w.grid;
    // A street piece fills the space between two junction squares. With a spacing of 150 and a
    // width of 10 it is 140 m long.
    const float seg = g.spacing - g.roadWidth;
    const std::string road =
        Mesh("CityRoad", {{"generator", "road"}, {"length", seg}, {"width", g.roadWidth}});
    const std::string junction =
        Mesh("Junction",
             {{"generator", "road"}, {"length", g.roadWidth}, {"width", g.roadWidth}, {"markings", false}});
    // Pieces whose centre falls in the plaza are skipped, as its tarmac lies there. RoadNetwork
    // repeats this test, and the two must agree or traffic would drive where no street is drawn.
    auto inPlaza = [&](float x, float z) { return w.plaza.Contains(x, z, 2.0f); };
    json roads = Node("Roads");
    int n = 0;
    for (int i = 0; i < g.lines; ++i)
        for (int j = 0; j < g.lines; ++j) {
            const float x = g.StreetX(i), z = g.StreetZ(j);
            if (!inPlaza(x, z)) {
                json jn =
                    Static(Node("Junction" + std::to_string(i) + "_" + std::to_string(j), Vec3(x, 0.0f, z)));
                Add(jn, Renderer(junction, {"WorldMaterials/Asphalt"}, false));
                Child(roads, jn);
            }
            // Each crossing adds the street towards +z and the one towards +x, so no street is
            // laid twice. The last line in a direction has no neighbour and adds none.
            for (int dir = 0; dir < 2; ++dir) {
                if ((dir == 0 ? j : i) + 1 >= g.lines) continue;
                const Vec3 mid =
                    dir == 0 ? Vec3(x, 0.0f, z + g.spacing * 0.5f) : Vec3(x + g.spacing * 0.5f, 0.0f, z);
                if (inPlaza(mid.x, mid.z)) continue;
                json r = Static(Node("Road" + std::to_string(n++), mid, dir == 0 ? 0.0f : 90.0f));
                Add(r, Renderer(road, {"WorldMaterials/Asphalt", "WorldMaterials/Paint"}, false));
                Child(roads, r);
                // Two lamps a piece, on alternate sides, their arms over the road.
                for (int k = 0; k < 2; ++k) {
                    // The lamps stand a quarter of the piece before and after its middle, 0.8 m
                    // outside the road's edge, at the 0.15 height of the pavement.
                    const float along = (k == 0 ? -0.25f : 0.25f) * seg;
                    const float side = (k == 0 ? -1.0f : 1.0f) * (g.roadWidth * 0.5f + 0.8f);
                    const Vec3 at = dir == 0 ? Vec3(x + side, 0.15f, mid.z + along)
                                             : Vec3(mid.x + along, 0.15f, z + side);
                    // The yaw turns the arm back over the road: on a street along z, the lamp on
                    // the -x side gets 90, which points its +z at +x. lampCount is shared with
                    // PlazaProps, which keeps the names in the city apart.
                    const float yaw = dir == 0 ? (side < 0 ? 90.0f : -90.0f) : (side < 0 ? 0.0f : 180.0f);
                    Child(details, Lamp(at, yaw, lampCount++));
                }
            }
        }
    // The streets at the city's edge reach the region's border; the origin's lot joins the west street.
    Child(city, roads);
    json blocks = Node("Blocks");
    const float slab = g.spacing - g.roadWidth;
    const std::string pavement =
        Mesh("Pavement", {{"generator", "pavement"}, {"size", json::array({slab, slab})}, {"height", 0.15}});
    // There is one block fewer than streets in each direction, because a block lies between two
    // neighbouring lines. Its centre is half a spacing from the crossing.
    for (int i = 0; i + 1 < g.lines; ++i)
        for (int j = 0; j + 1 < g.lines; ++j) {
            const Vec3 c(g.StreetX(i) + g.spacing * 0.5f, 0.0f, g.StreetZ(j) + g.spacing * 0.5f);
            if (inPlaza(c.x, c.z)) continue;
            json b = Static(Node("Block" + std::to_string(i) + "_" + std::to_string(j), c));
            Add(b, Renderer(pavement,
                            {"WorldMaterials/Paving", "WorldMaterials/Kerb", "WorldMaterials/ParkGrass"},
                            false));
            Ground(b, pavement);
            Child(blocks, b);
        }
    Child(city, blocks);
    // The plaza: open tarmac for drifting, with kickers and ramps at its edges.
    json plaza = Static(Node("Plaza", Vec3(w.plaza.center().x, 0.0f, w.plaza.center().y)));
    Add(plaza, Renderer(Mesh("PlazaTarmac", {{"generator", "road"},
                                             {"length", w.plaza.size().y},
                                             {"width", w.plaza.size().x},
                                             {"markings", false}}),
                        {"WorldMaterials/Tarmac"}, false));
    Child(city, plaza);
    // The street out of the city's east side ends at the locked border; the west street crosses the lot.
    json east = Static(Node("EastExit", Vec3(g.StreetX(g.lines - 1) + 37.5f, 0.0f, 0.0f), 90));
    // Centred 37.5 m past the last street and 65 m long, this runs from 5 m to 70 m beyond it. The
    // exits use fixed numbers, so a change to the grid or its road width has to be carried over by
    // hand.
    Add(east, Renderer(Mesh("ExitRoad", {{"generator", "road"}, {"length", 65}, {"width", g.roadWidth}}),
                       {"WorldMaterials/Asphalt", "WorldMaterials/Paint"}, false));
    Child(city, east);
    json west = Static(Node("WestExit", Vec3(0.0f, 0.0f, -450.0f), 90));
    Add(west, Renderer(Mesh("LotRoad", {{"generator", "road"}, {"length", 290}, {"width", g.roadWidth}}),
                       {"WorldMaterials/Asphalt", "WorldMaterials/Paint"}, false));
    Child(city, west);
}

// The mesh's name holds its four measures, so Kicker0 and Kicker1 share Ramp_10_6_1.6_1. The same
// mesh is drawn and driven on, which keeps the wheels on the visible slope.
json Ramp(const std::string& name, const Vec3& at, float yaw, float length, float width, float height,
          float curve) {
    char mesh[96];
    std::snprintf(mesh, sizeof mesh, "Ramp_%g_%g_%g_%g", length, width, height, curve);
    const std::string m = Mesh(
        mesh,
        {{"generator", "ramp"}, {"length", length}, {"width", width}, {"height", height}, {"curve", curve}});
    json r = Static(Node(name, at, yaw));
    Add(r, Renderer(m, {"WorldMaterials/RampWood", "WorldMaterials/RampSide"}));
    Ground(r, m);
    return r;
}

void PlazaProps(const World& w, json& city, json& details, int& lampCount) {
    // Lamps round the plaza, their arms reaching in: a lit drift pad at night.
    const Rect& p = w.plaza;
    // On a plaza from 0 to 300 this places lamps at 25, 75 and so on up to 275. The yaws 0 and 180
    // point the arms inwards from the south and north sides.
    for (float x = p.x0 + 25; x < p.x1 - 10; x += 50) {
        Child(details, Lamp({x, 0.0f, p.z0 + 1.5f}, 0, lampCount++));
        Child(details, Lamp({x, 0.0f, p.z1 - 1.5f}, 180, lampCount++));
    }
    for (float z = p.z0 + 50; z < p.z1 - 30; z += 50) {
        Child(details, Lamp({p.x0 + 1.5f, 0.0f, z}, 90, lampCount++));
        Child(details, Lamp({p.x1 - 1.5f, 0.0f, z}, -90, lampCount++));
    }
    // Two rows of lamps over the car park's lanes.
    for (float x = p.x0 + 45; x < p.x1 - 20; x += 50)
        Child(details, Lamp({x, 0.0f, p.z0 + 25.0f}, 0, lampCount++));
    json props = Node("PlazaProps");
    // A car park along the plaza's south side; the rest stays open for drifting.
    const std::string bays = Mesh("ParkingBays", {{"generator", "parkingBays"}, {"bays", 60}, {"rows", 2}});
    // The two sets of bays lie 14 m and 36 m in from the south side; the lamps above stand at 25
    // m, midway between them.
    for (int k = 0; k < 2; ++k) {
        json lines = Static(Node("CarPark" + std::to_string(k),
                                 {p.center().x, 0.0f, p.z0 + 14.0f + 22.0f * static_cast<float>(k)}));
        Add(lines, Renderer(bays, {"WorldMaterials/Paint"}, false));
        Child(props, lines);
    }
    const Vec2 c = w.plaza.center();
    Child(props, Ramp("Kicker0", {c.x - 80, 0, c.y + 60}, 0, 10, 6, 1.6f, 1.0f));
    Child(props, Ramp("Kicker1", {c.x + 80, 0, c.y - 60}, 180, 10, 6, 1.6f, 1.0f));
    Child(props, Ramp("Kicker2", {c.x, 0, c.y + 110}, 90, 12, 8, 2.4f, 1.0f));
    Child(props, Ramp("Ramp0", {c.x - 110, 0, c.y - 40}, 0, 24, 8, 3.0f, 0.0f));
    Child(props, Ramp("Ramp1", {c.x + 110, 0, c.y + 40}, 180, 24, 8, 3.0f, 0.0f));
    Child(city, props);
}

void Port(const World& w, json& port) {
    (void)w;
    // The name Docks is part of the path the crane switches use, so it can't be changed on its
    // own.
    json stuff = Node("Docks");
    // The port road from the connection to the locked gate in the east.
    json road = Static(Node("PortRoad", Vec3(770, 0, -720), 90));
    // 1140 m centred on 770 runs from x 200 to x 1340. The lamps below change sides at 760 and
    // turn with it, so the arms keep reaching over the road.
    Add(road, Renderer(Mesh("PortRoad", {{"generator", "road"}, {"length", 1140}, {"width", 10}}),
                       {"WorldMaterials/Asphalt", "WorldMaterials/Paint"}, false));
    Child(stuff, road);
    for (float x = 230; x < 1320; x += 70)
        Child(stuff, Lamp({x, 0.0f, x < 760 ? -726.0f : -714.0f}, x < 760 ? 0.0f : 180.0f,
                          1000 + static_cast<int>(x)));
    // Container stacks in rows with lanes between them: a slalom.
    const std::string box = BoxMesh({12.2f, 2.6f, 2.44f});
    int n = 0;
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 9; ++col) {
            // The gaps form diagonals through the rows: columns 3 and 7 in row 0, columns 2 and 6
            // in row 1.
            if ((row + col) % 4 == 3) continue;  // a gap to weave through
            const float x = 330.0f + static_cast<float>(col) * 90.0f + (row % 2 ? 30.0f : 0.0f);
            const float z = -820.0f - static_cast<float>(row) * 22.0f;
            // Gives a fixed pattern of one to three layers without random numbers: row 1, column 2
            // has 1 + 13 % 3 = 2.
            const int height = 1 + (row * 7 + col * 3) % 3;
            for (int k = 0; k < height; ++k) {
                // Layers are 2.6 m high, so the centres lie at 1.3, 3.9 and 6.5. n counts single
                // containers and not stacks, which is why every fifth one is turned even in the
                // middle of a stack.
                json c = Static(Node("Container" + std::to_string(n),
                                     Vec3(x, 1.3f + 2.6f * static_cast<float>(k), z),
                                     (n % 5 == 0) ? 90.0f : 0.0f));
                Add(c, Renderer(box, {"WorldMaterials/Container" + std::to_string((n * 7) % 4)}));
                Add(c, Box({12.2f, 2.6f, 2.44f}));
                Child(stuff, c);
                ++n;
            }
        }
    // Gantry cranes on the quay; the far-away ones drop their cabins by distance.
    int crane = 0;
    for (float x : {420.0f, 700.0f, 1000.0f, 1240.0f}) {
        json g = Static(Node("Crane" + std::to_string(crane), Vec3(x, 0, -985)));
        const std::string leg = BoxMesh({1.2f, 34, 1.2f});
        for (int k = 0; k < 4; ++k) {
            // k counts in two bits: the low one picks the side in x, the high one the side in z.
            // The legs are 34 m tall and centred at 17, so they stand on the quay.
            json l =
                Static(Node("Leg" + std::to_string(k), Vec3(k % 2 ? 8.0f : -8.0f, 17, k / 2 ? 6.0f : -6.0f)));
            Add(l, Renderer(leg, {"WorldMaterials/CraneYellow"}));
            Add(l, Box({1.2f, 34, 1.2f}));
            Child(g, l);
        }
        // 70 m long and shifted by -12, the beam reaches from 47 m on the water side to 23 m on
        // the land side.
        json beam = Static(Node("Beam", Vec3(0, 35, -12)));
        Add(beam, Renderer(BoxMesh({3, 2.5f, 70}), {"WorldMaterials/CraneYellow"}));
        Child(g, beam);
        // The switch sits on the parent of what it turns off, so it isn't turned off with the
        // cabin. The path starts at the scene's root and repeats the names of the nodes above it,
        // so it must follow if one of them is renamed.
        json far = Node("CabinSwitch", Vec3(0, 30, 0));
        Add(far, {{"type", "DistanceDisableObject"},
                  {"distance", 300},
                  {"objectToDisable", "Port/Docks/Crane" + std::to_string(crane) + "/CabinSwitch/Cabin"}});
        json cabin = Node("Cabin", Vec3(0, 2, -4));
        Add(cabin, Renderer(BoxMesh({3.5f, 3, 4}), {"WorldMaterials/CraneRed"}));
        Child(far, cabin);
        Child(g, far);
        Child(stuff, g);
        ++crane;
    }
    // The quay's edge: bollards along the water.
    const std::string bollard =
        Mesh("Bollard", {{"generator", "cylinder"}, {"radius", 0.3}, {"height", 0.8}, {"segments", 10}});
    for (int k = 0; k < 24; ++k) {
        json b = Static(
            Node("Bollard" + std::to_string(k), Vec3(190.0f + 50.0f * static_cast<float>(k), 0.4f, -997)));
        Add(b, Renderer(bollard, {"WorldMaterials/Metal"}));
        Child(stuff, b);
    }
    Child(port, stuff);
    // The water and the sea bed below it (the restart zone fills the water).
    json water = Static(Node("Water", Vec3(w.water.center().x, w.waterLevel, -1600)));
    // The sheet covers z from -2200 to -1000. It has no collider, so a car sinks through it to the
    // sea bed.
    Add(water, Renderer(PlaneMesh("Water", {4000, 1200}, 8, {1, 1}), {"WorldMaterials/Water"}, false));
    Child(port, water);
    json bed = Static(Node("SeaBed", Vec3(w.water.center().x, w.seabed, w.water.center().y)));
    // The reverse of the water: the bed is a collider with no renderer.
    const std::string bedMesh = PlaneMesh("SeaBed", w.water.size(), 4, {1, 1});
    Ground(bed, bedMesh, "Sand", 1.0f);
    Child(port, bed);
    // 5 m tall and centred at -2.5, the wall's top is level with the ground at zero.
    json quay = Static(Node("QuayWall", Vec3(w.water.center().x, -2.5f, w.water.z1 - 0.5f)));
    Add(quay, Renderer(BoxMesh({w.water.size().x, 5.0f, 1.0f}), {"WorldMaterials/PortConcrete"}));
    Child(port, quay);
    // The floor passed below is a metre under the sea bed, so a car can't slip out beneath these
    // walls.
    json waterWalls = Node("WaterEdges");
    // The quay side stays open: a car that leaves the quay lands in the water (a restart zone).
    Walls(waterWalls, w.water, {}, "Water", "north", w.seabed - 1.0f);
    Child(port, waterWalls);
}

void Airport(const World& w, json& airport) {
    (void)w;
    json field = Node("Airfield");
    // Writes one paved strip that is both drawn and driven on. The name serves for the node and
    // the mesh, so each strip needs its own, which is why the five equal links are numbered. With
    // markings there is a second material for the painted lines.
    auto strip = [&](const std::string& name, const Vec3& at, float yaw, float length, float width,
                     bool marks, const std::string& mat) {
        json s = Static(Node(name, at, yaw));
        json mesh = {{"generator", "road"}, {"length", length}, {"width", width}, {"markings", marks}};
        const std::string m = Mesh(name, mesh);
        Add(s, Renderer(m,
                        marks ? std::vector<std::string>{mat, "WorldMaterials/Paint"}
                              : std::vector<std::string>{mat},
                        false));
        Ground(s, m);
        Child(field, s);
    };
    // The runway is 45 m wide and ends at z 982.5, and the taxiway begins at 1050. The links are
    // 68 m long around 1016, so they span 982 to 1050 and close the space between the two.
    strip("Runway", {450, 0, 960}, 90, 2300, 45, true, "WorldMaterials/Runway");
    strip("Taxiway", {450, 0, 1060}, 90, 2100, 20, true, "WorldMaterials/Tarmac");
    for (int k = 0; k < 5; ++k)
        strip("Link" + std::to_string(k), {-500.0f + 500.0f * static_cast<float>(k), 0, 1016}, 0, 68, 18,
              false, "WorldMaterials/Tarmac");
    strip("Apron", {1200, 0, 1135}, 0, 130, 600, false, "WorldMaterials/Tarmac");
    strip("HangarApron", {400, 0, 1095}, 0, 50, 480, false, "WorldMaterials/Tarmac");
    strip("ServiceRoad", {750, 0, 967}, 0, 180, 10, true, "WorldMaterials/Asphalt");
    for (float x = 920; x < 1500; x += 60)
        Child(field, Lamp({x, 0.0f, 1072.0f}, 0.0f, 2000 + static_cast<int>(x)));
    // Adding 1000 keeps the number positive: x = -560 gives Lamp6440. The first row uses 2920 to
    // 3460, so names in the two rows don't meet.
    for (float x = -560; x < 1500; x += 120)
        Child(field, Lamp({x, 0.0f, 1072.0f}, 180.0f, 6000 + static_cast<int>(x + 1000)));
    // Runway lights: far props that switch off by distance.
    const std::string light = BoxMesh({0.5f, 0.3f, 0.5f});
    for (int k = 0; k < 12; ++k) {
        const float x = -650.0f + 200.0f * static_cast<float>(k);
        json sw = Node("EdgeLight" + std::to_string(k), Vec3(x, 0.15f, 985));
        // The switch node stays in place and turns off its child Lamp beyond 350 m. Airport and
        // Airfield in the path are the names of the nodes above it.
        Add(sw, {{"type", "DistanceDisableObject"},
                 {"distance", 350},
                 {"objectToDisable", "Airport/Airfield/EdgeLight" + std::to_string(k) + "/Lamp"}});
        json lamp = Node("Lamp");
        Add(lamp, Renderer(light, {"WorldMaterials/MarkCash"}, false));
        Child(sw, lamp);
        Child(field, sw);
    }
    Child(airport, field);
}

void Countryside(const World& w, json& offroad) {
    json nature = Node("Nature");
    // Trees and rocks: a few shared meshes drawn many times.
    const std::string pine = Mesh("TreePine", {{"generator", "tree"}, {"height", 11}, {"kind", "pine"}});
    const std::string round = Mesh("TreeRound", {{"generator", "tree"}, {"height", 8}, {"kind", "round"}});
    const std::string rock = Mesh("Rock", {{"generator", "rock"}, {"radius", 1.6}, {"seed", 5}});
    const std::string rock2 = Mesh("RockLarge", {{"generator", "rock"}, {"radius", 3.5}, {"seed", 11}});
    // A fixed seed makes the scatter the same on each run. The draws form one sequence, so adding,
    // removing or moving a call to next shifts everything placed after it.
    uint32_t s = 777;
    auto next = [&] {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Takes the low 16 bits and scales them to 0 to 1, both ends included.
        return static_cast<float>(s & 0xffffu) / 65535.0f;
    };
    const TerrainShape& t = w.terrain;
    int trees = 0, rocks = 0;
    // Tries up to 900 points and stops early at 380 trees. Rejected points use up a try, and rocks
    // don't count towards the limit, so the final numbers depend on how much ground is clear.
    for (int k = 0; k < 900 && trees < 380; ++k) {
        // Keeps 60 m away from the terrain's edges. x is drawn before z.
        const float x = t.origin.x + 60 + next() * (t.size.x - 120),
                    z = t.origin.y + 60 + next() * (t.size.y - 120);
        bool clear = t.Surface(x, z) == 0;
        // A point passes a mesa when it is more than 30 m beyond it in z, or past its slope in x.
        // Being clear in one direction is enough.
        for (const TerrainShape::Mesa& m : t.mesas)
            clear = clear && (std::fabs(z - m.center.y) > m.halfSize.y + 30 ||
                              std::fabs(x - m.center.x) > m.halfSize.x + m.falloff);
        for (const TerrainShape::Track& tr : t.tracks)
            for (size_t i = 0; i + 1 < tr.points.size() && clear; ++i) {
                // Distance from the point to the nearest place on the track's segment, with u held
                // to 0 to 1 so the ends count as well. For a segment from (0, 0) to (100, 0) and
                // the point (120, 15), u is 1 and the distance 25, which clears a track of width
                // 10. Neighbouring track points must differ, as len2 is a divisor.
                const Vec2 a = tr.points[i], b = tr.points[i + 1], p(x, z);
                const float len2 = glm::dot(b - a, b - a);
                const float u = std::clamp(glm::dot(p - a, b - a) / len2, 0.0f, 1.0f);
                clear = glm::length(p - (a + (b - a) * u)) > tr.width + 6;
            }
        if (!clear) continue;
        const bool isRock = next() < 0.22f;
        const float yaw = std::round(next() * 360.0f);
        // Set 0.1 m into the ground so that no gap shows under it on a slope. Rocks and trees are
        // numbered separately.
        json o = Static(Node((isRock ? "Rock" : "Tree") + std::to_string(isRock ? rocks : trees),
                             Vec3(x, t.Height(x, z) - 0.1f, z), yaw));
        if (isRock) {
            const bool large = next() < 0.3f;
            Add(o, Renderer(large ? rock2 : rock, {"WorldMaterials/Rock"}));
            // The spheres are smaller than the rock meshes (2.8 against 3.5, and 1.2 against 1.6),
            // so a car touches visible stone and not the air around it.
            Add(o, {{"type", "SphereCollider"}, {"radius", large ? 2.8f : 1.2f}});
            ++rocks;
        } else {
            const bool isPine = next() < 0.6f;
            Add(o,
                Renderer(isPine ? pine : round,
                         {"WorldMaterials/Bark", isPine ? "WorldMaterials/Pine" : "WorldMaterials/Leaves"}));
            // Covers the trunk only: 0.4 m in radius, from the ground up to 6 m.
            Add(o, {{"type", "CapsuleCollider"}, {"radius", 0.4}, {"height", 6}, {"center", V(0, 3, 0)}});
            ++trees;
        }
        Child(nature, o);
    }
    Child(offroad, nature);
    json jumps = Node("Jumps");
    for (const JumpDef& j : w.jumps) {
        // The kicker's lip is the table's point; it rises over its length to its height.
        const float yaw = glm::radians(j.yaw);
        // Points along the ramp's local +z, which is the way it climbs towards its lip.
        const Vec3 back(std::sin(yaw), 0, std::cos(yaw));
        // Goes from the lip to the ramp's origin, at the foot and half-way along. With yaw 0, a
        // lip at (0, 5, 100), a length of 20 and a height of 3, the base is (0, 2, 90).
        const Vec3 base = j.lip - back * (j.length * 0.5f) - Vec3(0, j.height, 0);
        Child(jumps, Ramp(j.name, base, j.yaw, j.length, j.width, j.height, 1.0f));
    }
    // Small kickers along the tracks.
    const Vec2 kicks[] = {{-950, -252}, {-1600, 422}, {-620, 300}, {-760, 150}};
    int k = 0;
    for (const Vec2& p : kicks) {
        // The kickers take their height from the terrain and are sunk by 5 cm so the front edge
        // doesn't stand up as a step.
        Child(jumps, Ramp("TrackKicker" + std::to_string(k), {p.x, t.Height(p.x, p.y) - 0.05f, p.y},
                          k % 2 ? 90.0f : -90.0f, 8, 6, 1.4f, 1.0f));
        ++k;
    }
    Child(offroad, jumps);
}

json Connection(const World& w, const ConnectionDef& c) {
    (void)w;
    json root = Node(c.root);
    const Vec2 mid = (c.from + c.to) * 0.5f;
    const float len = glm::length(c.to - c.from);
    // The road is laid at a yaw of 90 or 0 and nothing between, though its length is the full
    // distance. The two ends must therefore differ in one axis only.
    const bool alongX = std::fabs(c.to.x - c.from.x) > std::fabs(c.to.y - c.from.y);
    const float yaw = alongX ? 90.0f : 0.0f;
    const std::string road = Mesh(
        c.root + "Road", {{"generator", "road"}, {"length", len}, {"width", c.width}, {"dashed", false}});
    // Lies 5 mm above zero, while the verge under it lies 4 cm below, so the asphalt wins where
    // the two overlap.
    json r = Static(Node("Road", Vec3(mid.x, 0.005f, mid.y), yaw));
    Add(r, Renderer(road, {"WorldMaterials/Asphalt", "WorldMaterials/Paint"}, false));
    Ground(r, road);
    Child(root, r);
    // Verges and guard rails: the road is the only way between two regions.
    const std::string verge =
        Mesh(c.root + "Verge", {{"generator", "road"}, {"length", len}, {"width", 30}, {"markings", false}});
    json v = Static(Node("Verge", Vec3(mid.x, -0.04f, mid.y), yaw));
    Add(v, Renderer(verge, {"WorldMaterials/Grass"}, false));
    Ground(v, verge, "OffRoad", 0.4f);
    Child(root, v);
    for (float side : {-1.0f, 1.0f}) {
        // The rails stand 15 m from the centre, at the edge of the 30 m verge. They look 0.9 m
        // high, but their colliders reach from just under the ground to almost 8 m, so a jumping
        // car can't clear them.
        const Vec3 at =
            alongX ? Vec3(mid.x, 0.45f, mid.y + side * 15.0f) : Vec3(mid.x + side * 15.0f, 0.45f, mid.y);
        json rail = Static(Node(side < 0 ? "RailLeft" : "RailRight", at, yaw));
        Add(rail, Renderer(BoxMesh({0.4f, 0.9f, len}), {"WorldMaterials/Metal"}));
        Add(rail, Box({0.4f, 8.0f, len}, Vec3(0, 3.5f, 0)));
        Child(root, rail);
    }
    if (c.tunnel) {
        // A short tunnel over the middle of the road (its inside is a reverb zone).
        const Vec3 size = alongX ? Vec3(80, 7, 1) : Vec3(1, 7, 80);
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 at =
                alongX ? Vec3(mid.x, 3.5f, mid.y + side * 6.5f) : Vec3(mid.x + side * 6.5f, 3.5f, mid.y);
            json wall = Static(Node(side < 0 ? "TunnelWallLeft" : "TunnelWallRight", at));
            Add(wall, Renderer(BoxMesh(size), {"WorldMaterials/PortConcrete"}));
            Add(wall, Box(size));
            Child(root, wall);
        }
        const Vec3 roofSize = alongX ? Vec3(80, 1, 14) : Vec3(14, 1, 80);
        json roof = Static(Node("TunnelRoof", Vec3(mid.x, 7.5f, mid.y)));
        Add(roof, Renderer(BoxMesh(roofSize), {"WorldMaterials/PortConcrete"}));
        Add(roof, Box(roofSize));
        Child(root, roof);
    }
    // A billboard by the road that drops its board beyond 250 m.
    const Vec3 boardAt = alongX ? Vec3(mid.x, 0, mid.y + 12) : Vec3(mid.x + 12, 0, mid.y);
    // The board stands 12 m from the middle of the road, between the asphalt and the rail at 15 m,
    // with its long side along the road.
    json sw = Node("Billboard", boardAt, alongX ? 0.0f : 90.0f);
    Add(sw, {{"type", "DistanceDisableObject"},
             {"distance", 250},
             {"objectToDisable", c.root + "/Billboard/Board"}});
    json board = Node("Board", Vec3(0, 6, 0));
    Add(board, Renderer(BoxMesh({12, 5, 0.4f}), {"WorldMaterials/Billboard"}));
    Child(sw, board);
    Child(root, sw);
    return root;
}

// --- event starters and the cash layout ---

json StarterPrefab(const StarterDef& s, int stage) {
    // Both stages give the same node and differ in the amount, which carries the stage. The
    // trigger, ring and beacon are centred so that they stand on the starter's point: the beacon
    // is 6 m tall and raised by 3.
    json n = Node(s.kind + std::to_string(s.slot), s.position, s.yaw);
    n["tag"] = "Placement";
    Add(n, {{"type", "WorldPlacement"},
            {"kind", "EventStarter"},
            {"id", std::to_string(s.slot)},
            {"label", s.kind},
            {"amount", stage}});
    Add(n, Box({8, 4, 8}, Vec3(0, 2, 0), true));
    json ring = Node("Ring", Vec3(0, 0.05f, 0));
    Add(ring, Renderer(Mesh("StarterRing",
                            {{"generator", "cylinder"}, {"radius", 4.0}, {"height", 0.08}, {"segments", 40}}),
                       {"WorldMaterials/Mark" + s.kind}, false));
    Child(n, ring);
    json beacon = Node("Beacon", Vec3(0, 3.0f, 0));
    Add(beacon,
        Renderer(Mesh("StarterBeacon",
                      {{"generator", "cylinder"}, {"radius", 0.25}, {"height", 6.0}, {"segments", 12}}),
                 {"WorldMaterials/Mark" + s.kind}, false));
    Child(n, beacon);
    return n;
}

void Starters(const World& w) {
    // Each starter is written once per stage; slot 3 of kind Parkour gives
    // Events/EventStarters/0/Parkour/3.prefab and the same under 1. A slot must be unique within
    // its kind, or the later one overwrites the earlier.
    for (const StarterDef& s : w.starters)
        for (int stage = 0; stage < 2; ++stage)
            Write("Events/EventStarters/" + std::to_string(stage) + "/" + s.kind + "/" +
                      std::to_string(s.slot) + ".prefab",
                  StarterPrefab(s, stage));
}

// Scene skips the Cash placements, so each of them ends up in this prefab and not in both. The
// empty parent path is harmless here, as it matters to restart zones alone.
void CashLayout(const World& w) {
    json root = Node("CashParent0");
    for (const PlacementDef& p : w.placements)
        if (p.kind == "Cash") Child(root, Placement(p, ""));
    Write("CashParents/0.prefab", root);
}

// --- the road network for traffic ---

void RoadNetwork(const World& w) {
    // Builds a graph in three steps: a junction per crossing outside the plaza, two one-way lanes
    // per street, and the turns that join them. Lanes and turns refer to earlier lists by index,
    // so the order in which things are added is part of the format.
    const StreetGrid& g = w.grid;
    json junctions = json::array(), lanes = json::array(), turns = json::array();
    std::map<std::pair<int, int>, int> id;
    auto inPlaza = [&](float x, float z) { return w.plaza.Contains(x, z, 2.0f); };
    for (int i = 0; i < g.lines; ++i)
        for (int j = 0; j < g.lines; ++j) {
            if (inPlaza(g.StreetX(i), g.StreetZ(j))) continue;
            // The index is read before the push, so it equals the junction's place in the array.
            id[{i, j}] = static_cast<int>(junctions.size());
            junctions.push_back({{"position", V(g.StreetX(i), 0, g.StreetZ(j))}});
        }
    struct Lane {
        int from, to;
        Vec3 a, b;
        bool giveWay;
        float speed;
    };
    std::vector<Lane> all;
    // 1.75 m is half of the 3.5 lane width written below, so the two lanes meet at the centre
    // line.
    const float hw = g.roadWidth * 0.5f, off = 1.75f;
    // Adds a lane each way. An end at a junction is cut back by half a road width, while an open
    // end (-1) keeps its full length. From (0, 0, 0) to (150, 0, 0) on a 10 m road, one lane runs
    // from x 5 to 145 at z -1.75 and the other back from 145 to 5 at z 1.75.
    auto addPair = [&](int ja, int jb, Vec3 a, Vec3 b, bool giveWay, float speed) {
        const Vec3 d = glm::normalize(b - a);
        const Vec3 right(d.z, 0, -d.x);
        // Right-hand traffic: each direction keeps to its right of the centre line.
        const Vec3 ra = a + d * (ja >= 0 ? hw : 0.0f) + right * off,
                   rb = b - d * (jb >= 0 ? hw : 0.0f) + right * off;
        all.push_back({ja, jb, ra, rb, giveWay, speed});
        const Vec3 la = b - d * (jb >= 0 ? hw : 0.0f) - right * off,
                   lb = a + d * (ja >= 0 ? hw : 0.0f) - right * off;
        all.push_back({jb, ja, la, lb, giveWay, speed});
    };
    // Streets along x are the through streets; those along z give way where they meet them.
    for (const auto& [ij, ja] : id) {
        // Looks only at the neighbours in +x and +z, so each street is added once. The neighbour
        // must exist and the middle of the street must lie outside the plaza, as in CityStreets.
        const auto [i, j] = ij;
        if (auto it = id.find({i + 1, j});
            it != id.end() && !inPlaza(g.StreetX(i) + g.spacing * 0.5f, g.StreetZ(j)))
            addPair(ja, it->second, Vec3(g.StreetX(i), 0, g.StreetZ(j)),
                    Vec3(g.StreetX(i + 1), 0, g.StreetZ(j)), false, 50);
        if (auto it = id.find({i, j + 1});
            it != id.end() && !inPlaza(g.StreetX(i), g.StreetZ(j) + g.spacing * 0.5f))
            addPair(ja, it->second, Vec3(g.StreetX(i), 0, g.StreetZ(j)),
                    Vec3(g.StreetX(i), 0, g.StreetZ(j + 1)), true, 50);
    }
    // The connection roads leave the grid with open ends.
    auto junctionAt = [&](float x, float z) {
        // Finds a crossing within a metre in each axis. If the grid has none there, the -1 makes
        // addPair treat that end as open and leave it unjoined.
        for (const auto& [ij, jid] : id)
            if (std::fabs(g.StreetX(ij.first) - x) < 1 && std::fabs(g.StreetZ(ij.second) - z) < 1) return jid;
        return -1;
    };
    addPair(junctionAt(750, -600), -1, Vec3(750, 0, -600), Vec3(750, 0, -715), false, 60);
    addPair(junctionAt(750, 600), -1, Vec3(750, 0, 600), Vec3(750, 0, 1050), false, 80);
    addPair(junctionAt(150, -450), -1, Vec3(150, 0, -450), Vec3(-430, 0, -450), false, 70);
    // Keeps the order of all, since the turns below name lanes by their index in it.
    for (size_t k = 0; k < all.size(); ++k) {
        const Lane& l = all[k];
        lanes.push_back({{"from", l.from},
                         {"to", l.to},
                         {"points", json::array({V(l.a), V(l.b)})},
                         {"width", 3.5},
                         {"speedKmh", l.speed},
                         {"giveWay", l.giveWay}});
    }
    for (size_t a = 0; a < all.size(); ++a) {
        // Lanes that end in the open have no turns. Without this skip their -1 would match the -1
        // start of other open lanes and join roads that are far apart.
        if (all[a].to < 0) continue;
        for (size_t b = 0; b < all.size(); ++b) {
            // A turn joins a lane to one that starts where it ends. With lanes 1 to 2, 2 to 1 and
            // 2 to 3 at indices 0, 1 and 2, lane 0 gets the turn [0, 2]; lane 1 would lead
            // straight back and is dropped.
            if (all[b].from != all[a].to) continue;
            if (all[b].to == all[a].from) continue;  // no U-turns
            turns.push_back(json::array({a, b}));
        }
    }
    Write("Traffic/FreeroamRoads.json",
          {{"version", 1}, {"junctions", junctions}, {"lanes", lanes}, {"turns", turns}});
}

// --- the scene ---

void Scene(const World& w) {
    // Collects the scene's root objects. The fixed ones go in first; the regions and connections
    // are gathered in a map, filled by the builders, and appended near the end.
    json objects = json::array();
    json tarvik = Node("_Tarvik");
    json vehicle = Node("Vehicle");
    json starts = json::array();
    int k = 0;
    for (const StartDef& s : w.starts) {
        Child(vehicle, Node("Start" + std::to_string(k), s.position, s.yaw));
        starts.push_back("Vehicle/Start" + std::to_string(k++));
    }
    // The values are paths of objects or resources, matched by name, so a root renamed in the
    // tables or below has to be renamed here too. The field names are used as the type declares
    // them.
    Add(tarvik, {{"type", "_Tarvik"},
                 {"Vehicle", starts},
                 {"menuController", "MenuController"},
                 {"eventsParent", "EventsParent"},
                 {"detailAreas", json::array({"DetailAreas/PlazaCones"})},
                 {"directionalLight", "Sun"},
                 {"directinalLightLensFlare", "Sun"},
                 {"todSky", "Sun"},
                 {"mainBuildingMaterial", "Misc/MainBuildingMaterial"},
                 {"cityParent", "City"},
                 {"offroadParent", "Offroad"},
                 {"airportParent", "Airport"},
                 {"portParent", "Port"},
                 {"cityAirportConnection", "CityAirportConnection"},
                 {"cityOffroadConnection", "CityOffroadConnection"},
                 {"airportOffroadConnection", "AirportOffroadConnection"},
                 {"portCityConnection", "PortCityConnection"},
                 {"cityDetailsParent", "CityDetails"},
                 {"trafficManager", "TrafficManager"}});
    objects.push_back(tarvik);
    objects.push_back(vehicle);
    json sun = Node("Sun", Vec3(0, 100, 0));
    Add(sun, {{"type", "Light"}, {"lightType", "Directional"}, {"shadows", "Soft"}, {"shadowStrength", 0.8}});
    Add(sun, {{"type", "LensFlare"}, {"directional", true}, {"brightness", 0.5}});
    Add(sun, {{"type", "SkyController"}, {"sun", "Sun"}, {"northYaw", 35.0}, {"maxElevation", 58.0}});
    objects.push_back(sun);
    json menu = Node("MenuController");
    menu["prefab"] = "Play/MenuController";
    objects.push_back(menu);
    json controls = Node("DriveControls");
    controls["prefab"] = "UI/DriveControls";
    objects.push_back(controls);
    objects.push_back(Node("EventsParent"));
    json traffic = Node("TrafficManager");
    // gen_traffic writes this prefab, so the scene needs that generator's output as well.
    traffic["prefab"] = "Traffic/TrafficManager";
    objects.push_back(traffic);

    // Keyed by root name and walked in sorted order when appended, which keeps the file the same
    // from run to run.
    std::map<std::string, json> roots;
    for (const RegionDef& r : w.regions)
        roots[r.root] = Region(w, r);
    json details = Node("CityDetails");
    int lamps = 0;
    CityStreets(w, roots["City"], details, lamps);
    PlazaProps(w, roots["City"], details, lamps);
    json buildings = Node("Buildings");
    json signs = Node("Signs");
    int b = 0, s = 0;
    std::map<std::string, json> regionBuildings;
    for (const BuildingDef& d : w.buildings) {
        // City buildings share one holder; another region gets its own on first use. operator[]
        // makes that entry null, and the check below turns it into a named node before anything is
        // added.
        json& holder = d.region == "City" ? buildings : regionBuildings[d.region];
        if (holder.is_null()) holder = Node("Buildings");
        Child(holder, Building(w, d, b++));
        if (d.sign) Child(signs, Sign(d, TypeOf(w, d.type), s++));
    }
    Child(roots["City"], buildings);
    Child(details, signs);
    for (auto& [region, holder] : regionBuildings)
        Child(roots[region], holder);
    Port(w, roots["Port"]);
    Airport(w, roots["Airport"]);
    Countryside(w, roots["Offroad"]);
    // Connections go into the same map, so a placement may name a connection's root as its region.
    for (const ConnectionDef& c : w.connections)
        roots[c.root] = Connection(w, c);
    json placements;
    for (const PlacementDef& p : w.placements) {
        if (p.kind == "Cash") continue;  // the cash layout
        // The region must be one of the roots built above, because operator[] would otherwise
        // start a new entry without a name. The same name is passed on as the start of the restart
        // point's path.
        json& root = roots[p.region];
        Child(root, Placement(p, p.region));
    }
    // The detail area by the plaza: cones the set-up switches off at start.
    json detailAreas = Node("DetailAreas");
    json cones = Node("PlazaCones", Vec3(w.plaza.center().x, 0, w.plaza.center().y));
    json coneSet = Node("Details");
    const std::string cone =
        Mesh("Cone", {{"generator", "cylinder"}, {"radius", 0.25}, {"height", 0.7}, {"segments", 12}});
    for (int c = 0; c < 10; ++c) {
        // Ten cones in a line, 12 m apart from -60 to 48, 100 m south of the plaza's centre. They
        // are 0.7 m high, so 0.35 stands them on the ground.
        json o = Node("Cone" + std::to_string(c), Vec3(-60.0f + 12.0f * static_cast<float>(c), 0.35f, -100));
        Add(o, Renderer(cone, {"WorldMaterials/MarkStreetShow"}));
        Child(coneSet, o);
    }
    Child(cones, coneSet);
    Child(detailAreas, cones);
    // push_back copies the root, so this has to come after the last child has been added; later
    // changes to the map wouldn't reach the scene.
    for (auto& [name, root] : roots)
        objects.push_back(root);
    objects.push_back(details);
    objects.push_back(detailAreas);
    Write("Scenes/Freeroam.scene", {{"objects", objects}});
    // The lamp number covers the city's streets and plaza; the port and airfield number theirs
    // separately.
    std::printf("%d buildings, %d lamps, %d signs, %zu placements\n", b, lamps, s, w.placements.size());
}

void Map(const World& w) {
    Rect bounds;
    // The call fills bounds while it draws, so the picture and the area it covers come from the
    // same calculation and must be written together.
    const Image map = WorldMap(w, bounds);
    WriteImage("Misc/WorldMap.png", map);
    Write("Misc/WorldMapBounds.json",
          {{"min", json::array({bounds.x0, bounds.z0})}, {"max", json::array({bounds.x1, bounds.z1})}});
}

}  // namespace
}  // namespace dg::world

int main(int argc, char** argv) {
    using namespace dg::world;
    return dg::gen::RunGenerator(argc, argv, "gen_world", [] {
        // The types have to be registered before the registry is asked for MeshRenderer; otherwise
        // Find returns nothing and the far fields stay off.
        dg::RegisterGameTypes();
        if (const dg::TypeInfo* r = dg::TypeRegistry::Find("MeshRenderer"))
            gFarFields = r->FindField("farMesh") != nullptr;
        const World w = BuildWorld();
        // Prints all faults at once and stops with code 1 before the first file is written, so a
        // bad table doesn't leave a half-changed world behind.
        const auto faults = CheckWorld(w);
        for (const std::string& f : faults)
            std::fprintf(stderr, "world table fault: %s\n", f.c_str());
        if (!faults.empty()) return 1;
        Materials();
        // Scene and Starters share the set of written meshes, so a shape used by both is written
        // once in a run.
        Scene(w);
        Starters(w);
        CashLayout(w);
        RoadNetwork(w);
        Map(w);
        return 0;
    });
}
