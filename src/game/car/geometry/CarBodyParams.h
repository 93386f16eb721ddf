#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dg {

class GeneratorParams;

// The numbers a car body is made from. Metres; +Z forward, +Y up, +X right; the car stands centred on
// x = 0 and on z = 0 (half-way between the axles), the ground at y = 0, wheel centres at
// (+-track/2, wheelRadius, +-wheelbase/2). Heights are measured from the ground. A preset fills every
// field; a car file names a preset and overrides single numbers.
struct CarBodyParams {
    std::string preset = "sedan";

    // Overall size. `width` is the body without its mirrors; `height` is the top of the roof (of the
    // windscreen frame on an open car).
    float length = 4.60f;
    float width = 1.80f;
    float height = 1.44f;
    float wheelbase = 2.70f;
    float track = 1.56f;
    float wheelRadius = 0.33f;
    float tyreWidth = 0.225f;
    float groundClearance = 0.15f;
    float frontOverhang = 0.95f;  // front axle to the nose

    // Side profile, front to back.
    float noseHeight = 0.68f;     // top of the front bumper where the bonnet begins
    float bonnetLength = 1.35f;   // nose to the foot of the windscreen
    float bonnetHeight = 0.96f;   // bonnet at the foot of the windscreen
    float bonnetCurve = 2.4f;     // how sharply the bonnet falls to the nose (1 = straight)
    float windscreenRun = 0.80f;  // rake: ground distance from the foot of the windscreen to the roof
    float roofDrop = 0.05f;       // the roof sinks this much from its front to its back
    float rearWindowRun = 0.62f;  // ground distance from the roof's back edge to the foot of the rear window
    float rearWindowCurve = 0.20f;  // 0 = a flat rear window, 0.5 = a rounded fastback
    float bootLength = 0.98f;  // tail to the foot of the rear window (about 0 when the roof runs to the tail)
    float bootHeight = 1.02f;  // deck at the foot of the rear window
    float tailHeight = 1.00f;  // top of the tail (the boot lid's back edge)
    float bootCurve = 2.0f;

    // Cross-section.
    float roofTaper = 0.84f;    // roof half-width over the half-width at the foot of the side glass
    float glassLedge = 0.07f;   // shoulder to the foot of the side glass
    float flankBulge = 0.035f;  // how far the flank bows out between sill and shoulder
    float shoulderRadius = 0.075f;
    float sillRadius = 0.07f;
    float roofRadius = 0.09f;
    float bonnetCrown = 0.035f;  // bonnet and boot centre above their edges
    float roofCrown = 0.045f;
    float planTaper = 0.05f;  // the ends are this fraction narrower than the middle
    float noseRound = 0.40f;  // plan-view rounding of the front corners
    float tailRound = 0.26f;
    float noseRoundover = 0.08f;  // side-view rounding of the bonnet's leading edge
    float tailRoundover = 0.07f;
    float chinRoundover = 0.07f;  // side-view rounding of the bumpers' lower edges
    float overhangLift = 0.06f;   // the underbody rises this much toward the nose and the tail
    float archGap = 0.065f;       // wheel arch radius over the wheel radius
    float archFlare = 0.0f;       // flank widening over the wheels (included in `width`)
    float fenderRise = 0.0f;      // wings raised over the wheels above the bonnet and deck edges
    float bonnetBulge = 0.0f;     // power dome on the bonnet
    float bonnetBulgeWidth = 0.50f;

    // Glass and pillars, as fractions of the cabin from the foot of the windscreen (0) to the foot of the
    // rear window (1).
    float sideGlassStart = 0.12f;
    float sideGlassEnd = 0.80f;
    float bPillar = 0.47f;  // between front and rear side glass (at or past the end: none)
    float pillarWidth = 0.09f;
    float cowlWidth = 0.07f;  // black strip between the bonnet and the windscreen
    float hoodGap = 0.14f;    // nose to the bonnet panel's front edge

    // Lights (fractions of the half width at the ends, heights on the front and rear faces).
    float headLightInner = 0.50f;
    float headLightOuter = 0.92f;
    float headLightHeight = 0.11f;
    float headLightSlant = 0.25f;  // the outer end sits this fraction of its height higher
    float tailLightInner = 0.52f;
    float tailLightOuter = 0.95f;
    float tailLightHeight = 0.12f;
    float grilleWidth = 0.80f;  // fraction of the head lights' inner gap
    float grilleHeight = 0.15f;

    // Kinds.
    bool twoDoor = false;
    bool openBed = false;  // pickup: an open load bed behind the cab
    bool openTop = false;  // roadster: an open cockpit behind the windscreen
    float bedDepth = 0.42f;
    float cockpitLength = 1.05f;
    bool dualExhaust = false;
    bool roofRails = false;
    bool archTrim = false;       // black cladding round the wheel arches
    bool sideIntakes = false;    // mid-engine intakes ahead of the rear wheels
    bool spoilerOnRoof = false;  // spoiler mounts on the roof's back edge (hatches, wagons)

    // Preset names, in the order the preview and the tests walk them.
    static const std::vector<std::string>& PresetNames();
    // The preset's numbers; throws ContentError for an unknown name.
    static CarBodyParams Preset(std::string_view name);
    // A table of preset rows as loaded: throws ContentError naming the row when a name repeats or a row
    // cannot make a body. The built-in rows pass through it once, when first asked for.
    static std::vector<CarBodyParams> CheckPresets(std::span<const CarBodyParams> rows);
    // A preset ("preset", default "sedan") with any field overridden by name. Reads through `params` so
    // that names nobody reads are reported by the generator.
    static CarBodyParams Read(const GeneratorParams& params);
    // The same from a car-body mesh file's JSON (with or without "generator"); throws ContentError for an
    // unknown name or an impossible body.
    static CarBodyParams FromJson(const nlohmann::json& json);
    // Throws ContentError when the numbers cannot make a body (wheels past the ends, cabin longer than the
    // car, ...).
    void Validate() const;
};

}  // namespace dg
