// Writes the car content of the resource folder from the tables in CarTable.cpp: the cars, their
// simple-parts objects, shadows and brake-light materials, rims, tyres, spoilers, hoods, the shared car
// materials, the car sounds, the vehicle camera and the misc objects the car build loads.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "CarTable.h"
#include "GeneratorOutput.h"
#include "PrefabJson.h"
#include "game/car/geometry/CarAnchors.h"
#include "game/car/geometry/CarBodyParams.h"
#include "game/car/geometry/TyreMesh.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace dg::content {
namespace {

using namespace gen;  // the prefab pieces and the file output every generator shares

// --- shared materials ---

void WriteMaterials() {
    // Gloss and colour vary per material; the reflection gloss and zero metal are fixed here, so a
    // change to either reaches every material made with this helper, the caliper and rim included.
    auto paint = [](Color c, float gloss) {
        return json{{"shader", "DriftGarage/CarPaint"},
                    {"properties",
                     {{"_Color", C(c)},
                      {"_Glossiness", gloss},
                      {"_ReflectionGlossiness", 0.97},
                      {"_Metallic", 0.0}}}};
    };
    // The four paint files start out identical but stay separate because they are named
    // separately: main, hood and roof by slots in BodyMaterials, hood again by the optional hoods,
    // and spoiler by the spoiler parts. Merging them would tie those surfaces to one material.
    Write("CarMaterials/carpaint_main.mat", paint(Color(0.8f, 0.1f, 0.1f, 1), 0.89f));
    Write("CarMaterials/carpaint_hood.mat", paint(Color(0.8f, 0.1f, 0.1f, 1), 0.89f));
    Write("CarMaterials/carpaint_roof.mat", paint(Color(0.8f, 0.1f, 0.1f, 1), 0.89f));
    Write("CarMaterials/carpaint_spoiler.mat", paint(Color(0.8f, 0.1f, 0.1f, 1), 0.89f));
    Write("CarMaterials/caliper.mat", paint(Color(0.7f, 0.1f, 0.1f, 1), 0.8f));
    Write("CarMaterials/rim.mat", paint(Color(0.8f, 0.8f, 0.82f, 1), 0.9f));
    // One glass definition goes into two files, since BodyMaterials gives the windows and the
    // sideback windows a slot each. The alpha of 0.55 equals the default windowTint of CarDef; a
    // car's own tint travels in its stockWindowColor.
    const json glass = {{"shader", "DriftGarage/Glass"},
                        {"properties", {{"_Color", C(Color(0.08f, 0.1f, 0.12f, 0.55f))}}}};
    Write("CarMaterials/carpaint_windows.mat", glass);
    Write("CarMaterials/carpaint_windows_sideback.mat", glass);
    auto lit = [](Color c, float gloss, float metal) {
        return json{{"shader", "Standard"},
                    {"properties", {{"_Color", C(c)}, {"_Glossiness", gloss}, {"_Metallic", metal}}}};
    };
    Write("CarMaterials/tire_side.mat", lit(Color(0.09f, 0.09f, 0.1f, 1), 0.25f, 0.0f));
    Write("CarMaterials/WheelsLOD.mat", lit(Color(0.06f, 0.06f, 0.065f, 1), 0.15f, 0.0f));
    Write("CarMaterials/disk.mat", lit(Color(0.55f, 0.55f, 0.56f, 1), 0.6f, 0.9f));
    Write("CarMaterials/diskDiffuse.mat", lit(Color(0.3f, 0.3f, 0.32f, 1), 0.3f, 0.5f));
    Write("CarMaterials/carled.mat",
          {{"shader", "Projector/Light"},
           {"properties", {{"_Color", C(Color(0.1f, 0.8f, 1.0f, 1))}, {"_Alpha", 0.9}}}});
    // Parts of the car that nobody paints.
    Write("CarMaterials/trim.mat", lit(Color(0.05f, 0.05f, 0.055f, 1), 0.35f, 0.0f));
    Write("CarMaterials/chrome.mat", lit(Color(0.85f, 0.86f, 0.88f, 1), 0.95f, 1.0f));
    Write("CarMaterials/underside.mat", lit(Color(0.04f, 0.04f, 0.04f, 1), 0.1f, 0.0f));
    // The headlight and reverse light are shared by every car. The brake light uses the same
    // shader but gets a file per car, written by WriteCar.
    Write("CarMaterials/headlight.mat",
          {{"shader", "DriftGarage/BrakeLight"},
           {"properties", {{"_Color", C(Color(0.95f, 0.96f, 1.0f, 1))}, {"_Intensity", 0.6}}}});
    Write("CarMaterials/reverselight.mat",
          {{"shader", "DriftGarage/BrakeLight"},
           {"properties", {{"_Color", C(Color(0.9f, 0.9f, 0.92f, 1))}, {"_Intensity", 0.15}}}});
    // Fills the second slot of hoods whose style is "carbon"; other hoods take trim there.
    Write("CarMaterials/carbon.mat", lit(Color(0.08f, 0.08f, 0.09f, 1), 0.8f, 0.3f));
    Write("CarMaterials/interior.mat", lit(Color(0.035f, 0.035f, 0.04f, 1), 0.05f, 0.0f));
}

// --- sounds ---

void WriteSounds() {
    // One engine sound per car, built from its frequency and cylinder count. WriteCar gives its
    // Engine source the clip "Sounds/Engine" plus the same id, so the two names must change
    // together. References leave out the extension that the written file carries.
    for (const CarDef& c : Cars())
        Write("Sounds/Engine" + c.id + ".synth",
              {{"generator", "engine"}, {"frequency", c.engineFrequency}, {"cylinders", c.cylinders}});
    Write("Sounds/Skid.synth", {{"generator", "skid"}});
    Write("Sounds/TurboWhistle.synth", {{"generator", "turboWhistle"}});
    Write("Sounds/TurboBlowOff.synth", {{"generator", "turboBlowOff"}});
    Write("Sounds/Impact.synth", {{"generator", "impact"}, {"weight", 1.0}});
    Write("Sounds/Offroad.synth", {{"generator", "offroad"}});
}

// --- misc objects the car build loads ---

void WriteMisc() {
    json head = Node("HeadLight");
    Add(head, {{"type", "Light"},
               {"lightType", "Spot"},
               {"color", C(Color(1.0f, 0.95f, 0.85f, 1))},
               {"intensity", 2.2},
               {"range", 45.0},
               {"spotAngle", 55.0},
               {"shadows", "None"}});
    Write("Misc/HeadLight.prefab", head);

    json cine = Node("CinematicCameraPositions");
    const Vec3 spots[] = {{-3.2f, 0.4f, 3.8f}, {3.4f, 1.2f, -4.2f}, {0.0f, 0.5f, 6.0f}, {-2.0f, 2.6f, -5.0f}};
    // The bound must match the length of spots; the nodes come out as Position0 to Position3 in
    // the order of that array.
    for (int i = 0; i < 4; ++i)
        Child(cine, Node("Position" + std::to_string(i), V(spots[i])));
    Write("Misc/CinematicCameraPositions.prefab", cine);

    json offroad = Node("OffroadSound");
    // Starts silent and stopped: volume 0 and no play on awake, so it is heard only once something
    // starts it and raises the volume.
    Add(offroad, {{"type", "AudioSource"},
                  {"clip", "Sounds/Offroad"},
                  {"loop", true},
                  {"volume", 0.0},
                  {"playOnAwake", false},
                  {"spatialBlend", 1.0}});
    Write("Misc/OffroadSound.prefab", offroad);

    json sand = Node("DrivoWheelSandDefault");
    sand["rotation"] = V(-20.0f, 180.0f, 0.0f);
    // Emission is off and its rate is 0, so the wheel throws no sand until both are changed at run
    // time.
    Add(sand, {{"type", "ParticleSystem"},
               {"preset", "Sand"},
               {"enableEmission", false},
               {"emissionRate", 0.0},
               {"startColor", C(Color(0.76f, 0.63f, 0.42f, 0.8f))},
               {"material", "Misc/SandParticle"}});
    Write("Misc/DrivoWheelSandDefault.prefab", sand);
    Write("Misc/SandParticle.mat", {{"shader", "Particles/Alpha Blended"}});
    Write("Misc/SmokeParticle.mat", {{"shader", "Particles/Alpha Blended"}});
    Write("Misc/SkidMat.mat",
          {{"shader", "DriftGarage/Skidmark"}, {"properties", {{"_Color", C(Color::Black())}}}});
    Write("Misc/CarShadow.mat", {{"shader", "Projector/Shadow"}, {"properties", {{"_Alpha", 0.85}}}});

    // The follow camera: the lens and the listener ride on its pivot.
    json cam = Node("DrivoCamera");
    Add(cam, {{"type", "VehicleCamera"}, {"TPSDistance", 6.0}, {"TPSHeight", 2.0}});
    // Pivot and lens must be references. They point into the tree held by cam, so what is added to
    // them lands in the written prefab; a plain json here would be a copy, and the camera and
    // listener would be lost.
    json& pivot = Child(cam, Node("Pivot"));
    json& lens = Child(pivot, Node("Camera"));
    Add(lens, {{"type", "Camera"}, {"fieldOfView", 55.0}, {"nearClipPlane", 0.1}, {"farClipPlane", 1500.0}});
    Add(lens, {{"type", "AudioListener"}});
    Write("DrivoCamera.prefab", cam);
}

// --- wheels ---

void WriteWheels() {
    // Each rim gives a mesh and a prefab that points to it by path without the extension. The
    // prefab also carries the part number, price and name.
    for (const RimDef& r : Rims()) {
        Write("Meshes/Rims/" + r.id + ".mesh", {{"generator", "rim"}, {"design", r.design}});
        json rim = Node("Rim" + r.id);
        Add(rim, Renderer("Meshes/Rims/" + r.id, {"CarMaterials/rim", "CarMaterials/chrome"}));
        Add(rim, {{"type", "PartProperties"}, {"partNo", r.id}, {"price", r.price}, {"name", r.name}});
        Write("Wheels/Rims/" + r.id + ".prefab", rim);
    }
    // Prices go by position in TyreSizeIds(), not by size, so reordering that list moves the
    // prices. The index wraps at seven: an eighth size would cost 1800 again. A change in the
    // number of prices needs the 7 in the modulo changed too.
    const int tirePrices[] = {1800, 1400, 1000, 600, 800, 1000, 1200};
    int n = 0;
    for (const std::string& size : TyreSizeIds()) {
        Write("Meshes/Tires/" + size + ".mesh", {{"generator", "tyre"}, {"size", size}});
        json tire = Node("Tire" + size);
        Add(tire, Renderer("Meshes/Tires/" + size, {"CarMaterials/WheelsLOD", "CarMaterials/tire_side"}));
        // The label drops the last digit of the size number by integer division, so an id starting
        // with 185 would read "SIZE 18". std::stoi throws if the id does not begin with a number,
        // so each size id has to start with one.
        Add(tire, {{"type", "PartProperties"},
                   {"partNo", size},
                   {"price", tirePrices[n++ % 7]},
                   {"name", "SIZE " + std::to_string(std::stoi(size) / 10)}});
        Write("Wheels/Tires/Standard/" + size + "_Tire.prefab", tire);
    }
    // One disc and one caliper mesh serve every car; the nodes that use them are scaled to the
    // wheel size of the car.
    Write("Meshes/Brakes/Disc.mesh", {{"generator", "brakeDisc"}});
    Write("Meshes/Brakes/Caliper.mesh", {{"generator", "caliper"}});
}

// --- cars ---

json BodyMeshFile(const CarDef& c) {
    // The overrides are copied in after the generator and preset, so an override with the same key
    // wins. The result is both the body mesh file and the base for the interior, spoiler and hood
    // files, whose callers replace "generator" afterwards and so get the same car shape.
    json m = {{"generator", "carBody"}, {"preset", c.preset}};
    for (const auto& [k, v] : c.bodyOverrides.items())
        m[k] = v;
    return m;
}

// Reads the parameters from the same json that is written as the mesh file, so the anchors worked
// out from them fit the body that file describes. Building them from CarDef by another route could
// let the two drift apart.
CarBodyParams BodyParams(const CarDef& c) {
    return CarBodyParams::FromJson(BodyMeshFile(c));
}

// The order is the slot order of the body renderer, so an entry must not be moved or dropped
// without changing the mesh side as well. The seventh entry is the car's own brake light; the
// other ten are shared files from WriteMaterials.
std::vector<std::string> BodyMaterials(const CarDef& c) {
    return {"CarMaterials/carpaint_main",
            "CarMaterials/carpaint_hood",
            "CarMaterials/carpaint_roof",
            "CarMaterials/carpaint_windows",
            "CarMaterials/carpaint_windows_sideback",
            "CarMaterials/headlight",
            "BrakeLightMaterials/" + c.id,
            "CarMaterials/reverselight",
            "CarMaterials/trim",
            "CarMaterials/chrome",
            "CarMaterials/underside"};
}

// Index order for every wheel loop below and for CarAnchors::wheels: front pair first, and odd
// indices are the right-hand side. Node names and the paths that look them up are both built from
// these strings, so they stay in step if one changes.
const char* kWheelNames[4] = {"FL", "FR", "RL", "RR"};

// The wheel anchors under the parts parent: rims and tyres hang here, scaled to the car's wheel size.
void AddWheelAnchors(json& parts, const CarAnchors& a, float wheelScale, bool follow) {
    for (int k = 0; k < 4; ++k) {
        json anchor = Node("Wheel" + std::string(kWheelNames[k]), V(a.wheels[k]));
        // The shared wheel meshes are fitted by scale: a car whose wheelRadius is 1.1 times
        // kTyreRadius gets 1.1 on each axis. Tyre width therefore grows with the radius.
        anchor["scale"] = V(wheelScale, wheelScale, wheelScale);
        if (follow)
            Add(anchor,
                {{"type", "WheelVisual"}, {"wheel", "WheelColliders/" + std::string(kWheelNames[k])}});
        // The brake disc turns with the wheel.
        json disc = Node("BrakeDisc");
        // Right-hand wheels (k = 1 and 3) get a half turn about y, so the one disc mesh faces
        // outward on both sides.
        if (k % 2 == 1) disc["rotation"] = V(0, 180, 0);
        Add(disc, Renderer("Meshes/Brakes/Disc", {"CarMaterials/disk", "CarMaterials/diskDiffuse"}, false));
        // The disc hangs on the anchor, so it takes over the wheel scale and, where WheelVisual is
        // present, the wheel's motion. The display car passes follow = false because it has no
        // WheelColliders node for that component to name.
        Child(anchor, disc);
        Child(parts, anchor);
    }
}

// Builds a group node with one lens flare per point, numbered from 0, such as BrakeLights0 and
// BrakeLights1. With no points the group is still returned without children, so the path
// LensFlaresArray holds for it still leads to a node. A null lensComponent leaves each flare
// without the second component.
json LightGroup(const std::string& name, const std::vector<Vec3>& points, Color color, float brightness,
                float size, const char* lensComponent = nullptr) {
    json g = Node(name);
    int i = 0;
    for (const Vec3& p : points) {
        json f = Node(name + std::to_string(i++), V(p));
        Add(f, {{"type", "LensFlare"}, {"color", C(color)}, {"brightness", brightness}, {"size", size}});
        if (lensComponent) Add(f, {{"type", lensComponent}});
        Child(g, f);
    }
    return g;
}

// Sizes the shadow from the main collider box, for the driving car and for the separate shadow
// prefab. The projector sits 1.6 above the root and is turned to look down; with a far plane of
// 2.2 it reaches 0.6 below the root.
json ShadowProjector(const CarAnchors& a) {
    const Vec3 size = a.collider.max - a.collider.min;
    json shadow = Node("Shadow", V(0, 1.6f, 0));
    shadow["rotation"] = V(90, 0, 0);
    // The orthographic size is half the projected height, so 0.62 of the length covers 1.24
    // lengths. A box 4.5 long and 1.8 wide gives 2.79 and an aspect of 0.42. The box must have a
    // length above zero, as the aspect divides by it. ignoreLayers is a bit mask: 1 << 9 leaves
    // out layer 9.
    Add(shadow, {{"type", "Projector"},
                 {"material", "Misc/CarShadow"},
                 {"orthographicSize", size.z * 0.62f},
                 {"aspectRatio", size.x / size.z * 1.05f},
                 {"farClipPlane", 2.2},
                 {"ignoreLayers", 1 << 9}});
    return shadow;
}

// Writes the files of one car: body mesh, brake light, driving prefab, display prefab, shadow
// prefab and fitted parts. Positions come from one set of anchors, so the prefabs agree with each
// other. Components find nodes by paths from the prefab root, so renaming or moving a node below
// also means changing the strings that name it.
void WriteCar(const CarDef& c) {
    const CarBodyParams p = BodyParams(c);
    const CarAnchors a = ComputeCarAnchors(p);
    const float wheelScale = p.wheelRadius / kTyreRadius;
    constexpr float kAuthoredTravel = 0.2f;  // halved by the build, which then raises the chassis
    // Half the authored travel divided by 1.7, downwards: 0.1 / 1.7 gives about -0.059. Everything
    // under Chassis is lowered by this, while the wheel colliders and the shadow hang on the car
    // root and are not.
    const float chassisY = -(kAuthoredTravel * 0.5f) / 1.7f;
    // Kept without an extension because the renderers of both the driving and the display car
    // refer to it this way; ".mesh" is added just for the file.
    const std::string meshPath = "Meshes/Cars/" + c.id + "_Body";
    Write(meshPath + ".mesh", BodyMeshFile(c));
    // The car's own material, named by its id in BodyMaterials, so a change to its intensity need
    // not touch the brake lights of other cars.
    Write("BrakeLightMaterials/" + c.id + ".mat",
          {{"shader", "DriftGarage/BrakeLight"},
           {"properties", {{"_Color", C(Color(1.0f, 0.06f, 0.04f, 1))}, {"_Intensity", 1.0}}}});

    json car = Node(c.id + "_Car");
    car["tag"] = "Player";
    Add(car, {{"type", "RigidBody"},
              {"mass", c.weight},
              {"drag", 0.1},
              {"angularDrag", 0.2},
              {"collisionDetection", 1}});
    // The centre of mass follows the wheel size: a radius of 0.33 puts it 0.41 above the root. It
    // is centred across the car and moved 0.05 along z.
    Add(car, {{"type", "CenterOfMass"}, {"center", V(0.0f, p.wheelRadius + 0.08f, 0.05f)}});
    json wheels = json::array();
    for (int k = 0; k < 4; ++k)
        wheels.push_back("WheelColliders/" + std::string(kWheelNames[k]));
    // Torque, top speed and gear delay are written here and again in StockCarProperties from the
    // same CarDef fields. Change the source field, not one of the two places, or the controller
    // and the stock figures will differ.
    Add(car, {{"type", "VehicleController"},
              {"wheels", wheels},
              {"chassis", "Chassis"},
              {"engineTorque", c.torque},
              {"maxspeed", c.topSpeed},
              {"gearRatios", c.gearRatios},
              {"gearShiftingDelay", c.gearDelay},
              {"steerAngle", c.steerAngle},
              {"brakeTorque", 5000},
              {"handbrakeTorque", 9000},
              {"minEngineSoundPitch", 0.7},
              {"maxEngineSoundPitch", c.pitchAtLevel0}});
    json pitch = json::array();
    // Gives 21 entries, one for each level from 0 to 20. With the default of 1.5 they run from 1.5
    // to 2.0, and the first equals maxEngineSoundPitch of the controller.
    for (int level = 0; level <= 20; ++level)
        pitch.push_back(c.pitchAtLevel0 + 0.025f * level);
    // The window colour has a fixed dark tone, and windowTint is its alpha. The front and rear
    // positions are the x of wheels 1 and 3, the right-hand side, so the sign is that of the right
    // wheels.
    Add(car, {{"type", "StockCarProperties"},
              {"carID", c.id},
              {"price", c.price},
              {"diamondPrice", c.diamondPrice},
              {"carLevel", c.carLevel},
              {"stockColor", C(c.color)},
              {"stockBodySoftness", 0.97},
              {"stockRimColor", C(c.rimColor)},
              {"stockRimSoftness", c.rimSoftness},
              {"stockRimMetallic", c.rimMetallic},
              {"stockCaliperColor", C(c.caliperColor)},
              {"stockWindowColor", C(Color(0.06f, 0.07f, 0.08f, c.windowTint))},
              {"stockTireSizeID", c.tireSizeID},
              {"stockRimID", c.rimID},
              {"stockTorque", c.torque},
              {"stockTopSpeed", c.topSpeed},
              {"stockHandling", c.handling},
              {"stockGearDelay", c.gearDelay},
              {"stockOffroadAbility", c.offroad},
              {"stockCamber", c.camber},
              {"stockSuspensionHeight", c.suspensionHeight},
              {"stockLevelPointMultiplier", c.pointMultiplier},
              {"stockCarViewDistance", c.viewDistance},
              {"carType", c.carType},
              {"fuelType", c.fuelType},
              {"weight", c.weight},
              {"stockFrontPositionX", a.wheels[1].x},
              {"stockRearPositionX", a.wheels[3].x},
              {"headLensStrenght", c.headLens}});
    // These are node paths from the car root. The nodes they name are created further down, so
    // both ends must be kept in agreement by hand.
    Add(car, {{"type", "CarKeeper"},
              {"hoodCameraTransform", "Chassis/HoodCamera"},
              {"insideCameraTransform", "Chassis/InsideCamera"},
              {"wheelTransforms", "Chassis/Parts"},
              {"shadowProjector", "Shadow"},
              {"updateEnginePitch", true},
              {"enginePitch", pitch}});
    json anchors = json::array();
    for (int k = 0; k < 4; ++k)
        anchors.push_back("Chassis/Parts/Wheel" + std::string(kWheelNames[k]));
    Add(car, {{"type", "PartKeeperSimple"},
              {"partsParentPosition", "Chassis/Parts"},
              {"wheelPositions", anchors}});
    // The last part of each path is the name given to LightGroup below.
    Add(car, {{"type", "LensFlaresArray"},
              {"brakelights", "Chassis/Lights/BrakeLights"},
              {"headlights", "Chassis/Lights/HeadLights"},
              {"reverselights", "Chassis/Lights/ReverseLights"},
              {"indicators", "Chassis/Lights/Indicators"},
              {"backlights", "Chassis/Lights/BackLights"}});
    Add(car, {{"type", "CarCollision"}});
    // Two kinds of path look alike here. The four ...Sound values name AudioSource nodes under
    // this prefab's Sounds node, while the two ...Clip values name sound files from WriteSounds.
    // "Sounds/Engine" is thus the node, not a car's engine file.
    Add(car, {{"type", "CarSounds"},
              {"engineSound", "Sounds/Engine"},
              {"skidSound", "Sounds/Skid"},
              {"turboSound", "Sounds/Turbo"},
              {"effectSound", "Sounds/Effects"},
              {"impactClip", "Sounds/Impact"},
              {"blowOffClip", "Sounds/TurboBlowOff"}});

    // Takes height and z from the camera target but keeps x at 0, so it stays on the centre line.
    Child(car, Node("c", V(0.0f, a.cameraTarget.y, a.cameraTarget.z)));

    json chassis = Node("Chassis", V(0.0f, chassisY, 0.0f));
    json body = Node("Body");
    Add(body, Renderer(meshPath, BodyMaterials(c)));
    Child(chassis, body);
    // Open cars get no interior mesh file. The display car below tests the same flag and reuses
    // this file, so the two conditions must stay the same.
    if (!p.openTop) {
        json file = BodyMeshFile(c);
        // Replaces just the generator; the preset and overrides stay, so the interior is built
        // from the same shape as the body.
        file["generator"] = "carInterior";
        Write("Meshes/Cars/" + c.id + "_Interior.mesh", file);
        json interior = Node("Interior");
        Add(interior, Renderer("Meshes/Cars/" + c.id + "_Interior", {"CarMaterials/interior"}, false));
        Child(chassis, interior);
    }
    // The centre of the main box. A box collider is placed by its centre and given its full
    // extent, hence the half sum here and the difference for the size below.
    const Vec3 low = (a.collider.min + a.collider.max) * 0.5f;
    json collider = Node("Collider", V(low));
    // A car body is slippery and a little springy: it glances off walls and bounces back from a head-on hit.
    const json bodyMaterial = {{"dynamicFriction", 0.2}, {"staticFriction", 0.2}, {"bounciness", 0.2}};
    Add(collider,
        {{"type", "BoxCollider"}, {"size", V(a.collider.max - a.collider.min)}, {"material", bodyMaterial}});
    Child(chassis, collider);
    // The second box is added only when it has height. With y from 0.9 to 1.4 it is 0.5 tall and
    // centred at 1.15; with equal or reversed limits it is left out, which avoids a flat or
    // negative box.
    if (a.cabinCollider.max.y > a.cabinCollider.min.y) {
        json cabin = Node("CabinCollider", V((a.cabinCollider.min + a.cabinCollider.max) * 0.5f));
        Add(cabin, {{"type", "BoxCollider"},
                    {"size", V(a.cabinCollider.max - a.cabinCollider.min)},
                    {"material", bodyMaterial}});
        Child(chassis, cabin);
    }
    json parts = Node("Parts");
    AddWheelAnchors(parts, a, wheelScale, true);
    Child(chassis, parts);
    // Calipers in wheel order: the build hands calipers[k] to wheel k.
    for (int k = 0; k < 4; ++k) {
        // Calipers hang on the chassis and not on the wheel anchors, so they do not spin with the
        // disc. They take the same position and scale as the anchor to stay lined up with it.
        json caliper = Node("Caliper" + std::string(kWheelNames[k]), V(a.wheels[k]));
        caliper["tag"] = "caliper";
        caliper["scale"] = V(wheelScale, wheelScale, wheelScale);
        Add(caliper, Renderer("Meshes/Brakes/Caliper", {"CarMaterials/caliper"}, false));
        Child(chassis, caliper);
    }
    Child(chassis, Node("HoodCamera", V(a.hoodCamera)));
    Child(chassis, Node("InsideCamera", V(a.insideCamera)));
    json lights = Node("Lights");
    // LightGroup takes a vector, so this copies the points of any anchor container that std::begin
    // and std::end accept, fixed arrays included.
    auto points = [](auto& arr) { return std::vector<Vec3>(std::begin(arr), std::end(arr)); };
    Child(lights, LightGroup("BrakeLights", points(a.brakeLights), Color(1.0f, 0.1f, 0.05f, 1), 0.9f, 0.7f));
    // Uses the brake light points a second time: the same lamps serve as tail lights with a
    // dimmer, smaller flare, plus a RearLensFlare component that the brake group does not have.
    Child(lights, LightGroup("BackLights", points(a.brakeLights), Color(1.0f, 0.12f, 0.06f, 1), 0.35f, 0.45f,
                             "RearLensFlare"));
    Child(lights, LightGroup("HeadLights", points(a.headLights), Color(1.0f, 0.97f, 0.9f, 1), 1.0f, 1.0f,
                             "FrontLens"));
    Child(lights,
          LightGroup("ReverseLights", points(a.reverseLights), Color(0.95f, 0.95f, 1.0f, 1), 0.6f, 0.5f));
    Child(lights, LightGroup("Indicators", points(a.indicators), Color(1.0f, 0.6f, 0.05f, 1), 0.6f, 0.5f));
    Child(chassis, lights);
    // The check guards front(), which is undefined on an empty vector. A car with several exhausts
    // still gets one smoke emitter, at the first of them; a car with none gets no node.
    if (!a.exhausts.empty()) {
        json smoke = Node("ExhaustSmoke", V(a.exhausts.front()));
        smoke["rotation"] = V(0, 180, 0);
        Add(smoke, {{"type", "ParticleSystem"},
                    {"preset", "Smoke"},
                    {"emissionRate", 4.0},
                    {"startSize", json::array({0.08, 0.16})},
                    {"material", "Misc/SmokeParticle"}});
        Child(chassis, smoke);
    }
    Child(car, chassis);

    json colliders = Node("WheelColliders");
    for (int k = 0; k < 4; ++k) {
        const Vec3 w = a.wheels[k];
        // The collider sits half the suspension height above the wheel anchor: the default 0.15
        // raises it by 0.075. The node carries the bare wheel name, because VehicleController and
        // WheelVisual look it up as "WheelColliders/FL" and so on.
        json wc = Node(kWheelNames[k], V(w.x, w.y + 0.5f * c.suspensionHeight, w.z));
        // The travel is the same constant chassisY is worked out from, so the two move together.
        // The spring grows with the weight: 1200 gives 38400, so a heavier car does not sag more
        // on its springs. The damper is the same for every car.
        Add(wc, {{"type", "WheelCollider"},
                 {"radius", p.wheelRadius},
                 {"suspensionDistance", kAuthoredTravel},
                 {"mass", 20.0},
                 {"suspensionSpring",
                  {{"spring", c.weight * 32.0f}, {"damper", 3000.0}, {"targetPosition", 0.5}}}});
        Child(colliders, wc);
    }
    Child(car, colliders);
    Child(car, ShadowProjector(a));

    json sounds = Node("Sounds");
    // The loop flag also decides play on awake: looped sources run from the start and are
    // controlled by volume, while a one-shot source waits to be triggered. If no clip is named the
    // key is left out, and the clip has to be supplied later.
    auto source = [&](const std::string& name, const std::string& clip, bool loop, float volume) {
        json s = Node(name);
        json src = {{"type", "AudioSource"},
                    {"loop", loop},
                    {"volume", volume},
                    {"playOnAwake", loop},
                    {"spatialBlend", 0.6}};
        if (!clip.empty()) src["clip"] = clip;
        Add(s, src);
        Child(sounds, s);
    };
    source("Engine", "Sounds/Engine" + c.id, true, 0.8f);
    // Skid and turbo are already running at volume 0, so they can be faded in without being
    // started.
    source("Skid", "Sounds/Skid", true, 0.0f);
    source("Turbo", "Sounds/TurboWhistle", true, 0.0f);
    source("Effects", "", false, 1.0f);
    Child(car, sounds);
    Write("CarPrefabs/" + c.id + "_Car.prefab", car);

    // The display car: body and wheel anchors, no physics.
    json simple = Node(c.id + "_PartsSimple");
    // The display car has no Chassis node, so its paths start at Parts, unlike those of the
    // driving car.
    json simpleAnchors = json::array();
    for (int k = 0; k < 4; ++k)
        simpleAnchors.push_back("Parts/Wheel" + std::string(kWheelNames[k]));
    Add(simple,
        {{"type", "PartKeeperSimple"}, {"partsParentPosition", "Parts"}, {"wheelPositions", simpleAnchors}});
    Add(simple, {{"type", "MeshShadowEditor"},
                 {"editCastingShadows", true},
                 {"castShadows", true},
                 {"callManually", true}});
    json sparts = Node("Parts");
    json sbody = Node("Body");
    // Points to the body mesh written for the driving car; no second mesh is made.
    Add(sbody, Renderer(meshPath, BodyMaterials(c)));
    Child(sparts, sbody);
    if (!p.openTop) {
        json interior = Node("Interior");
        Add(interior, Renderer("Meshes/Cars/" + c.id + "_Interior", {"CarMaterials/interior"}, false));
        Child(sparts, interior);
    }
    AddWheelAnchors(sparts, a, wheelScale, false);
    for (int k = 0; k < 4; ++k) {
        json caliper = Node("Caliper" + std::string(kWheelNames[k]), V(a.wheels[k]));
        // Mirrors the right-hand calipers by a negative x scale. A half turn, as used for the
        // disc, would also swap front and back and put the caliper on the other side of the axle.
        caliper["scale"] = V(k % 2 == 0 ? wheelScale : -wheelScale, wheelScale, wheelScale);
        Add(caliper, Renderer("Meshes/Brakes/Caliper", {"CarMaterials/caliper"}, false));
        Child(sparts, caliper);
    }
    Child(simple, sparts);
    Write("CarPartsSimple/" + c.id + "_PartsSimple.prefab", simple);

    json shadow = Node("CarShadow" + c.id);
    // The projector is a child and not the root, so its height and downward turn remain an offset
    // from wherever the root is placed.
    Child(shadow, ShadowProjector(a));
    Write("CarShadows/" + c.id + ".prefab", shadow);

    // Body parts the garage fits to this car.
    for (const PartDef& s : Spoilers()) {
        json part = Node("Spoiler" + s.id);
        // An empty style gets no mesh and no renderer, but the prefab is still written with its
        // part number, price and name, so "nothing fitted" can be chosen like any other part.
        if (!s.style.empty()) {
            const std::string mesh = "Meshes/Parts/" + c.id + "_Spoiler" + s.id;
            // Starts from the body file so the spoiler is shaped for this car. This is why each
            // car and spoiler pair has its own mesh, with both ids in the name. The style goes in
            // under "shape", while hoods use "style".
            json file = BodyMeshFile(c);
            file["generator"] = "spoiler";
            file["shape"] = s.style;
            Write(mesh + ".mesh", file);
            Add(part, Renderer(mesh, {"CarMaterials/carpaint_spoiler", "CarMaterials/trim"}));
        }
        Add(part, {{"type", "PartProperties"}, {"partNo", s.id}, {"price", s.price}, {"name", s.name}});
        Write("CarParts/" + c.id + "/Spoilers/" + s.id + ".prefab", part);
    }
    for (const PartDef& h : Hoods()) {
        json part = Node("Hood" + h.id);
        // Unlike spoilers, hoods are not tested for an empty style: every row of Hoods() gets a
        // mesh and a renderer.
        const std::string mesh = "Meshes/Parts/" + c.id + "_Hood" + h.id;
        json file = BodyMeshFile(c);
        file["generator"] = "hood";
        file["style"] = h.style;
        Write(mesh + ".mesh", file);
        // The first slot uses the same hood paint as the body, so a fitted hood shares its
        // material. The second is carbon for the "carbon" style and trim for any other.
        Add(part, Renderer(mesh, {"CarMaterials/carpaint_hood",
                                  h.style == "carbon" ? "CarMaterials/carbon" : "CarMaterials/trim"}));
        Add(part, {{"type", "PartProperties"}, {"partNo", h.id}, {"price", h.price}, {"name", h.name}});
        Write("CarParts/" + c.id + "/Hoods/" + h.id + ".prefab", part);
    }
}

}  // namespace
}  // namespace dg::content

int main(int argc, char** argv) {
    using namespace dg::content;
    // The steps pass nothing to each other; the files they write are tied together by path strings
    // alone. The first call to Cars() made here is in WriteSounds, so a bad row in the catalogue
    // shows up after the materials have been handled.
    return dg::gen::RunGenerator(argc, argv, "gen_content", [] {
        WriteMaterials();
        WriteSounds();
        WriteMisc();
        WriteWheels();
        for (const CarDef& c : Cars())
            WriteCar(c);
        return 0;
    });
}
