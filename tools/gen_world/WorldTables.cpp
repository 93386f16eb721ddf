// The open world's tables: regions, connection roads, the street grid, the building library, the
// countryside's terrain, the jumps, the start positions, the event-starter slots and every placement.
#include "WorldTables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace dg::world {
namespace {

// A small seeded generator (the same sequence on every machine).
class Rng {
  public:
    // The seed must not be zero: the shifts and XORs in Next turn a zero state into zero again, so
    // every later draw would be the same.
    explicit Rng(uint32_t seed) : s_(seed) {}
    // One xorshift step on 32-bit unsigned state. The result is also the next state, so each draw
    // depends on all the draws before it.
    uint32_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    // Keeps the low 24 bits, which a float holds exactly, and divides by 2^24. The result is at
    // least 0 and stays below 1; the largest is 0xffffff / 0x1000000.
    float Unit() { return static_cast<float>(Next() & 0xffffffu) / static_cast<float>(0x1000000); }
    float Range(float a, float b) { return a + (b - a) * Unit(); }
    // Both ends are included, so Int(2, 3) takes the remainder by 2 and returns 2 or 3. hi must
    // not be below lo; hi == lo - 1 would divide by zero.
    int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }

  private:
    uint32_t s_;
};

constexpr float kCityY = 0.0f;
constexpr float kPavementTop = 0.15f;

// Each rectangle reads min x, min z, max x, max z. The gap points lie on the rectangle's edge and
// must agree with the roads in Connections: the Offroad gap {-400, -450} is where the road from
// the City at z = -450 crosses x = -400.
void Regions(World& w) {
    // Sides: the wall leaves a gap where a connection road comes in.
    w.regions = {
        {"City",
         "City",
         {-150, -670, 1420, 670},
         "WorldMaterials/Concrete",
         "Road",
         false,
         {{750, -670}, {750, 670}, {-150, -450}}},
        {"Port",
         "Port",
         {150, -1000, 1350, -670},
         "WorldMaterials/PortConcrete",
         "Road",
         false,
         {{750, -670}}},
        {"Airport",
         "Airport",
         {-800, 880, 1700, 1250},
         "WorldMaterials/AirfieldGrass",
         "OffRoad",
         false,
         {{750, 880}, {-600, 880}}},
        {"Offroad",
         "Offroad",
         {-2000, -800, -400, 760},
         "WorldMaterials/Grass",
         "OffRoad",
         true,
         {{-400, -450}, {-600, 760}}},
    };
    // Shares the Port's x range and begins at its z = -1000 edge. The RestartZone in Zones covers
    // the same rectangle with its own literals, so the two have to be changed together.
    w.water = {150, -1300, 1350, -1000};
    // Kept free around the origin: CheckWorld reports starters, buildings and placements here,
    // apart from CashBonusArea.
    w.originClear = {-100, -100, 100, 100};
}

void Connections(World& w) {
    // The result of FindRegion is dereferenced at once, so Regions must have run and the name must
    // be one it has set.
    auto rect = [&](const std::string& n) { return FindRegion(w, n)->ground; };
    // The first point has to lie in the first named region and the second in the other, which
    // CheckWorld tests. The direction matters too: Zones measures its border volumes from the
    // first point towards the second.
    w.connections = {
        {"PortCityConnection",
         "City",
         "Port",
         {750, -605},
         {750, -730},
         10,
         rect("City"),
         rect("Port"),
         false},
        {"CityAirportConnection",
         "City",
         "Airport",
         {750, 605},
         {750, 905},
         10,
         rect("City"),
         rect("Airport"),
         false},
        {"CityOffroadConnection",
         "City",
         "Offroad",
         {-140, -450},
         {-430, -450},
         10,
         rect("City"),
         rect("Offroad"),
         true},
        {"AirportOffroadConnection",
         "Airport",
         "Offroad",
         {-600, 900},
         {-600, 735},
         10,
         rect("Airport"),
         rect("Offroad"),
         false},
    };
}

// Height is read from this shape by Jumps, Starts, Starters, Pickups and Zones, so it has to be
// filled in before any of them runs.
void Terrain(World& w) {
    TerrainShape& t = w.terrain;
    // Origin and size repeat the Offroad rectangle: -2000 + 1600 = -400 and -800 + 1560 = 760. A
    // change to that region's ground needs the same change here.
    t.origin = {-2000, -800};
    t.size = {1600, 1560};
    t.cellSize = 6;
    t.seed = 4242;
    t.hillHeight = 34;
    t.hillScale = 360;
    t.flatBorder = 140;
    // Both flats are centred on the Offroad region's gaps, where the connection roads come in.
    t.flats = {{{-400, -450}, 70}, {{-600, 760}, 70}};
    // The small jump's mesa (over 100 m) and the big one's (over 200 m); both take off towards +x, and
    // both are climbed from the west along a long gentle slope.
    t.mesas = {
        {{-1000, -450}, {120, 30}, 0, 35, 150, 260},
        {{-1300, 250}, {200, 40}, 0, 80, 260, 450},
    };
    // The first two tracks start at the region's gaps and end at the jumps' take-off points,
    // {-880, -450} and {-1100, 250}. The other three begin at a point of an earlier track, so
    // moving a shared point means moving it in each track that has it.
    t.tracks = {
        {{{-400, -450}, {-700, -260}, {-1200, -250}, {-1420, -450}, {-1120, -450}, {-880, -450}}, 9},
        {{{-600, 760}, {-600, 520}, {-1000, 460}, {-1650, 420}, {-1950, 250}, {-1500, 250}, {-1100, 250}}, 9},
        {{{-600, 520}, {-700, -260}}, 8},
        {{{-1420, -450}, {-1990, -600}}, 8},
        {{{-1000, 460}, {-800, -100}, {-700, -260}}, 8},
    };
    t.sand = {{{-800, -100}, 90}, {{-1600, -650}, 100}, {{-520, 300}, 60}};
}

// Each jump stands on the +x edge of its mesa: -1000 + 120 = -880 and -1300 + 200 = -1100. The
// ground height is sampled there and the ramp's own rise added, so moving a mesa means changing
// the sample point and the jump's position as well.
void Jumps(World& w) {
    const float small = w.terrain.Height(-880, -450);
    const float big = w.terrain.Height(-1100, 250);
    w.jumps = {
        {"SmallJump", {-880, small + 3.0f, -450}, 90, 14, 10, 3.0f, 100, 110},
        {"BigJump", {-1100, big + 3.5f, 250}, 90, 14, 12, 3.5f, 200, 145},
    };
}

void Grid(World& w) {
    // Blocks are pairs of column and row; block (i, j) lies between street lines i and i + 1 in x,
    // and j and j + 1 in z.
    StreetGrid& g = w.grid;
    g.plazaBlocks = {{1, 3}, {1, 4}, {2, 3}, {2, 4}};
    g.parkBlocks = {{5, 5}, {6, 1}};
    w.plaza = {g.StreetX(1) + 5, g.StreetZ(3) + 5, g.StreetX(3) - 5, g.StreetZ(5) - 5};
}

// The running number n gives a type its name, style and shop, so adding or removing a width or
// floor count renumbers the types after it and changes the city that CityBuildings draws from
// them.
void BuildingLibrary(World& w) {
    const float widths[] = {16, 22, 28, 36, 44};
    const int floors[] = {3, 5, 8, 12, 17, 24};
    int n = 0;
    for (float wd : widths)
        for (float dp : widths) {
            // Drops long, thin footprints: 16 x 28 stays at 12 m apart and 16 x 36 goes at 20 m. A
            // difference of exactly 16, as in 28 x 44, is kept.
            if (std::fabs(wd - dp) > 16) continue;
            for (int f : floors) {
                if ((n * 7 + f) % 3 == 1 && f > 8) continue;  // thin the tall ones out
                BuildingType t;
                // Pick takes only types whose name starts with B. The special types added below
                // must start with another letter, or they would turn up on ordinary city lots.
                t.name = "B" + std::to_string(n);
                t.style = n % 10;
                // -1 means no shop. Up to 8 floors, n % 4 - 1 cycles through -1, 0, 1 and 2; above
                // that only every fifth number gets a shop, and it is shop 0.
                t.shop = f <= 8 ? n % 4 - 1 : (n % 5 == 0 ? 0 : -1);
                const float shopFloor = t.shop >= 0 ? 4.5f : 0.0f;
                // The shop floor comes on top of the counted floors. B0 has 3 floors and no shop,
                // so it is 10.5 m high; B1 has 5 floors and shop 0, so 4.5 + 17.5 = 22 m.
                t.size = {wd, shopFloor + 3.5f * static_cast<float>(f), dp};
                // Scaled from the shorter side so that the box stays within the roof in both
                // directions; a 16 x 16 building gets 5.6 x 4 x 4.8.
                if (f >= 8) t.roofBox = {std::min(wd, dp) * 0.35f, 4.0f, std::min(wd, dp) * 0.3f};
                w.buildingTypes.push_back(t);
                ++n;
            }
        }
    // Sheds, hangars and the terminal.
    w.buildingTypes.push_back({"Warehouse", {60, 14, 36}, 10, -1, {0, 0, 0}});
    w.buildingTypes.push_back({"Hangar", {64, 22, 50}, 11, -1, {0, 0, 0}});
    w.buildingTypes.push_back({"Terminal", {380, 24, 36}, 3, 1, {40, 6, 12}});
    w.buildingTypes.push_back({"CarShop", {36, 12.5f, 28}, 6, 0, {0, 0, 0}});
    w.buildingTypes.push_back({"TuningShop", {36, 12.5f, 28}, 8, 2, {0, 0, 0}});
}

// Chooses a type that fits within maxW x maxD and fills at least 45% of each. It returns null when
// nothing fits, and then draws no random number. The pointer refers into w.buildingTypes, so that
// list must not grow while it is in use.
const BuildingType* Pick(const World& w, Rng& rng, float maxW, float maxD, float tallness) {
    std::vector<const BuildingType*> fits;
    for (const BuildingType& t : w.buildingTypes)
        if (t.name[0] == 'B' && t.size.x <= maxW && t.size.z <= maxD && t.size.x >= maxW * 0.45f &&
            t.size.z >= maxD * 0.45f)
            fits.push_back(&t);
    if (fits.empty()) return nullptr;
    // Taller types near the centre: sort by height and take from the part of the list the tallness asks.
    std::sort(fits.begin(), fits.end(), [](auto* a, auto* b) {
        // Equal heights are common, and std::sort may leave equal items in any order. The unique
        // name settles ties, so the same draw picks the same building with every standard library.
        return a->size.y != b->size.y ? a->size.y < b->size.y : a->name < b->name;
    });
    // The draw spreads the choice by a quarter of the list either way. The cap of 0.999 keeps the
    // index inside: with 20 fits, 0.999 * 20 = 19.98 gives 19, the last one.
    const float at = std::clamp(tallness + rng.Range(-0.25f, 0.25f), 0.0f, 0.999f);
    return fits[static_cast<size_t>(at * static_cast<float>(fits.size()))];
}

bool IsIn(const std::vector<std::pair<int, int>>& list, int i, int j) {
    return std::find(list.begin(), list.end(), std::make_pair(i, j)) != list.end();
}

// Needs Grid and BuildingLibrary first. All lots share one generator with a fixed seed, so an
// added, removed or reordered draw changes every building after it.
void CityBuildings(World& w) {
    const StreetGrid& g = w.grid;
    Rng rng(90210);
    // Half the road plus the pavement, measured from the street's centre line, so the lots begin
    // where the pavement ends.
    const float inset = g.roadWidth * 0.5f + g.pavementWidth;
    for (int i = 0; i + 1 < g.lines; ++i)
        for (int j = 0; j + 1 < g.lines; ++j) {
            if (IsIn(g.plazaBlocks, i, j) || IsIn(g.parkBlocks, i, j)) continue;
            const float x0 = g.StreetX(i) + inset, x1 = g.StreetX(i + 1) - inset;
            const float z0 = g.StreetZ(j) + inset, z1 = g.StreetZ(j + 1) - inset;
            const Vec2 c((x0 + x1) * 0.5f, (z0 + z1) * 0.5f);
            // Distance from {900, 0} in units of 800 m. A block 400 m away gets a tallness of 0.5;
            // from 760 m outwards it stays at the lower limit of 0.05.
            const float fromCentre = glm::length(c - Vec2(900, 0)) / 800.0f;
            const float tallness = std::clamp(1.0f - fromCentre, 0.05f, 0.95f);
            // The shops stand by the plaza.
            if (i == 3 && j == 3) {
                // At a yaw of 90 the shop's 28 m depth lies along x, so 14 m puts its wall right
                // on the lot's edge on the plaza side. The TuningShop does the same from the other
                // side with x1 - 14.
                w.buildings.push_back(
                    {"CarShop", {x0 + 14, kPavementTop, (z0 + z1) * 0.5f}, 90, "City", true});
                continue;
            }
            if (i == 0 && j == 4) {
                w.buildings.push_back(
                    {"TuningShop", {x1 - 14, kPavementTop, (z0 + z1) * 0.5f}, -90, "City", true});
                continue;
            }
            const int cols = rng.Int(2, 3), rows = rng.Int(2, 3);
            const float lw = (x1 - x0) / static_cast<float>(cols), ld = (z1 - z0) / static_cast<float>(rows);
            for (int a = 0; a < cols; ++a)
                for (int b = 0; b < rows; ++b) {
                    // A 2 x 2 block keeps its four lots and makes no draw here, because the size
                    // test comes first.
                    if (cols * rows > 4 && rng.Unit() < 0.12f) continue;  // a yard now and then
                    const bool turn = rng.Unit() < 0.5f;
                    // A turned building has its width along z, so the limits swap. Taking off 4 m
                    // leaves at least 2 m free on each side: a lot 55 m by 40 m, turned, allows a
                    // width of 36 and a depth of 51.
                    const float maxW = (turn ? ld : lw) - 4.0f, maxD = (turn ? lw : ld) - 4.0f;
                    const BuildingType* t = Pick(w, rng, maxW, maxD, tallness);
                    if (!t) continue;
                    const Vec3 at(x0 + lw * (static_cast<float>(a) + 0.5f), kPavementTop,
                                  z0 + ld * (static_cast<float>(b) + 0.5f));
                    // Shop fronts face the nearer street.
                    const float yaw = turn ? (a == 0 ? 90.0f : -90.0f) : (b == 0 ? 0.0f : 180.0f);
                    // The last draw is made only for types with a shop, so a type gaining or
                    // losing its shop also shifts the random sequence for the lots that follow.
                    w.buildings.push_back({t->name, at, yaw, "City", t->shop >= 0 && rng.Unit() < 0.5f});
                }
        }
}

void OtherBuildings(World& w) {
    // Warehouses are 60 m wide, so the closest pair, at 1150 and 1250, still has 40 m between
    // them.
    for (float x : {320.0f, 420.0f + 90.0f, 1150.0f, 1250.0f})
        w.buildings.push_back({"Warehouse", {x, 0, -775}, 0, "Port", false});
    for (float x : {250.0f, 400.0f, 550.0f})
        w.buildings.push_back({"Hangar", {x, 0, 1140}, 180, "Airport", false});
    w.buildings.push_back({"Terminal", {1200, 0, 1225}, 180, "Airport", true});
}

// Starts are 0.4 m above the ground. The countryside one adds that to the terrain's height, so
// Terrain must have run.
void Starts(World& w) {
    const float y = 0.4f;
    w.starts = {
        {{225, y, -152.5f}, 90},
        {{700, y, -717.5f}, 90},
        {{-460, w.terrain.Height(-460, -412) + y, -412}, -58},
        {{0, y, 1062.5f}, 90},
        {{450, y, -60}, 20},
    };
}

// Puts a point on the ground at x, z. Callers that want an item to float add their own offset,
// mostly 1 m.
Vec3 OnTerrain(const World& w, float x, float z) {
    return {x, w.terrain.Height(x, z), z};
}

void Starters(World& w) {
    // The side follows the yaw: +x at 0, -z at 90, -x at 180 and +z at -90. Turning a street
    // starter round therefore means flipping the sign of r as well.
    const float r = 2.5f;  // the right-hand lane
    // Slots count from 0 within each kind, and CheckWorld demands each one exactly once, so a new
    // starter needs a higher count in its table too. The Parkour starters stand just outside the
    // clear area and face the origin: from {-125, -125}, a yaw of 45 points along +x and +z.
    w.starters = {
        {"TimeTrial", 0, {900 + r, 0, 75}, 0},
        {"TimeTrial", 1, {1125, 0, 300 - r}, 90},
        {"TimeTrial", 2, {1200 - r, 0, -375}, 180},
        {"TimeTrial", 3, {200, 0, 1060 - r}, 90},
        {"TimeTrial", 4, OnTerrain(w, -760, -450), -90},
        {"TimeTrial", 5, OnTerrain(w, -1000, 460), -90},
        {"TimeTrial", 6, {500, 0, -720 + r}, -90},
        {"Parkour", 0, {-125, 0, -125}, 45},
        {"Parkour", 1, {125, 0, -125}, -45},
        {"Parkour", 2, {-125, 0, 125}, 135},
        {"Parkour", 3, {125, 0, 125}, -135},
        {"Parkour", 4, {0, 0, -135}, 0},
        {"SpeedCamera", 0, {750 + 4, 0, -300}, 0},
        {"SpeedCamera", 1, {750 + 4, 0, 300}, 0},
        {"SpeedCamera", 2, {1050, 0, -300 - 4}, 90},
        {"SpeedCamera", 3, {750 + 4, 0, 760}, 0},
        {"SpeedCamera", 4, {-190, 0, -450 + 4}, -90},
        {"SpeedCamera", 5, {-600 + 4, 0, 800}, 180},
        {"SpeedCamera", 6, {0, 0, 960 + 18}, 90},
        {"SpeedCamera", 7, {800, 0, 960 + 18}, 90},
        {"SpeedCamera", 8, {1000, 0, -720 - 4}, 90},
        {"SpeedCamera", 9, {300 - 4, 0, 450}, 180},
        {"DriftExtreme", 0, {450, 0, 100}, 90},
        {"DriftExtreme", 1, {1100, 0, 1120}, 90},
        {"DriftExtreme", 2, {800, 0, -860}, 90},
        {"DriftExtreme", 3, OnTerrain(w, -820, -60), 0},
        {"StreetShow", 0, {450, 0, -100}, -90},
        {"StreetShow", 1, {420, 0, -900}, 90},
        {"StreetShow", 2, {1350, 0, 1150}, -90},
    };
}

// Takes its own copy and moves it into the list. Nothing is checked here; CheckWorld finds
// duplicate ids and unknown kinds or roots afterwards.
void Add(World& w, PlacementDef p) {
    w.placements.push_back(std::move(p));
}

// Fills in only what all kinds share. Fields such as amount, label, move or enter keep their
// defaults until the caller sets them, which has to happen before Add.
PlacementDef P(const std::string& kind, const std::string& id, const std::string& region, Vec3 at,
               Vec3 size = Vec3(4.0f)) {
    PlacementDef p;
    p.kind = kind;
    p.id = id;
    p.region = region;
    p.position = at;
    p.size = size;
    return p;
}

void Pickups(World& w) {
    const StreetGrid& g = w.grid;
    // Cash along the streets: the middle of every third street piece.
    int cash = 0;
    for (int i = 0; i < g.lines; ++i)
        for (int j = 0; j + 1 < g.lines; ++j) {
            // Leaves the pieces j = 0, 3, 6 and so on along each street line.
            if ((i * 3 + j) % 3 != 0) continue;
            // After the test above, this drops just the piece at i = 2, j = 3, which lies inside
            // the plaza. Skipped pieces don't advance cash, so the ids have no holes.
            if (i >= 1 && i <= 3 && j >= 3 && j <= 4 && i == 2) continue;  // the plaza's inner street
            PlacementDef p =
                P("Cash", std::to_string(cash), "City",
                  {g.StreetX(i) + 2.5f, 1.0f, (g.StreetZ(j) + g.StreetZ(j + 1)) * 0.5f}, Vec3(3.0f));
            // The amounts cycle through 100, 150, 200, 250 and 300 by id; id 7 gives 100 + 50 * 2
            // = 200.
            p.amount = 100 + 50 * (cash % 5);
            Add(w, p);
            ++cash;
        }
    for (float x : {300.0f, 500.0f, 700.0f, 900.0f, 1100.0f}) {
        // The counter runs on from the City and later into the Airport. Starting again at 0 would
        // repeat ids, since CheckWorld compares kind and id without the region.
        PlacementDef p = P("Cash", std::to_string(cash++), "Port", {x, 1.0f, -717.5f}, Vec3(3.0f));
        p.amount = 250;
        Add(w, p);
    }
    for (float x : {-400.0f, 0.0f, 400.0f, 800.0f, 1200.0f}) {
        PlacementDef p = P("Cash", std::to_string(cash++), "Airport", {x, 1.0f, 960}, Vec3(3.0f));
        p.amount = 300;
        Add(w, p);
    }
    // Diamonds where it takes some driving.
    const Vec3 diamonds[] = {
        OnTerrain(w, -1300, 250) + Vec3(0, 1, 0),
        OnTerrain(w, -1000, -450) + Vec3(0, 1, 0),
        OnTerrain(w, -880, 250) + Vec3(0, 1, 0),
        OnTerrain(w, -740, -450) + Vec3(0, 1, 0),
        OnTerrain(w, -1600, -650) + Vec3(0, 1, 0),
        OnTerrain(w, -1900, 300) + Vec3(0, 1, 0),
        OnTerrain(w, -1650, 420) + Vec3(0, 1, 0),
        OnTerrain(w, -520, 300) + Vec3(0, 1, 0),
        {-680, 1, 960},
        {1580, 1, 960},
        {1480, 1, 1190},
        {250, 1, 1100},
        {1320, 1, -960},
        {180, 1, -960},
        {760, 1, -940},
        {315, 1, -140},
        {585, 1, 140},
        {1400, 1, 640},
        {160, 1, -655},
        {1395, 1, -655},
    };
    // Ids come from the position in the list, 001 to 020, so a new diamond belongs at the end if
    // the existing ids are to stay the same.
    int d = 1;
    for (const Vec3& at : diamonds) {
        char id[8];
        std::snprintf(id, sizeof id, "%03d", d++);
        Add(w, P("Diamond", id,
                 at.x < -350   ? "Offroad"
                 : at.z > 800  ? "Airport"
                 : at.z < -670 ? "Port"
                               : "City",
                 at, Vec3(2.5f)));
    }
    const Vec3 maps[] = {{1350, 1, 560},
                         {160, 1, 560},
                         {1500, 1, 1080},
                         {-750, 1, 1240},
                         {1300, 1, -700},
                         OnTerrain(w, -1900, -700) + Vec3(0, 1, 0),
                         OnTerrain(w, -450, 700) + Vec3(0, 1, 0),
                         OnTerrain(w, -1500, 250) + Vec3(0, 1, 0)};
    int m = 1;
    for (const Vec3& at : maps)
        Add(w, P("CollectibleMap", std::to_string(m++),
                 at.x < -350   ? "Offroad"
                 : at.z > 800  ? "Airport"
                 : at.z < -670 ? "Port"
                               : "City",
                 at, Vec3(3.0f)));
    struct Kinded {
        const char* kind;
        Vec3 at;
        const char* region;
    };
    const Kinded services[] = {
        {"TirePickup", {600 + 2.5f, 1, -225}, "City"},
        {"TirePickup", {1100, 1, -717.5f}, "Port"},
        {"TirePickup", {1200, 1, 1062.5f}, "Airport"},
        {"TirePickup", OnTerrain(w, -700, -262) + Vec3(0, 1, 0), "Offroad"},
        {"RepairPickup", {1050 + 2.5f, 1, 225}, "City"},
        {"RepairPickup", {300, 1, -717.5f}, "Port"},
        {"RepairPickup", {-300, 1, 1062.5f}, "Airport"},
        {"RepairPickup", OnTerrain(w, -1200, -250) + Vec3(0, 1, 0), "Offroad"},
        {"DoubleScore", {450, 1, 0}, "City"},
        {"DoubleScore", {1200, 1, 1135}, "Airport"},
        {"DoubleScore", {900, 1, -860}, "Port"},
        {"DoubleScore", OnTerrain(w, -800, -100) + Vec3(0, 1, 0), "Offroad"},
    };
    // One counter serves all three kinds: TirePickup gets 0 to 3, RepairPickup 4 to 7 and
    // DoubleScore 8 to 11. A row added in the middle renumbers those below it.
    int s = 0;
    for (const Kinded& k : services)
        Add(w, P(k.kind, std::to_string(s++), k.region, k.at, Vec3(3.0f)));
}

void Zones(World& w) {
    // Positions are box centres, so y is half the height for a box standing on the ground: 3 for a
    // height of 6 here, 5 for a height of 10 below.
    Add(w, P("CashBonusArea", "Plaza", "City", {450, 3, 0}, {280, 6, 280}));
    Add(w, P("CashBonusArea", "Apron", "Airport", {1200, 3, 1135}, {590, 6, 120}));
    Add(w, P("NoGravityZone", "Port", "Port", {620, 5, -880}, {40, 10, 40}));
    Add(w, P("NoGravityZone", "Valley", "Offroad", OnTerrain(w, -1700, -200) + Vec3(0, 5, 0), {60, 10, 60}));
    for (const ConnectionDef& c : w.connections)
        if (c.tunnel) {
            const Vec2 mid = (c.from + c.to) * 0.5f;
            // The points are 2D, so their y is the world's z. The longer axis decides which way
            // the box lies: the City to Offroad road covers 290 m in x and none in z, giving 80 x
            // 6 x 10 around {-285, -450}.
            const bool alongX = std::fabs(c.to.x - c.from.x) > std::fabs(c.to.y - c.from.y);
            Add(w, P("ReverbZone", c.root, c.root, {mid.x, 3, mid.y},
                     alongX ? Vec3(80, 6, 10) : Vec3(10, 6, 80)));
        }
    PlacementDef water = P("RestartZone", "Water", "Port", {750, -6.0f, -1150}, {1200, 8, 300});
    // The point lies on the Port's ground, 25 m in from the water's edge at z = -1000.
    water.point = {750, 0.0f, -975};
    water.yaw = 0;
    Add(w, water);
    struct Locked {
        const char* label;
        Vec3 at;
        Vec3 size;
        const char* region;
    };
    const Locked locked[] = {
        {"PORT", {1320, 2, -720}, {6, 4, 12}, "Port"},
        {"COUNTRYSIDE", OnTerrain(w, -1960, -592) + Vec3(0, 2, 0), {6, 4, 14}, "Offroad"},
        {"BUY A CAR", {1405, 2, 0}, {6, 4, 12}, "City"}};
    for (const Locked& l : locked) {
        // The label doubles as the id, and CheckWorld looks the three borders up by it, so a new
        // wording has to be changed there as well.
        PlacementDef p = P("LockedBorder", l.label, l.region, l.at, l.size);
        p.label = l.label;
        Add(w, p);
    }
    // The shop zones are set by hand and don't follow the buildings; moving a shop in
    // CityBuildings means moving its zone here.
    PlacementDef car = P("Shop", "CarShop", "City", {603, 1, -75}, {6, 4, 10});
    car.label = "CarShop";
    Add(w, car);
    PlacementDef tune = P("Shop", "TuningShop", "City", {297, 1, 75}, {6, 4, 10});
    tune.label = "TuningShop";
    Add(w, tune);
    // Moving obstacles: platforms over the port's dock and hammers by the plaza's ramps.
    PlacementDef plat = P("PlatformMover", "0", "Port", {1000, 1.0f, -900}, {8, 0.6f, 8});
    plat.move = {0, 4, 0};
    plat.seconds = 2.5f;
    Add(w, plat);
    PlacementDef plat2 =
        P("PlatformMover", "1", "Offroad", OnTerrain(w, -1500, -650) + Vec3(0, 1, 0), {10, 0.6f, 10});
    plat2.move = {20, 0, 0};
    plat2.seconds = 4.0f;
    Add(w, plat2);
    for (int k = 0; k < 2; ++k) {
        // The pair mirrors about the plaza's middle at x = 450: 360 with an angle of 60 and 540
        // with -60.
        PlacementDef h = P("HammerMover", std::to_string(k), "City",
                           {360.0f + 180.0f * static_cast<float>(k), 5, 120}, {1.2f, 8, 1.2f});
        h.angle = k == 0 ? 60.0f : -60.0f;
        Add(w, h);
    }
    // Region borders: on each connection, from region a: a's inner volume switches b off, a's gate
    // switches a on, b's gate switches b on, b's inner volume switches a off; so both regions stand while
    // the car is on the road, and a car that turns back finds its region again.
    for (const ConnectionDef& c : w.connections) {
        // The two ends must differ, as a zero vector can't be normalised.
        const Vec2 dir = glm::normalize(c.to - c.from);
        const float len = glm::length(c.to - c.from);
        // Distances in metres from the start of the road. The four stay in order only if the road
        // is longer than 52 m; the Port road's 125 m gives 8, 26, 99 and 117.
        const float at[4] = {8.0f, 26.0f, len - 26.0f, len - 8.0f};
        // Matched by index with the distances above. On the Port road the order from the City is
        // DisablePort, EnableCity, EnablePort, DisableCity. Swapping the middle two with the outer
        // ones would switch off a region while the car is still close to it.
        const std::string ops[4] = {"Disable" + c.b, "Enable" + c.a, "Enable" + c.b, "Disable" + c.a};
        for (int k = 0; k < 4; ++k) {
            const Vec2 p = c.from + dir * at[k];
            // The box is 3 m thick along the road and as wide as the road across it; dir.x above
            // 0.5 in size means the road runs along x.
            PlacementDef b =
                P("RegionBorder", c.root + std::to_string(k), c.root, {p.x, 2.5f, p.y},
                  {std::fabs(dir.x) > 0.5f ? 3.0f : c.width, 5, std::fabs(dir.x) > 0.5f ? c.width : 3.0f});
            b.enter = ops[k];
            Add(w, b);
        }
    }
}

}  // namespace

// Compares the name, not the root, and returns null when there is no match. The pointer refers
// into w.regions and holds only while that list is unchanged.
const RegionDef* FindRegion(const World& w, const std::string& name) {
    for (const RegionDef& r : w.regions)
        if (r.name == name) return &r;
    return nullptr;
}

// The order matters: Connections looks up regions, CityBuildings needs the grid and the types,
// Zones walks the connections, and whatever stands in the countryside needs the terrain. There is
// no input and the seed is fixed, so each call builds the same world.
World BuildWorld() {
    World w;
    Regions(w);
    Connections(w);
    Terrain(w);
    Jumps(w);
    Grid(w);
    BuildingLibrary(w);
    CityBuildings(w);
    OtherBuildings(w);
    Starts(w);
    Starters(w);
    Pickups(w);
    Zones(w);
    return w;
}

// Collects every fault instead of stopping at the first; an empty list means that all checks
// passed. The world itself is not changed.
std::vector<std::string> CheckWorld(const World& w) {
    std::vector<std::string> faults;
    auto fault = [&](const std::string& s) { faults.push_back(s); };
    const std::set<std::string> regionNames = {"City", "Port", "Airport", "Offroad"};
    for (const RegionDef& r : w.regions)
        if (!regionNames.contains(r.name)) fault("unknown region " + r.name);
    if (w.regions.size() != 4) fault("the world needs its four regions");
    std::set<std::string> roots;
    for (const RegionDef& r : w.regions)
        roots.insert(r.root);
    for (const ConnectionDef& c : w.connections) {
        // Connection roads count as roots beside the regions, because the ReverbZone and
        // RegionBorder placements belong to a road.
        roots.insert(c.root);
        if (!FindRegion(w, c.a) || !FindRegion(w, c.b))
            fault(c.root + " joins an unknown region");
        else {
            if (!FindRegion(w, c.a)->ground.Contains(c.from.x, c.from.y, 1))
                fault(c.root + " does not start in " + c.a);
            if (!FindRegion(w, c.b)->ground.Contains(c.to.x, c.to.y, 1))
                fault(c.root + " does not end in " + c.b);
        }
    }
    if (w.connections.size() != 4) fault("the world needs its four connection roads");
    std::set<std::string> types;
    for (const BuildingType& t : w.buildingTypes)
        if (!types.insert(t.name).second) fault("building type " + t.name + " twice");
    int cityBuildings = 0;
    for (const BuildingDef& b : w.buildings) {
        if (!types.contains(b.type)) fault("a building names the unknown type " + b.type);
        if (!regionNames.contains(b.region)) fault("a building stands in the unknown region " + b.region);
        if (w.originClear.Contains(b.position.x, b.position.z, 40)) fault("a building stands by the origin");
        // The comparison adds 1 for a City building and 0 for others; the two shops count as well.
        cityBuildings += b.region == "City";
    }
    if (cityBuildings < 150) fault("the city has only " + std::to_string(cityBuildings) + " buildings");
    // The number of slots per kind. It is used both ways: the first loop rejects unknown kinds,
    // slots out of range and repeats, and the later one finds slots that no starter fills.
    const std::map<std::string, int> slots = {
        {"TimeTrial", 7}, {"Parkour", 5}, {"SpeedCamera", 10}, {"DriftExtreme", 4}, {"StreetShow", 3}};
    std::set<std::string> starterKeys;
    for (const StarterDef& s : w.starters) {
        auto it = slots.find(s.kind);
        if (it == slots.end())
            fault("unknown starter kind " + s.kind);
        else if (s.slot < 0 || s.slot >= it->second)
            fault(s.kind + " slot " + std::to_string(s.slot) + " out of range");
        if (!starterKeys.insert(s.kind + std::to_string(s.slot)).second) fault(s.kind + " slot twice");
        if (w.originClear.Contains(s.position.x, s.position.z))
            fault("a starter stands in the origin's clear area");
    }
    for (const auto& [kind, n] : slots)
        for (int k = 0; k < n; ++k)
            if (!starterKeys.contains(kind + std::to_string(k)))
                fault(kind + " slot " + std::to_string(k) + " has no starter");
    const std::set<std::string> kinds = {"Cash",         "Diamond",       "CollectibleMap", "TirePickup",
                                         "RepairPickup", "DoubleScore",   "CashBonusArea",  "NoGravityZone",
                                         "ReverbZone",   "RestartZone",   "Shop",           "LockedBorder",
                                         "RegionBorder", "PlatformMover", "HammerMover"};
    std::set<std::string> ids;
    for (const PlacementDef& p : w.placements) {
        if (!kinds.contains(p.kind)) fault("unknown placement kind " + p.kind);
        if (!roots.contains(p.region)) fault(p.kind + " " + p.id + " under the unknown root " + p.region);
        // Ids need to be unique only within a kind, so PlatformMover_0 and HammerMover_0 can stand
        // side by side.
        if (!ids.insert(p.kind + "_" + p.id).second) fault("placement " + p.kind + "_" + p.id + " twice");
        if (p.kind != "CashBonusArea" && w.originClear.Contains(p.position.x, p.position.z))
            fault(p.kind + " " + p.id + " in the origin's clear area");
        if (p.kind == "Shop" && p.label != "CarShop" && p.label != "TuningShop")
            fault("a shop must be CarShop or TuningShop");
    }
    for (const char* l : {"PORT", "COUNTRYSIDE", "BUY A CAR"})
        if (!ids.contains(std::string("LockedBorder_") + l)) fault(std::string("no locked border ") + l);
    if (w.plaza.size().x < 150 || w.plaza.size().y < 150) fault("the plaza is smaller than 150 x 150 m");
    if (w.terrain.size.x < 1500 || w.terrain.size.y < 1500)
        fault("the countryside is smaller than 1.5 x 1.5 km");
    if (w.starts.empty()) fault("no start positions");
    return faults;
}

}  // namespace dg::world
