/*
 * Holds the numbers that describe a car body: the preset table, the overrides a content file may
 * make and the checks they must pass. Read copies a preset, writes the given fields over it and
 * validates the result; FromJson wraps that for raw JSON and also looks for keys that were not
 * read. The preset rows go through the same Validate when they are first asked for. Fields names
 * the numbers and switches once, for reading and for the check against values that are not finite.
 */
#include "game/car/geometry/CarBodyParams.h"

#include <cmath>
#include <functional>
#include <map>

#include "engine/core/ContentError.h"
#include "engine/resources/GeneratorFields.h"
#include "engine/resources/GeneratorParams.h"

namespace dg {
namespace {

// Every number a car file may override, described once.
const GeneratorFields<CarBodyParams>& Fields() {
    // Built on first use and kept. A float that is not listed here can neither be overridden by a
    // content file nor be caught by the finite check in Validate. The preset name is not in the
    // list because Read has to handle it first.
    static const GeneratorFields<CarBodyParams> fields = [] {
        GeneratorFields<CarBodyParams> f;
        f.Float("length", &CarBodyParams::length);
        f.Float("width", &CarBodyParams::width);
        f.Float("height", &CarBodyParams::height);
        // The distance between the axles. Together with length and frontOverhang it fixes the rear
        // overhang, which has no field of its own.
        f.Float("wheelbase", &CarBodyParams::wheelbase);
        f.Float("track", &CarBodyParams::track);
        f.Float("wheelRadius", &CarBodyParams::wheelRadius);
        f.Float("tyreWidth", &CarBodyParams::tyreWidth);
        f.Float("groundClearance", &CarBodyParams::groundClearance);
        f.Float("frontOverhang", &CarBodyParams::frontOverhang);
        f.Float("noseHeight", &CarBodyParams::noseHeight);
        f.Float("bonnetLength", &CarBodyParams::bonnetLength);
        f.Float("bonnetHeight", &CarBodyParams::bonnetHeight);
        f.Float("bonnetCurve", &CarBodyParams::bonnetCurve);
        f.Float("windscreenRun", &CarBodyParams::windscreenRun);
        f.Float("roofDrop", &CarBodyParams::roofDrop);
        f.Float("rearWindowRun", &CarBodyParams::rearWindowRun);
        f.Float("rearWindowCurve", &CarBodyParams::rearWindowCurve);
        f.Float("bootLength", &CarBodyParams::bootLength);
        f.Float("bootHeight", &CarBodyParams::bootHeight);
        f.Float("tailHeight", &CarBodyParams::tailHeight);
        f.Float("bootCurve", &CarBodyParams::bootCurve);
        f.Float("roofTaper", &CarBodyParams::roofTaper);
        f.Float("glassLedge", &CarBodyParams::glassLedge);
        f.Float("flankBulge", &CarBodyParams::flankBulge);
        f.Float("shoulderRadius", &CarBodyParams::shoulderRadius);
        f.Float("sillRadius", &CarBodyParams::sillRadius);
        f.Float("roofRadius", &CarBodyParams::roofRadius);
        f.Float("bonnetCrown", &CarBodyParams::bonnetCrown);
        f.Float("roofCrown", &CarBodyParams::roofCrown);
        f.Float("planTaper", &CarBodyParams::planTaper);
        // This and tailRound are the depths of the rounding seen from above, over which
        // BodyEndFace measures the arc that lamps are placed by.
        f.Float("noseRound", &CarBodyParams::noseRound);
        f.Float("tailRound", &CarBodyParams::tailRound);
        f.Float("noseRoundover", &CarBodyParams::noseRoundover);
        f.Float("tailRoundover", &CarBodyParams::tailRoundover);
        f.Float("chinRoundover", &CarBodyParams::chinRoundover);
        f.Float("overhangLift", &CarBodyParams::overhangLift);
        // Clearance between tyre and arch: Validate adds it to wheelRadius to get the arch's
        // radius.
        f.Float("archGap", &CarBodyParams::archGap);
        f.Float("archFlare", &CarBodyParams::archFlare);
        f.Float("fenderRise", &CarBodyParams::fenderRise);
        f.Float("bonnetBulge", &CarBodyParams::bonnetBulge);
        f.Float("bonnetBulgeWidth", &CarBodyParams::bonnetBulgeWidth);
        // The side glass limits are fractions of the cabin's length, not metres.
        f.Float("sideGlassStart", &CarBodyParams::sideGlassStart);
        f.Float("sideGlassEnd", &CarBodyParams::sideGlassEnd);
        f.Float("bPillar", &CarBodyParams::bPillar);
        f.Float("pillarWidth", &CarBodyParams::pillarWidth);
        f.Float("cowlWidth", &CarBodyParams::cowlWidth);
        f.Float("hoodGap", &CarBodyParams::hoodGap);
        // Lamp edges are fractions of the arc from the centre line to the end of the rounding.
        // With an arc of 1 m, 0.62 and 0.90 give a lamp from 0.62 to 0.90 m.
        f.Float("headLightInner", &CarBodyParams::headLightInner);
        f.Float("headLightOuter", &CarBodyParams::headLightOuter);
        f.Float("headLightHeight", &CarBodyParams::headLightHeight);
        // The slant is a fraction of the lamp's own height: 0.55 on a lamp 7 cm tall lowers its
        // inner end by nearly 4 cm.
        f.Float("headLightSlant", &CarBodyParams::headLightSlant);
        f.Float("tailLightInner", &CarBodyParams::tailLightInner);
        f.Float("tailLightOuter", &CarBodyParams::tailLightOuter);
        // More than 0.18 m here changes the layout: LayOutLamps then makes the reverse light the
        // foot of the lamp instead of putting it beside or under it.
        f.Float("tailLightHeight", &CarBodyParams::tailLightHeight);
        // A factor on the space between the centre line and 3 cm short of the head lamp, not a
        // width in metres. 1.0 fills that space and 1.2 goes past it.
        f.Float("grilleWidth", &CarBodyParams::grilleWidth);
        f.Float("grilleHeight", &CarBodyParams::grilleHeight);
        f.Float("bedDepth", &CarBodyParams::bedDepth);
        f.Float("cockpitLength", &CarBodyParams::cockpitLength);
        f.Bool("twoDoor", &CarBodyParams::twoDoor);
        f.Bool("openBed", &CarBodyParams::openBed);
        f.Bool("openTop", &CarBodyParams::openTop);
        f.Bool("dualExhaust", &CarBodyParams::dualExhaust);
        f.Bool("roofRails", &CarBodyParams::roofRails);
        f.Bool("sideIntakes", &CarBodyParams::sideIntakes);
        f.Bool("spoilerOnRoof", &CarBodyParams::spoilerOnRoof);
        f.Bool("archTrim", &CarBodyParams::archTrim);
        return f;
    }();
    return fields;
}

// The presets, one row each: a row names only the fields where it differs from the sedan (the defaults in
// the header). In the order the preview and the tests walk them.
// clang-format off
const CarBodyParams kPresetRows[] = {
    {.preset = "sedan"},
    {.preset = "hatchback", .length = 4.08f, .width = 1.76f, .height = 1.47f, .wheelbase = 2.58f,
     .track = 1.53f, .groundClearance = 0.14f, .frontOverhang = 0.83f, .noseHeight = 0.70f,
     .bonnetLength = 1.02f, .bonnetHeight = 0.97f, .windscreenRun = 0.80f, .roofDrop = 0.04f,
     .rearWindowRun = 0.26f, .rearWindowCurve = 0.10f, .bootLength = 0.20f, .bootHeight = 1.01f,
     .tailHeight = 0.99f, .noseRound = 0.36f, .tailRound = 0.20f, .tailRoundover = 0.07f,
     .sideGlassEnd = 0.86f, .bPillar = 0.52f, .spoilerOnRoof = true},
    {.preset = "coupe", .length = 4.55f, .width = 1.84f, .height = 1.34f, .wheelbase = 2.70f, .track = 1.58f,
     .groundClearance = 0.13f, .frontOverhang = 0.93f, .noseHeight = 0.64f, .bonnetLength = 1.45f,
     .bonnetHeight = 0.92f, .windscreenRun = 0.90f, .rearWindowRun = 0.95f, .rearWindowCurve = 0.40f,
     .bootLength = 0.72f, .bootHeight = 0.97f, .tailHeight = 0.96f, .roofTaper = 0.80f, .archFlare = 0.02f,
     .sideGlassEnd = 0.74f, .bPillar = 0.64f, .twoDoor = true, .dualExhaust = true},
    {.preset = "muscle", .length = 4.80f, .width = 1.92f, .height = 1.36f, .wheelbase = 2.80f, .track = 1.62f,
     .tyreWidth = 0.245f, .groundClearance = 0.14f, .frontOverhang = 0.98f, .noseHeight = 0.80f,
     .bonnetLength = 1.78f, .bonnetHeight = 0.99f, .bonnetCurve = 1.4f, .windscreenRun = 0.72f,
     .roofDrop = 0.03f, .rearWindowRun = 0.88f, .rearWindowCurve = 0.30f, .bootLength = 0.70f,
     .bootHeight = 1.00f, .tailHeight = 0.99f, .bootCurve = 1.5f, .roofTaper = 0.82f, .flankBulge = 0.025f,
     .shoulderRadius = 0.06f, .planTaper = 0.03f, .noseRound = 0.24f, .tailRound = 0.22f,
     .noseRoundover = 0.07f, .tailRoundover = 0.06f, .archFlare = 0.05f, .bonnetBulge = 0.05f,
     .bonnetBulgeWidth = 0.55f, .sideGlassEnd = 0.72f, .bPillar = 0.70f, .headLightInner = 0.62f,
     .headLightOuter = 0.90f, .headLightSlant = 0.0f, .grilleWidth = 1.0f, .grilleHeight = 0.16f,
     .twoDoor = true, .dualExhaust = true},
    {.preset = "suv", .length = 4.70f, .width = 1.90f, .height = 1.72f, .wheelbase = 2.80f, .track = 1.63f,
     .wheelRadius = 0.36f, .tyreWidth = 0.245f, .groundClearance = 0.22f, .frontOverhang = 0.95f,
     .noseHeight = 0.98f, .bonnetLength = 1.25f, .bonnetHeight = 1.18f, .bonnetCurve = 2.4f,
     .windscreenRun = 0.70f, .roofDrop = 0.03f, .rearWindowRun = 0.22f, .rearWindowCurve = 0.05f,
     .bootLength = 0.12f, .bootHeight = 1.20f, .tailHeight = 1.18f, .noseRound = 0.30f, .tailRound = 0.22f,
     .noseRoundover = 0.08f, .tailRoundover = 0.07f, .overhangLift = 0.10f, .archFlare = 0.03f,
     .sideGlassEnd = 0.93f, .bPillar = 0.42f, .headLightHeight = 0.12f, .grilleWidth = 1.0f,
     .grilleHeight = 0.2f, .roofRails = true, .archTrim = true, .spoilerOnRoof = true},
    {.preset = "pickup", .length = 5.30f, .width = 1.95f, .height = 1.82f, .wheelbase = 3.30f, .track = 1.66f,
     .wheelRadius = 0.36f, .tyreWidth = 0.255f, .groundClearance = 0.24f, .frontOverhang = 0.95f,
     .noseHeight = 1.00f, .bonnetLength = 1.40f, .bonnetHeight = 1.20f, .bonnetCurve = 1.6f,
     .windscreenRun = 0.62f, .roofDrop = 0.02f, .rearWindowRun = 0.06f, .rearWindowCurve = 0.0f,
     .bootLength = 2.05f, .bootHeight = 1.22f, .tailHeight = 1.22f, .bootCurve = 1.0f, .planTaper = 0.02f,
     .noseRound = 0.26f, .tailRound = 0.10f, .noseRoundover = 0.08f, .tailRoundover = 0.03f,
     .overhangLift = 0.08f, .archFlare = 0.04f, .sideGlassEnd = 0.95f, .bPillar = 0.50f,
     .headLightInner = 0.56f, .headLightHeight = 0.13f, .headLightSlant = 0.0f, .tailLightInner = 0.86f,
     .tailLightOuter = 0.99f, .tailLightHeight = 0.26f, .grilleWidth = 1.0f, .grilleHeight = 0.22f,
     .openBed = true, .bedDepth = 0.45f, .archTrim = true},
    {.preset = "supercar", .length = 4.50f, .width = 1.96f, .height = 1.14f, .wheelbase = 2.65f,
     .track = 1.66f, .tyreWidth = 0.255f, .groundClearance = 0.11f, .frontOverhang = 1.00f,
     .noseHeight = 0.48f, .bonnetLength = 1.22f, .bonnetHeight = 0.80f, .bonnetCurve = 1.5f,
     .windscreenRun = 1.00f, .roofDrop = 0.03f, .rearWindowRun = 1.22f, .rearWindowCurve = 0.30f,
     .bootLength = 0.62f, .bootHeight = 0.88f, .tailHeight = 0.86f, .bootCurve = 1.4f, .roofTaper = 0.72f,
     .glassLedge = 0.12f, .bonnetCrown = 0.02f, .planTaper = 0.06f, .noseRound = 0.50f, .tailRound = 0.30f,
     .noseRoundover = 0.06f, .tailRoundover = 0.06f, .chinRoundover = 0.05f, .overhangLift = 0.04f,
     .archFlare = 0.06f, .fenderRise = 0.04f, .sideGlassStart = 0.16f, .sideGlassEnd = 0.60f, .bPillar = 1.0f,
     .headLightInner = 0.48f, .headLightOuter = 0.93f, .headLightHeight = 0.07f, .headLightSlant = 0.55f,
     .tailLightHeight = 0.07f, .grilleWidth = 1.2f, .grilleHeight = 0.10f, .twoDoor = true,
     .dualExhaust = true, .sideIntakes = true},
    {.preset = "wagon", .length = 4.78f, .height = 1.48f, .wheelbase = 2.80f, .frontOverhang = 0.95f,
     .bonnetLength = 1.30f, .roofDrop = 0.03f, .rearWindowRun = 0.20f, .rearWindowCurve = 0.05f,
     .bootLength = 0.08f, .bootHeight = 1.04f, .tailHeight = 1.02f, .tailRound = 0.24f,
     .tailRoundover = 0.07f, .sideGlassEnd = 0.94f, .bPillar = 0.40f, .roofRails = true,
     .spoilerOnRoof = true},
    {.preset = "van", .length = 4.95f, .width = 1.95f, .height = 1.96f, .wheelbase = 3.00f, .track = 1.68f,
     .wheelRadius = 0.34f, .groundClearance = 0.17f, .frontOverhang = 0.92f, .noseHeight = 0.86f,
     .bonnetLength = 0.78f, .bonnetHeight = 1.08f, .bonnetCurve = 1.6f, .windscreenRun = 0.74f,
     .roofDrop = 0.0f, .rearWindowRun = 0.10f, .rearWindowCurve = 0.0f, .bootLength = 0.05f,
     .bootHeight = 1.16f, .tailHeight = 1.14f, .roofTaper = 0.95f, .glassLedge = 0.025f,
     .shoulderRadius = 0.05f, .roofRadius = 0.12f, .planTaper = 0.03f, .noseRound = 0.36f, .tailRound = 0.16f,
     .tailRoundover = 0.09f, .sideGlassStart = 0.06f, .sideGlassEnd = 0.22f, .bPillar = 1.0f,
     .headLightInner = 0.58f, .headLightHeight = 0.14f, .headLightSlant = 0.1f, .tailLightInner = 0.86f,
     .tailLightOuter = 0.99f, .tailLightHeight = 0.30f, .twoDoor = true, .spoilerOnRoof = true},
    {.preset = "roadster", .length = 4.00f, .width = 1.75f, .height = 1.24f, .wheelbase = 2.36f,
     .track = 1.50f, .groundClearance = 0.13f, .frontOverhang = 0.86f, .noseHeight = 0.60f,
     .bonnetLength = 1.38f, .bonnetHeight = 0.86f, .windscreenRun = 0.40f, .roofDrop = 0.0f,
     .rearWindowRun = 0.03f, .rearWindowCurve = 0.0f, .bootLength = 2.14f, .bootHeight = 0.88f,
     .tailHeight = 0.87f, .bootCurve = 1.8f, .roofTaper = 0.92f, .roofRadius = 0.02f, .roofCrown = 0.03f,
     .noseRound = 0.42f, .tailRound = 0.30f, .archFlare = 0.03f, .sideGlassStart = 0.05f,
     .sideGlassEnd = 0.0f, .bPillar = 1.0f, .headLightSlant = 0.4f, .twoDoor = true, .openTop = true,
     .cockpitLength = 0.92f},
};
// clang-format on

void Require(bool ok, const std::string& what) {
    // The one way a failed rule leaves these checks: as a ContentError, so that CheckPresets can
    // catch it and add the preset's name.
    if (!ok) throw ContentError("car body: " + what);
}

// The table is checked on first use, inside the initialiser of a static. If a row fails, the
// exception leaves the static uninitialised and the next call tries again. Nothing called from
// CheckPresets may come back here, because entering the initialiser again while it runs is
// undefined; Validate keeps to this by using Fields alone.
const std::vector<CarBodyParams>& Presets() {
    static const std::vector<CarBodyParams> rows = CarBodyParams::CheckPresets(kPresetRows);
    return rows;
}

}  // namespace

const std::vector<std::string>& CarBodyParams::PresetNames() {
    // Names are copied in table order, once. The first call also checks the whole table, so it can
    // throw.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const CarBodyParams& p : Presets())
            n.push_back(p.preset);
        return n;
    }();
    return names;
}

// Copies the rows one at a time after checking them, so a bad row throws and no partial list is
// returned. Taking the rows as an argument lets a table other than the built-in one be checked.
std::vector<CarBodyParams> CarBodyParams::CheckPresets(std::span<const CarBodyParams> rows) {
    std::vector<CarBodyParams> checked;
    for (const CarBodyParams& row : rows) {
        // The name is tested first because the messages below identify a row by it.
        Require(!row.preset.empty(), "a preset row has no name");
        for (const CarBodyParams& other : checked)
            Require(other.preset != row.preset, "preset \"" + row.preset + "\" is listed twice");
        try {
            // Rows are checked as they stand, with the defaults filled in for whatever they leave
            // out. A change to a default can therefore make a preset fail that does not mention
            // the field.
            row.Validate();
        } catch (const ContentError& e) {
            throw ContentError("preset \"" + row.preset + "\": " + e.what());
        }
        checked.push_back(row);
    }
    return checked;
}

// Returns a copy, so a caller can change fields without touching the shared table. The match is
// exact, including case, and an unknown name throws instead of falling back to the sedan.
CarBodyParams CarBodyParams::Preset(std::string_view name) {
    for (const CarBodyParams& p : Presets())
        if (name == p.preset) return p;
    throw ContentError("car body: unknown preset \"" + std::string(name) + "\"");
}

// The order matters: the preset fills in each field, the overrides replace some of them, and
// validation sees the combined result. An override can break a rule through a field it does not
// name: making the supercar 4.0 m long fails, as its bonnet, windows and boot add up to 4.06 m.
CarBodyParams CarBodyParams::Read(const GeneratorParams& params) {
    CarBodyParams p = Preset(params.String("preset", "sedan"));
    Fields().Read(params, p);
    p.Validate();
    return p;
}

// Unlike Read, this also checks for leftover keys. That has to come after Read, because until then
// no key has been looked up.
CarBodyParams CarBodyParams::FromJson(const nlohmann::json& json) {
    nlohmann::json params = json;
    // The "generator" key chooses the generator and is not a body field, so nothing here reads it
    // and it would count as left over. The test for an object comes first because erasing a key
    // from any other kind of JSON value throws. Working on a copy leaves the caller's JSON as it
    // was.
    if (params.is_object()) params.erase("generator");
    GeneratorParams reader(params);
    CarBodyParams p = Read(reader);
    reader.CheckAllRead();
    return p;
}

// Throws at the first rule that fails, so one error is reported at a time. Later rules build on
// earlier ones; the arch rules, for instance, use a wheel radius already known to be in range.
void CarBodyParams::Validate() const {
    // Comes first so that the message can name the field. Some fields, such as bonnetCurve, have
    // no range below, and a NaN in one of them would pass everything else here.
    const std::string_view notANumber = Fields().FirstNonFinite(*this);
    Require(notANumber.empty(), std::string(notANumber) + " is not a number");
    Require(length >= 2.0f && length <= 12.0f, "length must be 2 ... 12 m");
    Require(width >= 1.0f && width <= 3.0f, "width must be 1 ... 3 m");
    Require(height >= 0.8f && height <= 3.5f, "height must be 0.8 ... 3.5 m");
    Require(wheelRadius >= 0.15f && wheelRadius <= 0.7f, "wheelRadius must be 0.15 ... 0.7 m");
    Require(tyreWidth >= 0.1f && tyreWidth <= 0.5f, "tyreWidth must be 0.1 ... 0.5 m");
    // track - tyreWidth is the gap between the inner sides of the tyres, which must exceed 0.4 m.
    // track + tyreWidth is the width over their outer sides, which may exceed the body by 3 cm a
    // side. For the muscle car that is 1.62 + 0.245 = 1.865 m against a limit of 1.98.
    Require(track > tyreWidth + 0.4f && track + tyreWidth <= width + 0.06f,
            "the tyres must fit under the body (track + tyreWidth <= width)");
    Require(groundClearance >= 0.04f && groundClearance < wheelRadius + 0.2f,
            "groundClearance is out of range");
    const float archRadius = wheelRadius + archGap;
    // What is left behind the rear axle. For the hatchback: 4.08 - 2.58 - 0.83 = 0.67 m.
    const float rearOverhang = length - wheelbase - frontOverhang;
    Require(archGap >= 0.02f && archGap <= 0.2f, "archGap must be 0.02 ... 0.2 m");
    // Leaves at least 0.6 m of sill between the two arches. An arch radius of 0.41 m needs a
    // wheelbase of 1.42 m or more.
    Require(wheelbase >= 2.0f * archRadius + 0.6f, "the wheelbase is too short for the wheel arches");
    // Leaves 12 cm of body beyond each arch, which gives the nose and tail some room for their
    // rounding and lamps.
    Require(
        frontOverhang >= archRadius + 0.12f && rearOverhang >= archRadius + 0.12f,
        "the overhangs must hold the wheel arches (frontOverhang and length - wheelbase - frontOverhang)");
    // Both ends need more than 20 cm of height above the underside. The supercar's nose at 0.48 m
    // clears its limit of 0.11 + 0.2 = 0.31 m.
    Require(noseHeight > groundClearance + 0.2f && noseHeight < height, "noseHeight is out of range");
    Require(tailHeight > groundClearance + 0.2f && tailHeight < height, "tailHeight is out of range");
    // The bonnet has to end more than 5 cm below the top of the car so that some windscreen is
    // left: at a height of 1.14 m it must stay under 1.09 m.
    Require(bonnetHeight > groundClearance + 0.3f && bonnetHeight < height - 0.05f,
            "bonnetHeight is out of range");
    Require(bootHeight > groundClearance + 0.3f && bootHeight < height - 0.05f, "bootHeight is out of range");
    // A boot of zero length is allowed, but the bonnet needs more than 0.3 m.
    Require(bonnetLength > 0.3f && bootLength >= 0.0f, "bonnetLength and bootLength must be positive");
    Require(windscreenRun > 0.05f && rearWindowRun > 0.0f,
            "windscreenRun and rearWindowRun must be positive");
    // These four runs share the length with the roof, which gets the rest. The supercar uses 1.22
    // + 1.00 + 1.22 + 0.62 = 4.06 m of 4.50 and keeps 0.44 m. The roadster's runs come to 3.95 m
    // of 4.00, the whole allowance, so lengthening one of them means shortening another or the car
    // growing with it.
    Require(bonnetLength + windscreenRun + rearWindowRun + bootLength <= length - 0.05f,
            "bonnet, windscreen, rear window and boot are longer than the car");
    Require(roofTaper > 0.3f && roofTaper <= 1.0f, "roofTaper must be 0.3 ... 1");
    // The order of the two is not checked. The roadster has its start at 0.05 and its end at 0,
    // and for an open top ShellZone decides the side glass before it looks at either.
    Require(sideGlassStart >= 0.0f && sideGlassEnd <= 1.0f, "side glass must lie within the cabin (0 ... 1)");
    // ShellZone colours a cavity by openTop alone, so with both set a bed would be finished as a
    // cockpit.
    Require(!(openBed && openTop), "a body cannot have both an open bed and an open top");
    // Tested on bodies without a bed too, so the default has to be in range as well; the same goes
    // for cockpitLength on closed cars.
    Require(bedDepth >= 0.05f && bedDepth <= 1.0f, "bedDepth must be 0.05 ... 1 m");
    Require(cockpitLength >= 0.3f && cockpitLength <= 3.0f, "cockpitLength must be 0.3 ... 3 m");
}

}  // namespace dg
