// carpreview: draws the generated car bodies, rims, tyres and parts in software into PNG files, from a
// few angles, so that they can be looked at without a GPU.
//
//   carpreview [--out DIR] [--preset NAME|all] [--vinyl Family/Name] [--bare] [--rims] [--tyres] [--parts]
//              [--vinyls] [--large] [--view AZIMUTH,ELEVATION ...] [--rim DESIGN] [--size TYRESIZE]
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "SoftRaster.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "game/car/geometry/CarAnchors.h"
#include "game/car/geometry/CarBodyMesh.h"
#include "game/car/geometry/CarBodyParams.h"
#include "game/car/geometry/CarParts.h"
#include "game/car/geometry/RegisterCarGenerators.h"
#include "game/car/geometry/RimMesh.h"
#include "game/car/geometry/TyreMesh.h"
#include "game/car/geometry/VinylPatterns.h"

using namespace dg;
using namespace dg::preview;

namespace {

// The size of one car view in the output. --large raises both, and WheelGrid takes a kW above 640
// as its cue for bigger tiles.
int kW = 640, kH = 400;
float gZoom = 1.0f;
// Serves as the camera's target only while gZoom is above 1; otherwise CarViews aims at the car
// itself.
Vec3 gLook(0.0f);
// Each view is drawn at twice the width and height, 1280x800 by default, and Resolve brings it
// back to 640x400.
constexpr int kSuper = 2;

struct View {
    float azimuth;    // degrees from +Z toward +X
    float elevation;  // degrees
};

// Puts the eye on a sphere round the target. The offset is a unit vector, so the distance holds at
// any angle: azimuth -90 with elevation 0 gives (-1, 0, 0), the car's -X side.
Camera Orbit(const Vec3& target, float distance, const View& v) {
    const float az = v.azimuth * kDeg2Rad, el = v.elevation * kDeg2Rad;
    Camera c;
    c.target = target;
    c.eye = target + distance * Vec3(std::sin(az) * std::cos(el), std::sin(el), std::cos(az) * std::cos(el));
    c.fovDegrees = 28.0f;
    return c;
}

// The looks for the body mesh, told apart by position alone, so their order matters. Entries 0 and
// 1 take the caller's paint; the other nine are the same for every car.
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
    // Applied to the rim's Y and Z only: it fits the diameter to the tyre and leaves the width
    // along the X axle as it is.
    float rimScale = 1.0f;
};

// Places one set of meshes at all four hubs. They are modelled with the outboard side toward -X,
// so wheels 1 and 3, on the right, have to be turned to face +X.
void DrawWheels(SoftRaster& r, const CarAnchors& anchors, const Wheels& w) {
    for (int k = 0; k < 4; ++k) {
        const Vec3 at = anchors.wheels[static_cast<size_t>(k)];
        const bool right = k == 1 || k == 3;
        // The scale acts on the mesh before the move, so wheelScale doesn't shift the hub.
        Mat4 m = glm::scale(glm::translate(Mat4(1.0f), at), Vec3(anchors.wheelScale));
        if (right) m = glm::rotate(m, kPi, Vec3(0, 1, 0));
        r.DrawMesh(*w.tyre, m, kTyreLooks);
        r.DrawMesh(*w.rim, glm::scale(m, Vec3(1.0f, w.rimScale, w.rimScale)), kRimLooks);
        r.DrawMesh(*w.disc, m, kDiscLooks);
        Mat4 c = glm::scale(glm::translate(Mat4(1.0f), at), Vec3(anchors.wheelScale));
        // Mirrored, where the wheel is turned: a half turn would also reverse Z and carry the
        // caliper to the other side of the axle. A point at (-0.1, 0.2, 0.15) goes to (0.1, 0.2,
        // 0.15) this way, but to (0.1, 0.2, -0.15) by turning.
        if (right) c = glm::scale(c, Vec3(-1, 1, 1));
        r.DrawMesh(*w.caliper, c, kCaliperLooks);
    }
}

// Reports the outcome and leaves the exit to main, which stops with code 1 at the first file that
// can't be written.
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
    // When true, CarViews puts the car's vinyl on this part as well; otherwise it passes null.
    bool vinyl = false;
};

// Draws the car once per view and tiles the shots in two columns. Only the pixels come back, so
// the size that main gives to Save, kW * 2 by kH times the rows, must agree with this layout. Null
// wheels leave the car without any, and a null vinyl leaves it in plain paint.
std::vector<uint8_t> CarViews(const CarBodyParams& params, const Mesh& body, const Wheels* wheels,
                              const std::vector<Extra>& extras, const Texture* vinyl, const Color& paint,
                              const std::vector<View>& views) {
    const CarAnchors anchors = ComputeCarAnchors(params);
    const Vec3 target = gZoom > 1.0f ? gLook : Vec3(0.0f, 0.42f * params.height, 0.0f);
    // Grows with the car, so long and short bodies fill the frame alike: a length of 4 gives 9.4,
    // and a zoom of 2 halves that to 4.7.
    const float dist = 2.35f * params.length / gZoom;
    std::vector<std::vector<uint8_t>> shots;
    const std::vector<Look> looks = BodyLooks(paint);
    for (const View& v : views) {
        SoftRaster r(kW * kSuper, kH * kSuper);
        r.Clear(Color(0.80f, 0.83f, 0.87f), Color(0.70f, 0.72f, 0.75f));
        // Steep views stand 5% further back; among the default views that is the one at 78
        // degrees.
        r.SetCamera(Orbit(target, v.elevation > 60.0f ? dist * 1.05f : dist, v));
        r.DrawFloor(body.bounds().min, body.bounds().max);
        r.DrawMesh(body, Mat4(1.0f), looks, vinyl, Color::White());
        for (const Extra& e : extras)
            r.DrawMesh(*e.mesh, Mat4(1.0f), e.looks, e.vinyl ? vinyl : nullptr, Color::White());
        if (wheels) DrawWheels(r, anchors, *wheels);
        shots.push_back(r.Resolve(kSuper));
    }
    return Tile(shots, kW, kH, 2);
}

// RegisterCarGenerators must have run first, as all four meshes come from generators found by
// name.
Wheels StockWheels(const std::string& design, const std::string& size) {
    Wheels w;
    w.rim = MeshGenerators::Generate("rim", {{"design", design}});
    w.tyre = MeshGenerators::Generate("tyre", {{"size", size}});
    w.disc = MeshGenerators::Generate("brakeDisc", nlohmann::json::object());
    w.caliper = MeshGenerators::Generate("caliper", nlohmann::json::object());
    w.rimScale = RimScaleForTyreSize(size);
    return w;
}

// Draws one square tile per entry of rims. The tyres and scales are matched to it by index and may
// be shorter: a missing tyre is left out, and a missing scale counts as 1. The size of the
// finished image comes back through outW and outH.
std::vector<uint8_t> WheelGrid(const std::vector<std::shared_ptr<Mesh>>& rims,
                               const std::vector<std::shared_ptr<Mesh>>& tyres,
                               const std::vector<float>& scales, int columns, int& outW, int& outH) {
    const int w = kW > 640 ? 560 : 320, h = w;
    std::vector<std::vector<uint8_t>> shots;
    for (size_t k = 0; k < rims.size(); ++k) {
        SoftRaster r(w * kSuper, h * kSuper);
        r.Clear(Color(0.82f, 0.84f, 0.87f), Color(0.68f, 0.7f, 0.73f));
        // Seen from the outboard side (-X) and a little from the front.
        r.SetCamera(Orbit(Vec3(0.0f), 1.9f, {-62.0f, 12.0f}));
        const Mat4 m(1.0f);
        if (k < tyres.size() && tyres[k]) r.DrawMesh(*tyres[k], m, kTyreLooks);
        const float s = k < scales.size() ? scales[k] : 1.0f;
        if (rims[k]) r.DrawMesh(*rims[k], glm::scale(m, Vec3(1.0f, s, s)), kRimLooks);
        shots.push_back(r.Resolve(kSuper));
    }
    outW = w * columns;
    // Rounds the rows up: 7 tiles in 4 columns give (7 + 3) / 4 = 2 rows.
    outH = h * ((static_cast<int>(shots.size()) + columns - 1) / columns);
    return Tile(shots, w, h, columns);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = "/tmp/carpreview";
    std::string preset = "all", vinylPath, rimDesign = "fiveStar", tyreSize = "040";
    std::vector<View> customViews;
    bool rimOnly = false;
    // Bodies are drawn unless --no-bodies is given. The other sheets come on top of them, and each
    // has its own section below, so options can be combined.
    bool rims = false, tyres = false, parts = false, bare = false, vinylSheet = false, bodies = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the following argument as the option's value and moves i past it; at the end of
        // the list it gives an empty string.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--out")
            out = next();
        else if (a == "--preset")
            preset = next();
        else if (a == "--vinyl")
            vinylPath = next();
        else if (a == "--rim") {
            // Sets the rim for the cars and the tyre sheet, and narrows the --rims sheet to this
            // design without turning that sheet on.
            rimDesign = next();
            rimOnly = true;
        } else if (a == "--size")
            tyreSize = next();
        else if (a == "--bare")
            bare = true;
        else if (a == "--rims")
            rims = true;
        else if (a == "--tyres")
            tyres = true;
        else if (a == "--parts")
            parts = true;
        else if (a == "--vinyls")
            vinylSheet = true;
        else if (a == "--no-bodies")
            bodies = false;
        else if (a == "--large") {
            kW = 1100;
            kH = 690;
        } else if (a == "--zoom") {
            // --zoom FACTOR,X,Y,Z: closer, looking at a point
            const std::string v = next();
            // Fields are filled from the left, so "2" alone sets the zoom and leaves gLook at the
            // origin.
            std::sscanf(v.c_str(), "%f,%f,%f,%f", &gZoom, &gLook.x, &gLook.y, &gLook.z);
        } else if (a == "--view") {
            const std::string v = next();
            // The option can be repeated and the views add up; a single one is enough to replace
            // all four defaults.
            customViews.push_back(
                {std::stof(v.substr(0, v.find(','))), std::stof(v.substr(v.find(',') + 1))});
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        }
    }
    // The generators and the asset root have to be in place before the first Generate and Load
    // calls below.
    RegisterCarGenerators();
    Resources::SetRoot(DG_ASSETS_DIR);
    std::filesystem::create_directories(out);

    std::shared_ptr<Texture> vinyl;
    if (!vinylPath.empty()) {
        vinyl = Resources::Load<Texture>("Vinyls/" + vinylPath);
        if (!vinyl) {
            std::fprintf(stderr, "no vinyl %s\n", vinylPath.c_str());
            return 1;
        }
    }
    // The front corner on the -X side, that side square on, the opposite rear corner, and nearly
    // from above.
    std::vector<View> views = {{-38.0f, 14.0f}, {-90.0f, 4.0f}, {142.0f, 16.0f}, {-90.0f, 78.0f}};
    if (!customViews.empty()) views = customViews;
    // Two views to a row, rounded up, so 3 views need 2 rows.
    const int viewRows = static_cast<int>((views.size() + 1) / 2);
    // Built once, as the body and part sections draw the same wheels.
    const Wheels wheels = StockWheels(rimDesign, tyreSize);

    if (bodies) {
        std::vector<std::string> names =
            preset == "all" ? CarBodyParams::PresetNames() : std::vector<std::string>{preset};
        for (const std::string& name : names) {
            const CarBodyParams params = CarBodyParams::Preset(name);
            const CarBodyMesh body = BuildCarBody(params);
            std::printf("%-10s %5zu triangles  %5zu vertices\n", name.c_str(), body.mesh->triangleCount(),
                        body.mesh->vertexCount());
            const auto img = CarViews(params, *body.mesh, bare ? nullptr : &wheels, {}, vinyl.get(),
                                      Color(0.72f, 0.07f, 0.05f), views);
            if (!Save(out / ("body_" + name + (vinyl ? "_vinyl" : "") + ".png"), img, kW * 2, kH * viewRows))
                return 1;
        }
    }
    if (parts) {
        // Parts are shown on a single body, so "all" falls back to the sedan here.
        const std::string name = preset == "all" ? "sedan" : preset;
        const CarBodyParams params = CarBodyParams::Preset(name);
        const CarBodyMesh body = BuildCarBody(params);
        // The first look repeats the paint that is passed for the body below, so the parts match
        // the car.
        const std::vector<Look> partLooks = {{Color(0.72f, 0.07f, 0.05f), 0.75f, 0.35f, 0.0f, true},
                                             {Color(0.06f, 0.06f, 0.065f), 0.5f, 0.2f, 0.0f, false}};
        const std::vector<View> partViews = {{-38.0f, 20.0f}, {142.0f, 22.0f}};
        const auto& spoilers = SpoilerShapeNames();
        const auto& hoods = HoodStyleNames();
        // Runs to the end of the longer list and wraps the shorter one, so each shape and style
        // appears at least once, though not in every pairing. With 5 spoilers and 3 hoods, k = 4
        // pairs spoiler 4 with hood 1.
        for (size_t k = 0; k < std::max(spoilers.size(), hoods.size()); ++k) {
            const std::string& spoiler = spoilers[k % spoilers.size()];
            const std::string& hood = hoods[k % hoods.size()];
            nlohmann::json j = {{"preset", name}, {"shape", spoiler}};
            nlohmann::json h = {{"preset", name}, {"style", hood}};
            std::vector<Extra> extras = {{MeshGenerators::Generate("spoiler", j), partLooks, false},
                                         {MeshGenerators::Generate("hood", h), partLooks, true}};
            std::printf("spoiler %-8s %4zu triangles, hood %-8s %4zu triangles\n", spoiler.c_str(),
                        extras[0].mesh->triangleCount(), hood.c_str(), extras[1].mesh->triangleCount());
            const auto img = CarViews(params, *body.mesh, &wheels, extras, vinyl.get(),
                                      Color(0.72f, 0.07f, 0.05f), partViews);
            if (!Save(out / ("parts_" + name + "_" + spoiler + "_" + hood + ".png"), img, kW * 2, kH))
                return 1;
        }
    }
    if (rims) {
        std::vector<std::shared_ptr<Mesh>> rimMeshes, tyreMeshes;
        for (const std::string& d : RimDesignNames()) {
            if (rimOnly && d != rimDesign) continue;
            rimMeshes.push_back(MeshGenerators::Generate("rim", {{"design", d}}));
            // Fixed at one size whatever --size says, so the tiles differ only in their rim.
            tyreMeshes.push_back(MeshGenerators::Generate("tyre", {{"size", "040"}}));
            std::printf("rim %-10s %5zu triangles\n", d.c_str(), rimMeshes.back()->triangleCount());
        }
        int w = 0, h = 0;
        const auto img =
            WheelGrid(rimMeshes, tyreMeshes, {}, std::min<int>(5, static_cast<int>(rimMeshes.size())), w, h);
        if (!Save(out / "rims.png", img, w, h)) return 1;
    }
    if (tyres) {
        std::vector<std::shared_ptr<Mesh>> rimMeshes, tyreMeshes;
        std::vector<float> scales;
        for (const std::string& size : TyreSizeIds()) {
            tyreMeshes.push_back(MeshGenerators::Generate("tyre", {{"size", size}}));
            rimMeshes.push_back(MeshGenerators::Generate("rim", {{"design", rimDesign}}));
            // The three vectors grow together, as WheelGrid pairs them by index; this fits each
            // rim to its own tyre.
            scales.push_back(RimScaleForTyreSize(size));
            std::printf("tyre %s %5zu triangles\n", size.c_str(), tyreMeshes.back()->triangleCount());
        }
        int w = 0, h = 0;
        const auto img = WheelGrid(rimMeshes, tyreMeshes, scales, 4, w, h);
        if (!Save(out / "tyres.png", img, w, h)) return 1;
    }
    if (vinylSheet) {
        for (const std::string& family : VinylFamilyNames()) {
            std::vector<std::vector<uint8_t>> shots;
            for (const auto& tex : Resources::LoadAll<Texture>("Vinyls/" + family)) {
                std::vector<uint8_t> rgba(static_cast<size_t>(512 * 256 * 4));
                for (int y = 0; y < 256; ++y)
                    for (int x = 0; x < 512; ++x) {
                        // Picks the nearest pixel to bring every texture to 512x256. The index
                        // stays inside the texture: x = 511 on one 1024 wide reads column 1022.
                        const Color c = tex->GetPixel(x * tex->width() / 512, y * tex->height() / 256);
                        // Over a checkerboard, so that transparent parts show.
                        const float bg = ((x / 16 + y / 16) % 2) ? 0.35f : 0.55f;
                        const size_t o = static_cast<size_t>((y * 512 + x) * 4);
                        // Mixes colour and background by alpha: red 1 at alpha 0.5 over 0.35 gives
                        // 0.675, stored as 172.
                        rgba[o] = static_cast<uint8_t>((c.r * c.a + bg * (1 - c.a)) * 255.0f);
                        rgba[o + 1] = static_cast<uint8_t>((c.g * c.a + bg * (1 - c.a)) * 255.0f);
                        rgba[o + 2] = static_cast<uint8_t>((c.b * c.a + bg * (1 - c.a)) * 255.0f);
                        // Opaque, since the alpha has already been used in the mix.
                        rgba[o + 3] = 255;
                    }
                shots.push_back(std::move(rgba));
            }
            const int count = static_cast<int>(shots.size());
            const auto img = Tile(shots, 512, 256, 3);
            // Three columns to match the Tile call, with the rows rounded up: 7 vinyls give (7 +
            // 2) / 3 = 3.
            if (!Save(out / ("vinyls_" + family + ".png"), img, 512 * 3, 256 * ((count + 2) / 3))) return 1;
        }
    }
    return 0;
}
