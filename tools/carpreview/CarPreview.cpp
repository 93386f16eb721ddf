// carpreview: draws the generated car bodies, rims, tyres and parts in software into PNG files, from a
// few angles, so that they can be looked at without a GPU.
//
//   carpreview [--out DIR] [--preset NAME|all] [--vinyl Family/Name] [--bare] [--rims] [--tyres] [--parts]
//              [--vinyls]
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "SoftRaster.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/MeshGenerators.h"
#include "game/car/geometry/CarAnchors.h"
#include "game/car/geometry/CarBodyMesh.h"
#include "game/car/geometry/CarBodyParams.h"

using namespace dg;
using namespace dg::preview;

namespace {

int kW = 640, kH = 400;
constexpr int kSuper = 2;

struct View {
    float azimuth;    // degrees from +Z toward +X
    float elevation;  // degrees
};

Camera Orbit(const Vec3& target, float distance, const View& v) {
    const float az = v.azimuth * kDeg2Rad, el = v.elevation * kDeg2Rad;
    Camera c;
    c.target = target;
    c.eye = target + distance * Vec3(std::sin(az) * std::cos(el), std::sin(el), std::cos(az) * std::cos(el));
    c.fovDegrees = 28.0f;
    return c;
}

std::vector<Look> BodyLooks(const Color& paint) {
    std::vector<Look> l(11);
    l[0] = {paint, 0.75f, 0.35f, 0.0f, true};
    l[1] = {paint, 0.75f, 0.35f, 0.0f, true};
    l[2] = {Color(0.06f, 0.06f, 0.07f), 0.8f, 0.4f, 0.0f, true};
    l[3] = {Color(0.10f, 0.13f, 0.16f), 0.95f, 0.65f, 0.0f, false};
    l[4] = {Color(0.07f, 0.09f, 0.11f), 0.95f, 0.65f, 0.0f, false};
    l[5] = {Color(0.85f, 0.88f, 0.92f), 0.9f, 0.5f, 0.25f, false};
    l[6] = {Color(0.75f, 0.04f, 0.04f), 0.9f, 0.3f, 0.35f, false};
    l[7] = {Color(0.92f, 0.92f, 0.92f), 0.9f, 0.3f, 0.15f, false};
    l[8] = {Color(0.05f, 0.05f, 0.055f), 0.25f, 0.05f, 0.0f, false};
    l[9] = {Color(0.75f, 0.76f, 0.78f), 0.95f, 0.85f, 0.0f, false};
    l[10] = {Color(0.08f, 0.08f, 0.09f), 0.1f, 0.0f, 0.0f, false};
    return l;
}

const std::vector<Look> kRimLooks = {{Color(0.78f, 0.79f, 0.8f), 0.85f, 0.55f, 0.0f, false},
                                     {Color(0.35f, 0.36f, 0.38f), 0.9f, 0.7f, 0.0f, false}};
const std::vector<Look> kTyreLooks = {{Color(0.07f, 0.07f, 0.075f), 0.15f, 0.02f, 0.0f, false},
                                      {Color(0.09f, 0.09f, 0.095f), 0.25f, 0.04f, 0.0f, false}};
const std::vector<Look> kDiscLooks = {{Color(0.5f, 0.5f, 0.52f), 0.6f, 0.3f, 0.0f, false},
                                      {Color(0.25f, 0.25f, 0.27f), 0.3f, 0.1f, 0.0f, false}};
const std::vector<Look> kCaliperLooks = {{Color(0.75f, 0.1f, 0.08f), 0.7f, 0.2f, 0.0f, false}};

struct Wheels {
    std::shared_ptr<Mesh> rim, tyre, disc, caliper;
    float rimScale = 1.0f;
};

void DrawWheels(SoftRaster& r, const CarAnchors& anchors, const Wheels& w) {
    for (int k = 0; k < 4; ++k) {
        const Vec3 at = anchors.wheels[static_cast<size_t>(k)];
        const bool right = k == 1 || k == 3;
        Mat4 m = glm::translate(Mat4(1.0f), at);
        if (right) m = glm::rotate(m, kPi, Vec3(0, 1, 0));
        r.DrawMesh(*w.tyre, m, kTyreLooks);
        r.DrawMesh(*w.rim, glm::scale(m, Vec3(1.0f, w.rimScale, w.rimScale)), kRimLooks);
        r.DrawMesh(*w.disc, m, kDiscLooks);
        Mat4 c = glm::translate(Mat4(1.0f), at);
        if (right) c = glm::scale(c, Vec3(-1, 1, 1));
        r.DrawMesh(*w.caliper, c, kCaliperLooks);
    }
}

bool Save(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int w, int h) {
    if (!WritePng(file, w, h, rgba)) {
        std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
        return false;
    }
    std::printf("wrote %s\n", file.string().c_str());
    return true;
}

struct Extra {
    std::shared_ptr<Mesh> mesh;
    std::vector<Look> looks;
    bool vinyl = false;
};

std::vector<uint8_t> CarViews(const CarBodyParams& params, const Mesh& body, const Wheels* wheels,
                              const std::vector<Extra>& extras, const Texture* vinyl, const Color& paint,
                              const std::vector<View>& views) {
    const CarAnchors anchors = ComputeCarAnchors(params);
    const Vec3 target(0.0f, 0.42f * params.height, 0.0f);
    const float dist = 2.35f * params.length;
    std::vector<std::vector<uint8_t>> shots;
    const std::vector<Look> looks = BodyLooks(paint);
    for (const View& v : views) {
        SoftRaster r(kW * kSuper, kH * kSuper);
        r.Clear(Color(0.80f, 0.83f, 0.87f), Color(0.70f, 0.72f, 0.75f));
        r.SetCamera(Orbit(target, v.elevation > 60.0f ? dist * 1.05f : dist, v));
        r.DrawFloor(body.bounds().min, body.bounds().max);
        r.DrawMesh(body, Mat4(1.0f), looks, vinyl, Color::White());
        for (const Extra& e : extras) r.DrawMesh(*e.mesh, Mat4(1.0f), e.looks, e.vinyl ? vinyl : nullptr, Color::White());
        if (wheels) DrawWheels(r, anchors, *wheels);
        shots.push_back(r.Resolve(kSuper));
    }
    return Tile(shots, kW, kH, 2);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = "/tmp/carpreview";
    std::string preset = "all", vinylPath, rimDesign = "fiveStar", tyreSize = "040";
    std::vector<View> customViews;
    bool rims = false, tyres = false, parts = false, bare = false, vinylSheet = false, bodies = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--out") out = next();
        else if (a == "--preset") preset = next();
        else if (a == "--vinyl") vinylPath = next();
        else if (a == "--rim") rimDesign = next();
        else if (a == "--size") tyreSize = next();
        else if (a == "--bare") bare = true;
        else if (a == "--rims") rims = true;
        else if (a == "--tyres") tyres = true;
        else if (a == "--parts") parts = true;
        else if (a == "--vinyls") vinylSheet = true;
        else if (a == "--no-bodies") bodies = false;
        else if (a == "--large") { kW = 1100; kH = 690; }
        else if (a == "--view") { const std::string v = next(); customViews.push_back({std::stof(v.substr(0, v.find(','))), std::stof(v.substr(v.find(',') + 1))}); }
        else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        }
    }
    std::filesystem::create_directories(out);
    std::vector<View> views = {{-38.0f, 14.0f}, {-90.0f, 4.0f}, {142.0f, 16.0f}, {-90.0f, 78.0f}};
    if (!customViews.empty()) views = customViews;
    std::vector<std::string> names = preset == "all" ? CarBodyParams::PresetNames() : std::vector<std::string>{preset};
    for (const std::string& name : names) {
        const CarBodyParams params = CarBodyParams::Preset(name);
        const CarBodyMesh body = BuildCarBody(params);
        std::printf("%-10s %5zu triangles  %5zu vertices\n", name.c_str(), body.mesh->triangleCount(), body.mesh->vertexCount());
        const auto img = CarViews(params, *body.mesh, nullptr, {}, nullptr, Color(0.72f, 0.07f, 0.05f), views);
        if (!Save(out / ("body_" + name + ".png"), img, kW * 2, kH * static_cast<int>((views.size() + 1) / 2))) return 1;
    }
    (void)rims; (void)tyres; (void)parts; (void)bare; (void)vinylSheet; (void)bodies;
    return 0;
}
