/*
 * Sells upgrade levels for the current car, one step at a time. Build lays out one row per upgrade
 * kind, and Refresh fills the rows from stored levels. Step turns the level it finds into a
 * purchase whose store action writes the next level later. Levels are read from the stored profile
 * each time and aren't kept in the object, so Refresh has to run after a purchase for the rows to
 * change. The enum value, the row index and the name tables below share one order.
 */
#include "game/garage/UpgradeShop.h"
#include "game/car/CarPerformance.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiSprite.h"
#include "game/car/CarCatalogue.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/garage/GarageUiKit.h"

namespace dg {

using namespace garage::ui;

namespace {
// Operation names that the controller receives, indexed like the rows from UpgradeRowAt. An entry
// out of order would make a button buy another row's upgrade.
constexpr const char* kOps[garage::kUpgradeKindCount] = {"UpgradeEngine",  "UpgradeTurbo",
                                                         "UpgradeTires",   "UpgradeTransmission",
                                                         "UpgradeChassis", "UpgradeSuspension"};
constexpr const char* kIcons[garage::kUpgradeKindCount] = {"Gear", "Star", "Wheel", "Gear", "Car", "Wrench"};

// Uses the level already loaded for the current car and reads the catalogue for any other. A car
// without an entry counts as level 1, so a price can still be worked out.
int CarLevelOf(const std::string& carID) {
    if (carID == TheManager::currentCarID && TheManager::currentCarLevel > 0)
        return TheManager::currentCarLevel;
    auto e = CarCatalogue::ReadEntry(carID);
    return e ? e->carLevel : 1;
}
}  // namespace

void UpgradeShop::Build(Transform* ui, GameObject* controller) {
    GameObject* g = Group(ui, "UpgradePanel", 5, false);
    panel = g;
    Transform* t = &g->transform();
    // Two columns of three on the left and right, the car in the middle.
    for (int i = 0; i < garage::kUpgradeKindCount; ++i) {
        const garage::UpgradeRow& r = garage::UpgradeRowAt(i);
        // Rows 0 to 2 go left and 3 to 5 right. Row 4 gets cx -170 from the right edge and cy 150
        // - 1 * 150 = 0, the middle of its column.
        const bool right = i >= 3;
        const float ax = right ? 1.0f : 0.0f;
        const float cx = right ? -170.0f : 170.0f;
        const float cy = 150.0f - static_cast<float>(i % 3) * 150.0f;
        const std::string n(r.title);
        Box(t, "UpgradeRow" + n, {{ax, 0.5f}, {cx, cy}, {310, 136}}, palette::kPanel);
        Icon(t, "UpgradeIcon" + n, kIcons[i], {{ax, 0.5f}, {cx - 112, cy + 28}, {44, 44}}, palette::kAccent);
        Text(t, "UpgradeTitle" + n, n, {{ax, 0.5f}, {cx + 20, cy + 44}, {220, 28}}, 20, palette::kText,
             UiTextAlign::Left, true);
        Row& row = rows[static_cast<size_t>(i)];
        Box(t, "UpgradeRing" + n, {{ax, 0.5f}, {cx - 112, cy + 28}, {64, 64}}, Color(1, 1, 1, 0.12f), "Disc",
            1);
        UiSprite* fill = Box(t, "UpgradeFill" + n, {{ax, 0.5f}, {cx - 112, cy + 28}, {64, 64}},
                             Color(0.98f, 0.45f, 0.10f, 0.55f), "Disc", 2);
        // Drawn over the faint ring of the same size, so the part not yet filled still shows the
        // full circle.
        fill->type = UiSpriteType::Filled;
        fill->fillDirection = UiFillDirection::Radial360;
        row.fill = fill;
        row.levelLabel = Text(t, "UpgradeLevel" + n, "0", {{ax, 0.5f}, {cx + 20, cy + 12}, {220, 28}}, 18,
                              palette::kMuted, UiTextAlign::Left);
        row.button = Button(t, "Upgrade" + n + "Button", "", {{ax, 0.5f}, {cx, cy - 36}, {280, 48}},
                            controller, kOps[i], palette::kGo);
        // The icon and the price are children of the button, so they disappear with it at the last
        // level.
        Icon(&row.button.Get()->transform(), "UpgradeCashIcon", "Cash",
             {{ax, 0.5f}, {cx - 100, cy - 36}, {30, 30}}, palette::kText, 6);
        row.priceLabel = Text(&row.button.Get()->transform(), "UpgradePrice" + n, "0",
                              {{ax, 0.5f}, {cx + 14, cy - 36}, {200, 34}}, 22, palette::kText,
                              UiTextAlign::Center, true, 7);
        // Takes the button's exact place; Refresh shows one or the other.
        GameObject* mx = Group(t, "UpgradeMax" + n, 3, false);
        row.maxMarker = mx;
        Box(&mx->transform(), "MaxBack", {{ax, 0.5f}, {cx, cy - 36}, {280, 48}}, palette::kPanelLight);
        Text(&mx->transform(), "MaxLabel", "MAX", {{ax, 0.5f}, {cx, cy - 36}, {200, 34}}, 24,
             palette::kAccent, UiTextAlign::Center, true);
    }
}

int UpgradeShop::Level(const std::string& carID, garage::UpgradeKind kind) {
    return Prefs::GetInt(keys::PerCar(carID, garage::UpgradeRowOf(kind).keyName));
}

// Doesn't check for the last level. Refresh also calls it there, but that label is hidden together
// with its button.
int UpgradeShop::NextPrice(const std::string& carID, garage::UpgradeKind kind) {
    return garage::UpgradePrice(garage::UpgradeRowOf(kind).priceUnit, Level(carID, kind), CarLevelOf(carID));
}

garage::PendingPurchase UpgradeShop::Step(const std::string& carID, garage::UpgradeKind kind) {
    garage::PendingPurchase p;
    const int level = Level(carID, kind);
    // The purchase returned here has no store step, which marks that there is nothing to buy.
    if (level >= garage::kMaxUpgradeLevel || carID.empty()) return p;
    const garage::UpgradeRow& row = garage::UpgradeRowOf(kind);
    p.what = std::string(row.title) + " LEVEL " + std::to_string(level + 1);
    p.price = NextPrice(carID, kind);
    const std::string key = keys::PerCar(carID, row.keyName);
    // The level read now: a second tap before this lands can never skip or repeat a step.
    p.store = [key, level] {
        // Two purchases captured at level 4 both want to write 5. The first does so; the second
        // then finds 5 instead of 4 and throws before writing anything.
        if (Prefs::GetInt(key) != level) throw std::runtime_error("upgrade level changed meanwhile");
        Prefs::SetInt(key, level + 1);
    };
    return p;
}

void UpgradeShop::Open() {
    if (GameObject* g = panel.Get()) FadeIn(g);
    // Levels or the current car may have changed while the panel was closed, so the rows are
    // filled at each opening.
    Refresh();
}

void UpgradeShop::Close() {
    if (GameObject* g = panel.Get()) g->SetActive(false);
}

void UpgradeShop::Refresh() {
    const std::string car = TheManager::currentCarID;
    // Brings the car's performance values up to date with the stored levels, as this also runs
    // after an upgrade.
    CarPerformance::GetCurrentPerformanceValues();
    for (int i = 0; i < garage::kUpgradeKindCount; ++i) {
        const auto kind = static_cast<garage::UpgradeKind>(i);
        const int level = Level(car, kind);
        Row& row = rows[static_cast<size_t>(i)];
        const bool max = level >= garage::kMaxUpgradeLevel;
        if (UiLabel* l = row.levelLabel.Get())
            l->SetText("LEVEL " + std::to_string(level) + " / " + std::to_string(garage::kMaxUpgradeLevel));
        // The cast prevents integer division, which would give 0 for every level below the last.
        // Level 5 of 20 fills a quarter of the ring.
        if (UiSprite* f = row.fill.Get())
            f->fillAmount = static_cast<float>(level) / garage::kMaxUpgradeLevel;
        if (GameObject* b = row.button.Get()) b->SetActive(!max);
        if (GameObject* m = row.maxMarker.Get()) m->SetActive(max);
        if (UiLabel* l = row.priceLabel.Get()) l->SetText(garage::FormatN0(NextPrice(car, kind)));
    }
}

}  // namespace dg
