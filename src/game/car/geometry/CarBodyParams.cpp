#include "game/car/geometry/CarBodyParams.h"

#include <cmath>
#include <functional>
#include <map>

#include "engine/core/ContentError.h"
#include "engine/resources/GeneratorParams.h"

namespace dg {
namespace {

struct FloatField {
    const char* name;
    float CarBodyParams::*member;
};
struct BoolField {
    const char* name;
    bool CarBodyParams::*member;
};

#define DG_FLOAT(n)           \
    FloatField {              \
#n, &CarBodyParams::n \
    }
#define DG_BOOL(n)            \
    BoolField {               \
#n, &CarBodyParams::n \
    }
const FloatField kFloats[] = {
    DG_FLOAT(length),
    DG_FLOAT(width),
    DG_FLOAT(height),
    DG_FLOAT(wheelbase),
    DG_FLOAT(track),
    DG_FLOAT(wheelRadius),
    DG_FLOAT(tyreWidth),
    DG_FLOAT(groundClearance),
    DG_FLOAT(frontOverhang),
    DG_FLOAT(noseHeight),
    DG_FLOAT(bonnetLength),
    DG_FLOAT(bonnetHeight),
    DG_FLOAT(bonnetCurve),
    DG_FLOAT(windscreenRun),
    DG_FLOAT(roofDrop),
    DG_FLOAT(rearWindowRun),
    DG_FLOAT(rearWindowCurve),
    DG_FLOAT(bootLength),
    DG_FLOAT(bootHeight),
    DG_FLOAT(tailHeight),
    DG_FLOAT(bootCurve),
    DG_FLOAT(roofTaper),
    DG_FLOAT(glassLedge),
    DG_FLOAT(flankBulge),
    DG_FLOAT(shoulderRadius),
    DG_FLOAT(sillRadius),
    DG_FLOAT(roofRadius),
    DG_FLOAT(bonnetCrown),
    DG_FLOAT(roofCrown),
    DG_FLOAT(planTaper),
    DG_FLOAT(noseRound),
    DG_FLOAT(tailRound),
    DG_FLOAT(noseRoundover),
    DG_FLOAT(tailRoundover),
    DG_FLOAT(chinRoundover),
    DG_FLOAT(overhangLift),
    DG_FLOAT(archGap),
    DG_FLOAT(archFlare),
    DG_FLOAT(fenderRise),
    DG_FLOAT(bonnetBulge),
    DG_FLOAT(bonnetBulgeWidth),
    DG_FLOAT(sideGlassStart),
    DG_FLOAT(sideGlassEnd),
    DG_FLOAT(bPillar),
    DG_FLOAT(pillarWidth),
    DG_FLOAT(cowlWidth),
    DG_FLOAT(hoodGap),
    DG_FLOAT(headLightInner),
    DG_FLOAT(headLightOuter),
    DG_FLOAT(headLightHeight),
    DG_FLOAT(headLightSlant),
    DG_FLOAT(tailLightInner),
    DG_FLOAT(tailLightOuter),
    DG_FLOAT(tailLightHeight),
    DG_FLOAT(grilleWidth),
    DG_FLOAT(grilleHeight),
    DG_FLOAT(bedDepth),
    DG_FLOAT(cockpitLength),
};
const BoolField kBools[] = {
    DG_BOOL(twoDoor),   DG_BOOL(openBed),     DG_BOOL(openTop),       DG_BOOL(dualExhaust),
    DG_BOOL(roofRails), DG_BOOL(sideIntakes), DG_BOOL(spoilerOnRoof), DG_BOOL(archTrim),
};
#undef DG_FLOAT
#undef DG_BOOL

CarBodyParams Sedan() {
    return CarBodyParams{};
}

CarBodyParams Hatchback() {
    CarBodyParams p;
    p.preset = "hatchback";
    p.length = 4.08f;
    p.width = 1.76f;
    p.height = 1.47f;
    p.wheelbase = 2.58f;
    p.track = 1.53f;
    p.groundClearance = 0.14f;
    p.frontOverhang = 0.83f;
    p.noseHeight = 0.70f;
    p.bonnetLength = 1.02f;
    p.bonnetHeight = 0.97f;
    p.windscreenRun = 0.80f;
    p.roofDrop = 0.04f;
    p.rearWindowRun = 0.26f;
    p.rearWindowCurve = 0.10f;
    p.bootLength = 0.20f;
    p.bootHeight = 1.01f;
    p.tailHeight = 0.99f;
    p.tailRound = 0.20f;
    p.tailRoundover = 0.07f;
    p.noseRound = 0.36f;
    p.sideGlassEnd = 0.86f;
    p.bPillar = 0.52f;
    p.spoilerOnRoof = true;
    return p;
}

CarBodyParams Coupe() {
    CarBodyParams p;
    p.preset = "coupe";
    p.length = 4.55f;
    p.width = 1.84f;
    p.height = 1.34f;
    p.wheelbase = 2.70f;
    p.track = 1.58f;
    p.groundClearance = 0.13f;
    p.frontOverhang = 0.93f;
    p.noseHeight = 0.64f;
    p.bonnetLength = 1.45f;
    p.bonnetHeight = 0.92f;
    p.windscreenRun = 0.90f;
    p.rearWindowRun = 0.95f;
    p.rearWindowCurve = 0.40f;
    p.bootLength = 0.72f;
    p.bootHeight = 0.97f;
    p.tailHeight = 0.96f;
    p.roofTaper = 0.80f;
    p.twoDoor = true;
    p.bPillar = 0.64f;
    p.sideGlassEnd = 0.74f;
    p.archFlare = 0.02f;
    p.dualExhaust = true;
    return p;
}

CarBodyParams Muscle() {
    CarBodyParams p;
    p.preset = "muscle";
    p.length = 4.80f;
    p.width = 1.92f;
    p.height = 1.36f;
    p.wheelbase = 2.80f;
    p.track = 1.62f;
    p.tyreWidth = 0.245f;
    p.groundClearance = 0.14f;
    p.frontOverhang = 0.98f;
    p.noseHeight = 0.80f;
    p.bonnetLength = 1.78f;
    p.bonnetHeight = 0.99f;
    p.bonnetCurve = 1.4f;
    p.windscreenRun = 0.72f;
    p.roofDrop = 0.03f;
    p.rearWindowRun = 0.88f;
    p.rearWindowCurve = 0.30f;
    p.bootLength = 0.70f;
    p.bootHeight = 1.00f;
    p.tailHeight = 0.99f;
    p.bootCurve = 1.5f;
    p.noseRound = 0.24f;
    p.tailRound = 0.22f;
    p.noseRoundover = 0.07f;
    p.tailRoundover = 0.06f;
    p.shoulderRadius = 0.06f;
    p.flankBulge = 0.025f;
    p.planTaper = 0.03f;
    p.archFlare = 0.05f;
    p.bonnetBulge = 0.05f;
    p.bonnetBulgeWidth = 0.55f;
    p.roofTaper = 0.82f;
    p.twoDoor = true;
    p.bPillar = 0.70f;
    p.sideGlassEnd = 0.72f;
    p.headLightInner = 0.62f;
    p.headLightOuter = 0.90f;
    p.headLightSlant = 0.0f;
    p.grilleWidth = 1.0f;
    p.grilleHeight = 0.16f;
    p.dualExhaust = true;
    return p;
}

CarBodyParams Suv() {
    CarBodyParams p;
    p.preset = "suv";
    p.length = 4.70f;
    p.width = 1.90f;
    p.height = 1.72f;
    p.wheelbase = 2.80f;
    p.track = 1.63f;
    p.wheelRadius = 0.36f;
    p.tyreWidth = 0.245f;
    p.groundClearance = 0.22f;
    p.frontOverhang = 0.95f;
    p.noseHeight = 0.98f;
    p.bonnetLength = 1.25f;
    p.bonnetHeight = 1.18f;
    p.bonnetCurve = 2.4f;
    p.windscreenRun = 0.70f;
    p.roofDrop = 0.03f;
    p.rearWindowRun = 0.22f;
    p.rearWindowCurve = 0.05f;
    p.bootLength = 0.12f;
    p.bootHeight = 1.20f;
    p.tailHeight = 1.18f;
    p.noseRound = 0.30f;
    p.tailRound = 0.22f;
    p.noseRoundover = 0.08f;
    p.tailRoundover = 0.07f;
    p.overhangLift = 0.10f;
    p.archFlare = 0.03f;
    p.archTrim = true;
    p.grilleWidth = 1.0f;
    p.grilleHeight = 0.2f;
    p.sideGlassEnd = 0.93f;
    p.bPillar = 0.42f;
    p.roofRails = true;
    p.spoilerOnRoof = true;
    p.headLightHeight = 0.12f;
    return p;
}

CarBodyParams Pickup() {
    CarBodyParams p;
    p.preset = "pickup";
    p.length = 5.30f;
    p.width = 1.95f;
    p.height = 1.82f;
    p.wheelbase = 3.30f;
    p.track = 1.66f;
    p.wheelRadius = 0.36f;
    p.tyreWidth = 0.255f;
    p.groundClearance = 0.24f;
    p.frontOverhang = 0.95f;
    p.noseHeight = 1.00f;
    p.bonnetLength = 1.40f;
    p.bonnetHeight = 1.20f;
    p.bonnetCurve = 1.6f;
    p.windscreenRun = 0.62f;
    p.roofDrop = 0.02f;
    p.rearWindowRun = 0.06f;
    p.rearWindowCurve = 0.0f;
    p.bootLength = 2.05f;
    p.bootHeight = 1.22f;
    p.tailHeight = 1.22f;
    p.bootCurve = 1.0f;
    p.noseRound = 0.26f;
    p.tailRound = 0.10f;
    p.noseRoundover = 0.08f;
    p.tailRoundover = 0.03f;
    p.overhangLift = 0.08f;
    p.planTaper = 0.02f;
    p.archFlare = 0.04f;
    p.archTrim = true;
    p.sideGlassEnd = 0.95f;
    p.bPillar = 0.50f;
    p.openBed = true;
    p.bedDepth = 0.45f;
    p.headLightInner = 0.56f;
    p.headLightSlant = 0.0f;
    p.headLightHeight = 0.13f;
    p.grilleWidth = 1.0f;
    p.grilleHeight = 0.22f;
    p.tailLightInner = 0.86f;
    p.tailLightOuter = 0.99f;
    p.tailLightHeight = 0.26f;
    return p;
}

CarBodyParams Supercar() {
    CarBodyParams p;
    p.preset = "supercar";
    p.length = 4.50f;
    p.width = 1.96f;
    p.height = 1.14f;
    p.wheelbase = 2.65f;
    p.track = 1.66f;
    p.tyreWidth = 0.255f;
    p.groundClearance = 0.11f;
    p.frontOverhang = 1.00f;
    p.noseHeight = 0.48f;
    p.bonnetLength = 1.22f;
    p.bonnetHeight = 0.80f;
    p.bonnetCurve = 1.5f;
    p.windscreenRun = 1.00f;
    p.roofDrop = 0.03f;
    p.rearWindowRun = 1.22f;
    p.rearWindowCurve = 0.30f;
    p.bootLength = 0.62f;
    p.bootHeight = 0.88f;
    p.tailHeight = 0.86f;
    p.bootCurve = 1.4f;
    p.roofTaper = 0.72f;
    p.glassLedge = 0.12f;
    p.noseRound = 0.50f;
    p.tailRound = 0.30f;
    p.noseRoundover = 0.06f;
    p.tailRoundover = 0.06f;
    p.chinRoundover = 0.05f;
    p.overhangLift = 0.04f;
    p.planTaper = 0.06f;
    p.archFlare = 0.06f;
    p.fenderRise = 0.04f;
    p.bonnetCrown = 0.02f;
    p.twoDoor = true;
    p.sideGlassStart = 0.16f;
    p.bPillar = 1.0f;
    p.sideGlassEnd = 0.60f;
    p.sideIntakes = true;
    p.dualExhaust = true;
    p.headLightInner = 0.48f;
    p.headLightOuter = 0.93f;
    p.headLightHeight = 0.07f;
    p.headLightSlant = 0.55f;
    p.grilleWidth = 1.2f;
    p.grilleHeight = 0.10f;
    p.tailLightHeight = 0.07f;
    return p;
}

CarBodyParams Wagon() {
    CarBodyParams p;
    p.preset = "wagon";
    p.length = 4.78f;
    p.height = 1.48f;
    p.wheelbase = 2.80f;
    p.frontOverhang = 0.95f;
    p.bonnetLength = 1.30f;
    p.roofDrop = 0.03f;
    p.rearWindowRun = 0.20f;
    p.rearWindowCurve = 0.05f;
    p.bootLength = 0.08f;
    p.bootHeight = 1.04f;
    p.tailHeight = 1.02f;
    p.tailRound = 0.24f;
    p.tailRoundover = 0.07f;
    p.sideGlassEnd = 0.94f;
    p.bPillar = 0.40f;
    p.roofRails = true;
    p.spoilerOnRoof = true;
    return p;
}

CarBodyParams Van() {
    CarBodyParams p;
    p.preset = "van";
    p.length = 4.95f;
    p.width = 1.95f;
    p.height = 1.96f;
    p.wheelbase = 3.00f;
    p.track = 1.68f;
    p.wheelRadius = 0.34f;
    p.groundClearance = 0.17f;
    p.frontOverhang = 0.92f;
    p.noseHeight = 0.86f;
    p.bonnetLength = 0.78f;
    p.bonnetHeight = 1.08f;
    p.bonnetCurve = 1.6f;
    p.windscreenRun = 0.74f;
    p.roofDrop = 0.0f;
    p.rearWindowRun = 0.10f;
    p.rearWindowCurve = 0.0f;
    p.bootLength = 0.05f;
    p.bootHeight = 1.16f;
    p.tailHeight = 1.14f;
    p.roofTaper = 0.95f;
    p.roofRadius = 0.12f;
    p.glassLedge = 0.025f;
    p.shoulderRadius = 0.05f;
    p.noseRound = 0.36f;
    p.tailRound = 0.16f;
    p.tailRoundover = 0.09f;
    p.planTaper = 0.03f;
    p.sideGlassStart = 0.06f;
    p.sideGlassEnd = 0.22f;
    p.bPillar = 1.0f;
    p.twoDoor = true;
    p.spoilerOnRoof = true;
    p.headLightInner = 0.58f;
    p.headLightHeight = 0.14f;
    p.headLightSlant = 0.1f;
    p.tailLightInner = 0.86f;
    p.tailLightOuter = 0.99f;
    p.tailLightHeight = 0.30f;
    return p;
}

CarBodyParams Roadster() {
    CarBodyParams p;
    p.preset = "roadster";
    p.length = 4.00f;
    p.width = 1.75f;
    p.height = 1.24f;
    p.wheelbase = 2.36f;
    p.track = 1.50f;
    p.groundClearance = 0.13f;
    p.frontOverhang = 0.86f;
    p.noseHeight = 0.60f;
    p.bonnetLength = 1.38f;
    p.bonnetHeight = 0.86f;
    p.windscreenRun = 0.40f;
    p.roofDrop = 0.0f;
    p.rearWindowRun = 0.03f;
    p.rearWindowCurve = 0.0f;
    p.bootLength = 2.14f;
    p.bootHeight = 0.88f;
    p.tailHeight = 0.87f;
    p.bootCurve = 1.8f;
    p.roofTaper = 0.92f;
    p.roofRadius = 0.02f;
    p.roofCrown = 0.03f;
    p.noseRound = 0.42f;
    p.tailRound = 0.30f;
    p.openTop = true;
    p.cockpitLength = 0.92f;
    p.twoDoor = true;
    p.sideGlassStart = 0.05f;
    p.sideGlassEnd = 0.0f;
    p.bPillar = 1.0f;
    p.archFlare = 0.03f;
    p.headLightSlant = 0.4f;
    return p;
}

struct PresetEntry {
    const char* name;
    CarBodyParams (*make)();
};
const PresetEntry kPresets[] = {
    {"sedan", Sedan}, {"hatchback", Hatchback}, {"coupe", Coupe},       {"muscle", Muscle},
    {"suv", Suv},     {"pickup", Pickup},       {"supercar", Supercar}, {"wagon", Wagon},
    {"van", Van},     {"roadster", Roadster},
};

void Require(bool ok, const std::string& what) {
    if (!ok) throw ContentError("car body: " + what);
}

}  // namespace

const std::vector<std::string>& CarBodyParams::PresetNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& e : kPresets)
            n.emplace_back(e.name);
        return n;
    }();
    return names;
}

CarBodyParams CarBodyParams::Preset(std::string_view name) {
    for (const auto& e : kPresets)
        if (name == e.name) return e.make();
    throw ContentError("car body: unknown preset \"" + std::string(name) + "\"");
}

CarBodyParams CarBodyParams::Read(const GeneratorParams& params) {
    CarBodyParams p = Preset(params.String("preset", "sedan"));
    for (const auto& f : kFloats)
        p.*f.member = params.Float(f.name, p.*f.member);
    for (const auto& f : kBools)
        p.*f.member = params.Bool(f.name, p.*f.member);
    p.Validate();
    return p;
}

CarBodyParams CarBodyParams::FromJson(const nlohmann::json& json) {
    nlohmann::json params = json;
    if (params.is_object()) params.erase("generator");
    GeneratorParams reader(params);
    CarBodyParams p = Read(reader);
    reader.CheckAllRead();
    return p;
}

void CarBodyParams::Validate() const {
    for (const auto& f : kFloats)
        Require(std::isfinite(this->*f.member), std::string(f.name) + " is not a number");
    Require(length >= 2.0f && length <= 12.0f, "length must be 2 ... 12 m");
    Require(width >= 1.0f && width <= 3.0f, "width must be 1 ... 3 m");
    Require(height >= 0.8f && height <= 3.5f, "height must be 0.8 ... 3.5 m");
    Require(wheelRadius >= 0.15f && wheelRadius <= 0.7f, "wheelRadius must be 0.15 ... 0.7 m");
    Require(tyreWidth >= 0.1f && tyreWidth <= 0.5f, "tyreWidth must be 0.1 ... 0.5 m");
    Require(track > tyreWidth + 0.4f && track + tyreWidth <= width + 0.06f,
            "the tyres must fit under the body (track + tyreWidth <= width)");
    Require(groundClearance >= 0.04f && groundClearance < wheelRadius + 0.2f,
            "groundClearance is out of range");
    const float archRadius = wheelRadius + archGap;
    const float rearOverhang = length - wheelbase - frontOverhang;
    Require(archGap >= 0.02f && archGap <= 0.2f, "archGap must be 0.02 ... 0.2 m");
    Require(wheelbase >= 2.0f * archRadius + 0.6f, "the wheelbase is too short for the wheel arches");
    Require(
        frontOverhang >= archRadius + 0.12f && rearOverhang >= archRadius + 0.12f,
        "the overhangs must hold the wheel arches (frontOverhang and length - wheelbase - frontOverhang)");
    Require(noseHeight > groundClearance + 0.2f && noseHeight < height, "noseHeight is out of range");
    Require(tailHeight > groundClearance + 0.2f && tailHeight < height, "tailHeight is out of range");
    Require(bonnetHeight > groundClearance + 0.3f && bonnetHeight < height - 0.05f,
            "bonnetHeight is out of range");
    Require(bootHeight > groundClearance + 0.3f && bootHeight < height - 0.05f, "bootHeight is out of range");
    Require(bonnetLength > 0.3f && bootLength >= 0.0f, "bonnetLength and bootLength must be positive");
    Require(windscreenRun > 0.05f && rearWindowRun > 0.0f,
            "windscreenRun and rearWindowRun must be positive");
    Require(bonnetLength + windscreenRun + rearWindowRun + bootLength <= length - 0.05f,
            "bonnet, windscreen, rear window and boot are longer than the car");
    Require(roofTaper > 0.3f && roofTaper <= 1.0f, "roofTaper must be 0.3 ... 1");
    Require(sideGlassStart >= 0.0f && sideGlassEnd <= 1.0f, "side glass must lie within the cabin (0 ... 1)");
    Require(!(openBed && openTop), "a body cannot have both an open bed and an open top");
    Require(bedDepth >= 0.05f && bedDepth <= 1.0f, "bedDepth must be 0.05 ... 1 m");
    Require(cockpitLength >= 0.3f && cockpitLength <= 3.0f, "cockpitLength must be 0.3 ... 3 m");
}

}  // namespace dg
