/*
 * Shows one catalogue car at a time on a turntable and offers the unowned ones for sale. Load
 * reads the catalogue into entries_ and sizes built_ to match, so one index serves both lists.
 * ShowCar and Step end in Show, which hides the old car, builds the new one if its slot is empty,
 * copies its references into TheManager and then paints the shared materials. Those globals and
 * materials belong to whichever car was shown last, so they must be set again at every change.
 * RefreshPanel is a separate call that updates the texts, and Purchase hands out a deferred store
 * step.
 */
#include "game/garage/Showroom.h"
#include "game/car/CarAssembly.h"
#include "game/car/CarPaint.h"
#include "game/car/CarPerformance.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/Projector.h"
#include "engine/render/Texture.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiSprite.h"
#include "game/car/CarCatalogue.h"
#include "game/car/CarKeepers.h"
#include "game/car/CarResourcePaths.h"
#include "game/car/FirstRun.h"
#include "game/car/StockCarProperties.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/garage/GarageRules.h"
#include "game/garage/GarageUiKit.h"

namespace dg {

using namespace garage::ui;

// Creates the widgets once and keeps references to those that change later. The texts start as
// placeholders until RefreshPanel fills them in.
void Showroom::Build(Transform* ui, GameObject* controller) {
    GameObject* g = Group(ui, "ShowroomPanel", 5, false);
    panel = g;
    Transform* t = &g->transform();
    leftArrow = Button(t, "PreviousCarButton", "", {{0.0f, 0.5f}, {60, 0}, {84, 120}}, controller,
                       "PreviousCar", palette::kPanelLight, "Back");
    rightArrow = Button(t, "NextCarButton", "", {{1.0f, 0.5f}, {-60, 0}, {84, 120}}, controller, "NextCar",
                        palette::kPanelLight, "Arrow");
    Box(t, "NamePlate", {{0.5f, 1.0f}, {0, -118}, {460, 76}}, palette::kPanel);
    nameLabel = Text(t, "ShowroomCarName", "", {{0.5f, 1.0f}, {0, -104}, {440, 38}}, 30, palette::kText,
                     UiTextAlign::Center, true);
    infoLabel = Text(t, "ShowroomCarInfo", "", {{0.5f, 1.0f}, {0, -136}, {440, 26}}, 18, palette::kMuted);

    // Performance bars, bottom left.
    Box(t, "BarsBack", {{0.0f, 0.0f}, {190, 96}, {300, 152}}, palette::kPanel);
    // The order must match the value array in UpdatePerformanceBars, since names and values are
    // paired by index alone.
    const char* names[] = {"ACCELERATION", "HANDLING", "OFF-ROAD"};
    for (int i = 0; i < 3; ++i) {
        // Rows go down in steps of 42: y is 140, 98 and 56. The caption sits 12 above y and the
        // bar 6 below it, so the first row has its text at 152 and its bar at 134.
        const float y = 140.0f - static_cast<float>(i) * 42.0f;
        Text(t, std::string("BarName") + std::to_string(i), names[i],
             {{0.0f, 0.0f}, {190, y + 12}, {260, 20}}, 15, palette::kMuted, UiTextAlign::Left);
        Box(t, std::string("BarTrack") + std::to_string(i), {{0.0f, 0.0f}, {190, y - 6}, {260, 12}},
            Color(0.25f, 0.28f, 0.34f, 1.0f), "Bar", 2);
        UiSprite* bar = Box(t, std::string("PerformanceBar") + std::to_string(i),
                            {{0.0f, 0.0f}, {190, y - 6}, {260, 12}}, palette::kAccent, "Bar", 3);
        // A filled sprite keeps its full size and is cut off by fillAmount, which is what
        // UpdatePerformanceBars sets.
        bar->type = UiSpriteType::Filled;
        bar->fillDirection = UiFillDirection::Horizontal;
        bars[static_cast<size_t>(i)] = bar;
    }

    // Not owned: the lock, the price and the buy button, bottom right.
    GameObject* locked = Group(t, "CarLockedParent", 0, false);
    // This group and the owned group below cover the same rectangle, so they must not be visible
    // together. RefreshPanel shows one of them according to ownership.
    lockedParent = locked;
    Transform* l = &locked->transform();
    Box(l, "LockBack", {{1.0f, 0.0f}, {-190, 100}, {320, 160}}, palette::kPanel);
    Icon(l, "LockIcon", "Lock", {{1.0f, 0.0f}, {-310, 148}, {40, 40}}, palette::kMuted);
    Text(l, "LockedLabel", "LOCKED", {{1.0f, 0.0f}, {-200, 148}, {160, 34}}, 24, palette::kMuted,
         UiTextAlign::Left, true);
    // The cash and diamond groups share one position as well. RefreshPanel picks one by the car's
    // currency.
    GameObject* cash = Group(l, "CashPriceParent", 0);
    cashPriceParent = cash;
    Icon(&cash->transform(), "PriceCashIcon", "Cash", {{1.0f, 0.0f}, {-310, 104}, {32, 32}}, palette::kCash);
    priceLabel = Text(&cash->transform(), "PriceLabel", "0", {{1.0f, 0.0f}, {-200, 104}, {170, 36}}, 28,
                      palette::kText, UiTextAlign::Left, true);
    GameObject* diamond = Group(l, "DiamondPriceParent", 0, false);
    diamondPriceParent = diamond;
    Icon(&diamond->transform(), "PriceDiamondIcon", "Diamond", {{1.0f, 0.0f}, {-310, 104}, {32, 32}},
         palette::kDiamond);
    diamondPriceLabel =
        Text(&diamond->transform(), "DiamondPriceLabel", "0", {{1.0f, 0.0f}, {-200, 104}, {170, 36}}, 28,
             palette::kText, UiTextAlign::Left, true);
    Button(l, "BuyCarButton", "BUY", {{1.0f, 0.0f}, {-190, 50}, {280, 60}}, controller, "CarBuy",
           palette::kGo, "Cash", 26);

    // Owned: distance driven and the button that makes the car the current one.
    GameObject* owned = Group(t, "CarDashboardParent", 0, false);
    // Selecting and buying use the same button place, so the player finds the main action in one
    // spot for owned and locked cars.
    ownedParent = owned;
    Transform* o = &owned->transform();
    Box(o, "DashBack", {{1.0f, 0.0f}, {-190, 100}, {320, 160}}, palette::kPanel);
    totalDriveLabel = Text(o, "ShowroomTotalDrive", "0", {{1.0f, 0.0f}, {-250, 146}, {160, 36}}, 28,
                           palette::kText, UiTextAlign::Right, true);
    totalDriveUnitLabel = Text(o, "ShowroomTotalDriveUnit", "KM", {{1.0f, 0.0f}, {-108, 146}, {100, 30}}, 20,
                               palette::kMuted, UiTextAlign::Left);
    Button(o, "SelectCarButton", "SELECT", {{1.0f, 0.0f}, {-190, 50}, {280, 60}}, controller,
           "SelectCarButton", palette::kGo, "Check", 26);
}

void Showroom::Load(Transform* turntable) {
    turntable_ = turntable;
    entries_ = CarCatalogue::Entries();
    // One empty slot per catalogue entry, at the same index. A slot stays empty until Show reaches
    // that car.
    built_.assign(entries_.size(), BuiltCar{});
    // A stored ID that the catalogue doesn't contain shows the first car.
    ShowCar(Prefs::GetString(keys::kCurrentCarID));
}

// Counts slots whose root object still exists, so a car that failed to build or was destroyed
// isn't included.
int Showroom::builtCount() const {
    int n = 0;
    for (const BuiltCar& c : built_)
        if (c.root.Get()) ++n;
    return n;
}

// Null when the catalogue is empty. The pointer belongs to entries_ and must not be kept across
// another Load.
const StockCarProperties* Showroom::showing() const {
    if (entries_.empty()) return nullptr;
    return entries_[static_cast<size_t>(garage::ClampIndex(index_, count()))].get();
}

std::string Showroom::showingID() const {
    const StockCarProperties* e = showing();
    return e ? e->carID : std::string();
}

// Ownership is read from the stored profile at each call, not cached, so a finished purchase shows
// at the next refresh.
bool Showroom::showingOwned() const {
    const std::string id = showingID();
    return !id.empty() && Prefs::GetInt(keys::CarOwned(id)) == 1;
}

// Null for an unknown ID. The result has the same lifetime as the one from showing().
const StockCarProperties* Showroom::Find(const std::string& carID) const {
    for (const auto& e : entries_)
        if (e->carID == carID) return e.get();
    return nullptr;
}

const Showroom::BuiltCar* Showroom::showingCar() const {
    if (built_.empty()) return nullptr;
    return &built_[static_cast<size_t>(garage::ClampIndex(index_, count()))];
}

// Searches the whole list without stopping, so with a repeated ID the last entry wins. With no
// match, index 0 is shown.
void Showroom::ShowCar(const std::string& carID) {
    int at = 0;
    for (int i = 0; i < count(); ++i)
        if (entries_[static_cast<size_t>(i)]->carID == carID) at = i;
    Show(at);
}

void Showroom::Step(int direction) {
    Show(index_ + direction);
}

// Calling this with the current index is allowed and useful: nothing is hidden, but a missing car
// is built and the globals and look are set again.
void Showroom::Show(int i) {
    if (entries_.empty()) {
        SetArrows();
        return;
    }
    const int next = garage::ClampIndex(i, count());
    // index_ still names the old car here, so this must run before the assignment below. Otherwise
    // the old car would stay visible beside the new one.
    if (next != index_)
        if (GameObject* old = built_[static_cast<size_t>(index_)].root.Get()) old->SetActive(false);
    index_ = next;
    BuiltCar& car = built_[static_cast<size_t>(index_)];
    // BuildCar's result isn't needed, because the root tells the same. After a failure the slot
    // stays empty and the next Show of this car tries again.
    if (!car.root.Get()) BuildCar(index_);
    if (GameObject* r = car.root.Get()) r->SetActive(true);
    const StockCarProperties& e = *entries_[static_cast<size_t>(index_)];
    // Done for cars built earlier too: their slot is the one place that remembers their parts,
    // while TheManager still points at the car shown before. The wheel shop and the paint code
    // work through these globals.
    TheManager::currentCarID = e.carID;
    TheManager::currentCarLevel = e.carLevel;
    TheManager::currentHeadLensFlareStrenght = e.headLensStrenght;
    TheManager::carPartsSimple = car.root;
    TheManager::currentPartKeeperSimple = car.keeper;
    TheManager::rims = car.rims;
    TheManager::tires = car.tires;
    // Must follow the assignments above, because the painting calls take no car argument.
    ApplyLook();
    SetArrows();
}

// Builds the car through TheManager's globals, then copies the resulting references into the slot.
// The current car ID has to be set first, since the assembly calls aren't told which car they
// build.
bool Showroom::BuildCar(int i) {
    const StockCarProperties& e = *entries_[static_cast<size_t>(i)];
    TheManager::currentCarID = e.carID;
    const bool owned = Prefs::GetInt(keys::CarOwned(e.carID)) == 1;
    if (owned) {
        // The stock choices are filled in before the stored values are read, so an owned car
        // without stored choices still gets rims and tyres.
        first_run::EnsureStockChoices(e.carID);
        TheManager::GetCurrentCarValues(false);
    } else {
        // A car that isn't owned is shown with the catalogue's stock wheels, without reading any
        // stored choice.
        TheManager::currentRimID = e.stockRimID;
        TheManager::currentTireSizeID = e.stockTireSizeID;
        TheManager::currentTireType = "Standard";
    }
    // Covers an owned car whose stored values name no tyre type.
    if (TheManager::currentTireType.empty()) TheManager::currentTireType = "Standard";
    Transform* at = turntable_.Get();
    if (!CarAssembly::InstantiateCarPartsSimple(at) || !CarAssembly::InstantiateBodyParts(true)) {
        Log::Warning("garage: car " + e.carID + " could not be built for the showroom");
        if (GameObject* half = TheManager::carPartsSimple.Get()) GameObject::Destroy(half);
        return false;
    }
    BuiltCar& car = built_[static_cast<size_t>(i)];
    // The next car built overwrites these globals, so the references are saved here for Show to
    // put back later.
    car.root = TheManager::carPartsSimple;
    car.keeper = TheManager::currentPartKeeperSimple;
    car.rims = TheManager::rims;
    car.tires = TheManager::tires;
    if (GameObject* r = car.root.Get()) {
        // Attaching and then clearing the local position and rotation puts the car at the
        // turntable's centre, whatever placement it was built with.
        if (at) r->transform().SetParent(at, false);
        r->transform().SetLocalPosition(Vec3(0.0f));
        r->transform().SetLocalRotation(Quat(1, 0, 0, 0));
    }
    if (owned) {
        // The body parts the player fitted ("010" is the car's own).
        PartKeeperSimple* keeper = car.keeper.Get();
        GameObject* anchor = keeper ? keeper->partsParentPosition.Get() : nullptr;
        // Returns null, which leaves the slot's reference empty, when the car has no anchor,
        // nothing is stored, the stock part is chosen or the prefab is missing. ShowFittedParts
        // skips such empty references.
        auto fit = [&](std::string_view key, const std::string& folder) -> GameObject* {
            const std::string id = Prefs::GetString(keys::PerCar(e.carID, key));
            if (!anchor || id.empty() || id == "010") return nullptr;
            auto prefab = Resources::Load<Prefab>(folder + id);
            if (!prefab) return nullptr;
            GameObject* o = Resources::Instantiate(*prefab, &anchor->transform());
            o->transform().SetLocalPosition(Vec3(0.0f));
            o->transform().SetLocalRotation(Quat(1, 0, 0, 0));
            return o;
        };
        car.spoiler = fit(keys::kCurrentSpoilerID, carpaths::Spoilers(e.carID));
        car.hood = fit(keys::kCurrentHoodID, carpaths::Hoods(e.carID));
    }
    return true;
}

// Replaces the car at the current index, for use after stored choices have changed that are read
// only while building.
void Showroom::RebuildShowing() {
    if (entries_.empty()) return;
    BuiltCar& car = built_[static_cast<size_t>(index_)];
    if (GameObject* r = car.root.Get()) {
        // Hidden before it is destroyed, so the old car can't be seen together with its
        // replacement even if the object outlives this call.
        r->SetActive(false);
        GameObject::Destroy(r);
    }
    // Emptying the slot is what makes Show build again. It also drops the references to the old
    // glow, spoiler and hood.
    car = BuiltCar{};
    Show(index_);
}

// The materials are shared between cars, so both branches have to overwrite what the previous car
// left there. This also undoes an unpaid preview, since an owned car is painted from its stored
// values.
void Showroom::ApplyLook() {
    const StockCarProperties* e = showing();
    if (!e) return;
    if (showingOwned()) {
        CarPaint::SetPartColors();
        ShowLed(Prefs::GetInt(keys::PerCar(e->carID, keys::kCarLedEnabled)) == 1);
        return;
    }
    ShowLed(false);
    const float soft = e->stockBodySoftness;
    // A stock car has one body colour, so body, hood, roof and spoiler get the same values.
    // Materials that aren't loaded are skipped.
    for (const auto& m :
         {TheManager::carMainMaterial, TheManager::hoodMat, TheManager::roofMat, TheManager::spoilerMat}) {
        if (!m) continue;
        m->SetColor(e->stockColor);
        // The plain vinyl replaces the overlay of the car shown before, which would otherwise stay
        // on this one.
        m->SetTexture("_OverlayMainTex", Resources::Load<Texture>(carpaths::Vinyl("Plain", "000")));
        // The softness goes in twice: scaled for the surface gloss and unscaled for the
        // reflection.
        m->SetFloat("_Glossiness", soft * TheManager::softnessMultiplier);
        m->SetFloat("_ReflectionGlossiness", soft);
        m->SetFloat("_Metallic", TheManager::paintMetallic);
    }
    if (auto& m = TheManager::caliperMat) {
        m->SetColor(e->stockCaliperColor);
        m->SetFloat("_Glossiness", soft * TheManager::softnessMultiplier);
        m->SetFloat("_Metallic", 0.0f);
    }
    if (auto& m = TheManager::rimMat) {
        m->SetColor(e->stockRimColor);
        m->SetFloat("_Glossiness", e->stockRimSoftness);
        m->SetFloat("_Metallic", e->stockRimMetallic);
    }
    for (const auto& m : {TheManager::windowMat, TheManager::sideBackWindowMat})
        if (m) m->SetColor(e->stockWindowColor);
}

// The glow object is made the first time it is switched on and then just shown or hidden.
// Switching it off before that creates nothing.
void Showroom::ShowLed(bool on) {
    if (built_.empty()) return;
    BuiltCar& car = built_[static_cast<size_t>(garage::ClampIndex(index_, count()))];
    GameObject* root = car.root.Get();
    if (!root) return;
    if (!car.ledGlow.Get() && on) {
        // As a child of the car it turns with it, and it is hidden along with the car when another
        // one is shown.
        GameObject* glow = GameObject::Create("LedGlow", &root->transform());
        glow->transform().SetLocalPosition(Vec3(0.0f, 0.3f, 0.0f));
        glow->transform().SetLocalEulerAngles(Vec3(90.0f, 0.0f, 0.0f));
        auto* p = glow->AddComponent<Projector>();
        p->material = TheManager::carLedMat;
        p->orthographicSize = 2.7f;
        p->aspectRatio = 0.72f;
        p->farClipPlane = 1.0f;
        p->ignoreLayers = 1 << 9;  // the car's own parts
        car.ledGlow = glow;
    }
    // Without an LED material the glow stays hidden even when asked for.
    if (GameObject* g = car.ledGlow.Get()) g->SetActive(on && TheManager::carLedMat != nullptr);
}

void Showroom::ShowFittedParts(bool on) {
    if (built_.empty()) return;
    BuiltCar& car = built_[static_cast<size_t>(garage::ClampIndex(index_, count()))];
    for (const auto* part : {&car.spoiler, &car.hood})
        if (GameObject* g = part->Get()) g->SetActive(on);
}

// The list doesn't wrap round. With five cars, index 4 disables the right arrow because 5 is not
// below 5; with an empty list both are disabled.
void Showroom::SetArrows() {
    SetButtonEnabled(leftArrow.Get(), index_ > 0);
    SetButtonEnabled(rightArrow.Get(), index_ + 1 < count());
}

// The caller's multiplier scales the stored distance, while the unit text comes from TheManager,
// so the two have to be changed together.
void Showroom::RefreshPanel(float mileMultiplier) {
    const StockCarProperties* e = showing();
    if (!e) return;
    const bool owned = showingOwned();
    if (UiLabel* l = nameLabel.Get()) l->SetText(e->carType.empty() ? "CAR " + e->carID : e->carType);
    if (UiLabel* l = infoLabel.Get())
        l->SetText(garage::FormatN0(e->stockTopSpeed) + " KM/H TOP SPEED   " + garage::FormatN0(e->weight) +
                   " KG   " + e->fuelType);
    if (GameObject* g = lockedParent.Get()) g->SetActive(!owned);
    if (GameObject* g = ownedParent.Get()) g->SetActive(owned);
    if (GameObject* g = cashPriceParent.Get()) g->SetActive(!e->diamondPrice);
    if (GameObject* g = diamondPriceParent.Get()) g->SetActive(e->diamondPrice);
    // Both labels get the number, although just one of them is in a visible group.
    if (UiLabel* l = priceLabel.Get()) l->SetText(garage::FormatN0(e->price));
    if (UiLabel* l = diamondPriceLabel.Get()) l->SetText(garage::FormatN0(e->price));
    if (UiLabel* l = totalDriveLabel.Get())
        l->SetText(
            garage::FormatN0(Prefs::GetFloat(keys::PerCar(e->carID, keys::kTotalDrive)) * mileMultiplier));
    if (UiLabel* l = totalDriveUnitLabel.Get()) l->SetText(TheManager::currentDistanceUnit);
    UpdatePerformanceBars();
}

void Showroom::UpdatePerformanceBars() {
    if (!showing()) return;
    // The results arrive in TheManager's normalized fields, so this call must come before they are
    // read.
    CarPerformance::GetNormalizedPerformanceValues(true);
    const float v[3] = {TheManager::normalizedTorque, TheManager::normalizedHandling,
                        TheManager::normalizedOffroad};
    // A value of 1.16 fills the bar: 0.58 gives half, and 1.3 is cut to a full bar.
    for (size_t i = 0; i < 3; ++i)
        if (UiSprite* s = bars[i].Get()) s->fillAmount = std::clamp(v[i] / 1.16f, 0.0f, 1.0f);
}

// Returns an empty purchase when no car is shown or the car is already owned.
garage::PendingPurchase Showroom::Purchase() const {
    garage::PendingPurchase p;
    const StockCarProperties* e = showing();
    if (!e || showingOwned()) return p;
    p.what = e->carType.empty() ? "CAR " + e->carID : e->carType;
    p.currency = e->diamondPrice ? garage::Currency::Diamond : garage::Currency::Cash;
    p.price = e->price;
    // Its own entry, read now: the purchase stores this car whatever the showroom shows by the time of Yes.
    std::shared_ptr<StockCarProperties> entry = CarCatalogue::ReadEntry(e->carID);
    // Returns a fresh object, so the name and price set above don't leave here without a store
    // step.
    if (!entry) return {};
    // The shared pointer keeps the entry alive inside the store step, independent of this showroom
    // and its entries_.
    p.store = [entry] { StoreBoughtCar(*entry); };
    return p;
}

// Static, so the deferred step needs no showroom object. The bought car gets its ownership and
// stock choices before it becomes the current one.
void Showroom::StoreBoughtCar(const StockCarProperties& entry) {
    Prefs::SetInt(keys::CarOwned(entry.carID), 1);
    first_run::WriteStockChoices(entry.carID, entry);
    Prefs::SetString(keys::kCurrentCarID, entry.carID);
}

}  // namespace dg
