// Writes the traffic's car looks from the tables in TrafficCarTable.cpp: a prefab per body (a detailed model
// with wheels, a far silhouette, lamps and the wheeled physics the traffic drives near the player), the
// shared paints and lamp materials, the look table "Traffic/CarLooks", and the spawner prefab
// "Misc/TrafficSpawner".
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "GeneratorOutput.h"
#include "PrefabJson.h"
#include "TrafficCarTable.h"
#include "game/car/geometry/CarAnchors.h"
#include "game/car/geometry/CarBodyParams.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace dg::traffic_content {
namespace {

using namespace gen;  // the prefab pieces and the file output every generator shares

// Suspension travel in metres, and the spring's target position as a fraction of it. WriteCar also
// derives the mounting height of the wheel colliders from the pair, so a change here moves both
// together.
constexpr float kTravel = 0.2f;
constexpr float kTarget = 0.5f;
// Index k ties a wheel's parts together: it picks a.wheels[k], the collider's name and the hub's
// side, with even k taking negative x. Reordering the names without the anchors would put a name
// on the wrong corner.
const char* kWheelNames[4] = {"FL", "FR", "RL", "RR"};

// Paint.mat is the base paint the prefabs refer to, and one numbered material follows per table
// colour, so ten colours give Paint0 to Paint9. WriteTable builds the same names from the same
// list, so the naming must change in both places.
void WriteMaterials() {
    auto paint = [](Color c) {
        return json{
            {"shader", "DriftGarage/CarPaint"},
            {"properties",
             {{"_Color", C(c)}, {"_Glossiness", 0.8}, {"_ReflectionGlossiness", 0.9}, {"_Metallic", 0.0}}}};
    };
    Write("Traffic/Materials/Paint.mat", paint(Color(0.6f, 0.6f, 0.62f, 1)));
    for (size_t i = 0; i < TrafficPaints().size(); ++i)
        Write("Traffic/Materials/Paint" + std::to_string(i) + ".mat", paint(TrafficPaints()[i]));
    Write("Traffic/Materials/Glass.mat", {{"shader", "DriftGarage/Glass"},
                                          {"properties", {{"_Color", C(Color(0.07f, 0.09f, 0.11f, 0.7f))}}}});
    auto lamp = [](Color c, float intensity) {
        return json{{"shader", "DriftGarage/BrakeLight"},
                    {"properties", {{"_Color", C(c)}, {"_Intensity", intensity}}}};
    };
    // The intensities 0.4 here and 0.3 for the tail lamp equal headLampDay and tailLampDay in the
    // look table, so an untouched material already shows the day look. Keep the two places equal.
    Write("Traffic/Materials/HeadLamp.mat", lamp(Color(0.95f, 0.95f, 0.9f, 1), 0.4f));
    Write("Traffic/Materials/TailLamp.mat", lamp(Color(0.9f, 0.06f, 0.04f, 1), 0.3f));
    Write("Traffic/Materials/ReverseLamp.mat", lamp(Color(0.9f, 0.9f, 0.92f, 1), 0.1f));
    Write("Traffic/Materials/Tyre.mat",
          {{"shader", "Standard"},
           {"properties",
            {{"_Color", C(Color(0.07f, 0.07f, 0.075f, 1))}, {"_Glossiness", 0.2}, {"_Metallic", 0.0}}}});
    Write("Traffic/Materials/Hub.mat",
          {{"shader", "Standard"},
           {"properties",
            {{"_Color", C(Color(0.6f, 0.6f, 0.62f, 1))}, {"_Glossiness", 0.6}, {"_Metallic", 0.8}}}});
}

// The overrides are laid over the preset's name as extra keys; the hatchback ends up with its
// preset plus length 4.05. WriteCar feeds this same JSON to CarBodyParams and to the mesh file,
// which keeps anchors, colliders and wheels in step with the drawn body.
json BodyMeshFile(const TrafficCarDef& c) {
    json m = {{"generator", "carBody"}, {"preset", c.preset}};
    for (const auto& [k, v] : c.bodyOverrides.items())
        m[k] = v;
    return m;
}

// The far model: the body's side silhouette pushed out to its width, in the car's paint.
json FarMeshFile(const CarBodyParams& p) {
    // z runs forwards and its zero lies one front overhang behind the nose. With a length of 4.05
    // and an overhang of 0.8, say, the outline reaches from -3.25 to 0.8.
    const float rear = -(p.length - p.frontOverhang);
    const float front = p.frontOverhang;
    const float roofFront = front - p.bonnetLength - p.windscreenRun;
    const float roofBack = rear + p.bootLength + p.rearWindowRun;
    const float floor = p.groundClearance;
    json outline = json::array();
    auto pt = [&](float z, float y) { outline.push_back({z, y}); };
    // Counter-clockwise seen from the car's right side.
    pt(rear, floor);
    pt(front, floor);
    pt(front, p.noseHeight);
    pt(front - p.bonnetLength, p.bonnetHeight);
    pt(roofFront, p.height);
    pt(std::max(roofBack, roofFront - 0.2f), p.height - p.roofDrop);
    pt(rear + p.bootLength, p.bootHeight);
    pt(rear, p.tailHeight);
    return {{"generator", "extrude"}, {"outline", outline}, {"depth", p.width}, {"caps", true}};
}

// Works out the body's parameters and anchors once and takes every later size from them or from
// the car's weight. The prefab is built as a JSON tree from the inside out: a node gets its
// components and children before it is handed to Child, and the finished root is written last.
void WriteCar(const TrafficCarDef& c) {
    const CarBodyParams p = CarBodyParams::FromJson(BodyMeshFile(c));
    const CarAnchors a = ComputeCarAnchors(p);
    Write("Traffic/Meshes/" + c.name + "_Body.mesh", BodyMeshFile(c));
    Write("Traffic/Meshes/" + c.name + "_Far.mesh", FarMeshFile(p));

    json car = Node(c.name);
    Add(car, {{"type", "RigidBody"},
              {"mass", c.weight},
              {"drag", 0.05},
              {"angularDrag", 0.3},
              {"isKinematic", true},
              {"collisionDetection", 1}});
    // The height follows the wheel size: a radius of 0.32 puts the centre of mass 0.44 above the
    // origin.
    Add(car, {{"type", "CenterOfMass"}, {"center", V(0.0f, p.wheelRadius + 0.12f, 0.05f)}});
    json wheels = json::array();
    for (const char* n : kWheelNames)
        wheels.push_back("WheelColliders/" + std::string(n));
    // The wheel paths and the names Near, Far and Lamps refer to nodes added further down, so
    // renaming a node means changing it here too. Torques scale with weight: the 1400 sedan gets
    // 1680 for the motor and 3500 for the brakes.
    Add(car, {{"type", "TrafficCar"},
              {"wheels", wheels},
              {"nearModel", "Near"},
              {"farModel", "Far"},
              {"lamps", "Lamps"},
              {"maxMotorTorque", c.weight * 1.2f},
              {"maxBrakeTorque", c.weight * 2.5f}});

    json collider = Node("Collider", V(0.5f * (a.collider.min + a.collider.max)));
    Add(collider, {{"type", "BoxCollider"}, {"size", V(a.collider.max - a.collider.min)}});
    Child(car, collider);
    // A cabin box without width means the body has none, so no collider of zero or negative size
    // is written.
    if (a.cabinCollider.max.x > a.cabinCollider.min.x) {
        json cabin = Node("CabinCollider", V(0.5f * (a.cabinCollider.min + a.cabinCollider.max)));
        Add(cabin, {{"type", "BoxCollider"}, {"size", V(a.cabinCollider.max - a.cabinCollider.min)}});
        Child(car, cabin);
    }

    json nearModel = Node("Near");
    json body = Node("Body");
    const std::string paint = "Traffic/Materials/Paint";
    // The list is positional: three painted slots, two of glass, three lamps, then trim, chrome
    // and underside. The painted slots name the same material as basePaint in the look table.
    Add(body,
        Renderer("Traffic/Meshes/" + c.name + "_Body",
                 {paint, paint, paint, "Traffic/Materials/Glass", "Traffic/Materials/Glass",
                  "Traffic/Materials/HeadLamp", "Traffic/Materials/TailLamp", "Traffic/Materials/ReverseLamp",
                  "CarMaterials/trim", "CarMaterials/chrome", "CarMaterials/underside"}));
    Child(nearModel, body);
    for (int k = 0; k < 4; ++k) {
        json w = Node("Wheel" + std::string(kWheelNames[k]), V(a.wheels[k]));
        Add(w, {{"type", "WheelVisual"}, {"wheel", "WheelColliders/" + std::string(kWheelNames[k])}});
        json tyre = Node("Tyre");
        // The cylinder's height is the tyre's width, so a quarter turn about z lays its axis
        // across the car.
        tyre["rotation"] = V(0, 0, 90);
        Add(tyre, Renderer("Traffic/Meshes/" + c.name + "_Tyre", {"Traffic/Materials/Tyre"}, false));
        Child(w, tyre);
        // The hub's centre sits 2 mm beyond the tyre's side, on the outer face. As the disc is 10
        // mm thick, it reaches 7 mm out and 3 mm in, so the two faces never share a plane.
        json hub =
            Node("Hub", V(k % 2 == 0 ? -0.5f * p.tyreWidth - 0.002f : 0.5f * p.tyreWidth + 0.002f, 0, 0));
        hub["rotation"] = V(0, 0, 90);
        Add(hub, Renderer("Traffic/Meshes/" + c.name + "_Hub", {"Traffic/Materials/Hub"}, false));
        Child(w, hub);
        Child(nearModel, w);
    }
    Write("Traffic/Meshes/" + c.name + "_Tyre.mesh",
          {{"generator", "cylinder"}, {"radius", p.wheelRadius}, {"height", p.tyreWidth}, {"segments", 14}});
    Write("Traffic/Meshes/" + c.name + "_Hub.mesh",
          {{"generator", "cylinder"}, {"radius", p.wheelRadius * 0.62f}, {"height", 0.01}, {"segments", 10}});
    Child(car, nearModel);

    json farModel = Node("Far", V(0.0f, 0.0f, 0.0f));
    // The prefab starts with the near model shown and both Far and Lamps switched off.
    farModel["active"] = false;
    json silhouette = Node("Silhouette");
    // The outline was drawn with z as its first coordinate, so the node is turned to point that
    // axis along the car. The shift by half the width belongs to the extrusion's depth, which is
    // the full width.
    silhouette["rotation"] = V(0, -90, 0);
    silhouette["position"] = V(-0.5f * p.width, 0.0f, 0.0f);
    Add(silhouette, Renderer("Traffic/Meshes/" + c.name + "_Far", {paint}, false));
    Child(farModel, silhouette);
    Child(car, farModel);

    json lamps = Node("Lamps");
    lamps["active"] = false;
    for (int k = 0; k < 2; ++k) {
        json h = Node("Head" + std::to_string(k), V(a.headLights[k]));
        Add(h, {{"type", "LensFlare"},
                {"color", C(Color(1.0f, 0.95f, 0.85f, 1))},
                {"brightness", 0.6},
                {"size", 0.8}});
        Child(lamps, h);
        json t = Node("Tail" + std::to_string(k), V(a.brakeLights[k]));
        Add(t, {{"type", "LensFlare"},
                {"color", C(Color(1.0f, 0.1f, 0.05f, 1))},
                {"brightness", 0.35},
                {"size", 0.5}});
        Child(lamps, t);
    }
    Child(car, lamps);

    // Wheel centres sit at full compression where the car rests on level ground with its origin on the road.
    json colliders = Node("WheelColliders");
    for (int k = 0; k < 4; ++k) {
        // Only x and z come from the anchor. A radius of 0.32 gives a height of 0.42, and half of
        // the 0.2 travel lets the wheel down to 0.32, where it touches the road.
        const Vec3 w = a.wheels[k];
        json wc = Node(kWheelNames[k], V(w.x, p.wheelRadius + kTravel * (1.0f - kTarget), w.z));
        // Spring and damper scale with weight so that light and heavy cars settle alike: the 1400
        // sedan gets 44800 and 3500 per wheel, the 2000 van 64000 and 5000.
        Add(wc, {{"type", "WheelCollider"},
                 {"radius", p.wheelRadius},
                 {"suspensionDistance", kTravel},
                 {"mass", 20.0},
                 {"suspensionSpring",
                  {{"spring", c.weight * 32.0f}, {"damper", c.weight * 2.5f}, {"targetPosition", kTarget}}}});
        Child(colliders, wc);
    }
    Child(car, colliders);
    Write("Traffic/Cars/" + c.name + ".prefab", car);
}

// Entries are resource paths without the file extension, built from the same tables as the files,
// so a car or paint added to a table appears here by itself.
void WriteTable() {
    json cars = json::array();
    for (const auto& c : TrafficCars())
        cars.push_back("Traffic/Cars/" + c.name);
    json paints = json::array();
    for (size_t i = 0; i < TrafficPaints().size(); ++i)
        paints.push_back("Traffic/Materials/Paint" + std::to_string(i));
    Write("Traffic/CarLooks.json", {{"cars", cars},
                                    {"basePaint", "Traffic/Materials/Paint"},
                                    {"paints", paints},
                                    {"headLamp", "Traffic/Materials/HeadLamp"},
                                    {"tailLamp", "Traffic/Materials/TailLamp"},
                                    {"headLampDay", 0.4},
                                    {"headLampNight", 2.5},
                                    {"tailLampDay", 0.3},
                                    {"tailLampNight", 1.6}});
    json spawner = Node("TrafficSpawner");
    Add(spawner, {{"type", "TrafficSpawner"}});
    Write("Misc/TrafficSpawner.prefab", spawner);
    // The traffic-manager object a play scene holds (removed when the drive has no traffic).
    json manager = Node("TrafficManager");
    // The Freeroam scene written by gen_world refers to this prefab by its path.
    Add(manager, {{"type", "TrafficSystem"}});
    Write("Traffic/TrafficManager.prefab", manager);
}

}  // namespace
}  // namespace dg::traffic_content

int main(int argc, char** argv) {
    using namespace dg::traffic_content;
    return dg::gen::RunGenerator(argc, argv, "gen_traffic", [] {
        WriteMaterials();
        for (const auto& c : TrafficCars())
            WriteCar(c);
        WriteTable();
        return 0;
    });
}
