/*
 * Lets the player try rims, stance, spoilers and hoods on the shown car before paying. An Open
 * call sets the mode, loads the items or stored values and shows a first preview; stepping and
 * sliders then change the selection. Rims and parts are previewed as extra objects held in
 * preview_, while stance moves the car's own anchors. Purchase captures the selection for a later
 * store step, and Close takes the preview away and returns to what is stored. Most methods branch
 * on mode, so it has to be set before the others are called and cleared last.
 */
#include "game/garage/WheelShop.h"
#include "game/car/CarAssembly.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiSprite.h"
#include "game/car/CarKeepers.h"
#include "game/car/CarResourcePaths.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/garage/GarageRules.h"
#include "game/garage/GarageUiKit.h"

namespace dg {

using namespace garage::ui;

namespace {

// Reads ID, name and price from each prefab's root component, without placing the prefab in the
// scene. A prefab without that component is still listed, under its own name.
std::vector<WheelShop::Item> ReadItems(std::string_view folder) {
    std::vector<WheelShop::Item> out;
    for (const auto& prefab : Resources::LoadAll<Prefab>(folder)) {
        WheelShop::Item item;
        item.id = prefab->name();
        if (auto p = prefab->ReadRootComponent<PartProperties>()) {
            // The part number replaces the prefab name when there is one. ShowPreview builds a
            // resource path from this ID and Purchase stores it, so it must match the file to
            // load.
            if (!p->partNo.empty()) item.id = p->partNo;
            item.name = p->name;
            item.price = p->price;
        }
        out.push_back(std::move(item));
    }
    return out;
}

// Uses the current car at the moment of the call. Store steps build their keys from a captured car
// ID instead.
std::string CarKey(std::string_view name) {
    return keys::PerCar(TheManager::currentCarID, name);
}

void SetActive(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.Get()) o->SetActive(on);
}

// The preview wheels stand at the same anchors, so the car's own must be hidden or both sets would
// overlap.
void ShowOwnWheels(bool on) {
    for (const auto& r : TheManager::rims)
        if (GameObject* o = r.Get()) o->SetActive(on);
    for (const auto& t : TheManager::tires)
        if (GameObject* o = t.Get()) o->SetActive(on);
}

// Slider values are converted back and forth, so an unchanged stance may differ in the last
// digits. Exact comparison would then offer it for sale.
bool Same(float a, float b) {
    return std::fabs(a - b) < 1e-4f;
}

}  // namespace

void WheelShop::Build(Transform* ui, GameObject* controller) {
    GameObject* rs = Group(ui, "RimSizeSetterParent", 6, false);
    rimSizePanel = rs;
    Transform* r = &rs->transform();
    Box(r, "RimSizeBack", {{1.0f, 0.5f}, {-170, 120}, {320, 170}}, palette::kPanel);
    Text(r, "RimSizeTitle", "RIM SIZE", {{1.0f, 0.5f}, {-170, 180}, {280, 30}}, 22, palette::kText,
         UiTextAlign::Center, true);
    smallerRimButton = Button(r, "SmallerRimButton", "-", {{1.0f, 0.5f}, {-280, 120}, {70, 60}}, controller,
                              "SmallerRimButton", palette::kButton, "", 34);
    largerRimButton = Button(r, "LargerRimButton", "+", {{1.0f, 0.5f}, {-60, 120}, {70, 60}}, controller,
                             "LargerRimButton", palette::kButton, "", 34);
    rimSizeLabel = Text(r, "RimSizeLabel", "", {{1.0f, 0.5f}, {-170, 120}, {140, 40}}, 26, palette::kText,
                        UiTextAlign::Center, true);
    Box(r, "RimSizeTrack", {{1.0f, 0.5f}, {-170, 62}, {260, 12}}, Color(0.25f, 0.28f, 0.34f, 1.0f), "Bar", 2);
    UiSprite* fill = Box(r, "RimSizeFill", {{1.0f, 0.5f}, {-170, 62}, {260, 12}}, palette::kAccent, "Bar", 3);
    fill->type = UiSpriteType::Filled;
    rimSizeFill_ = fill;

    GameObject* st = Group(ui, "TuningStanceParent", 6, false);
    stancePanel = st;
    Transform* s = &st->transform();
    Box(s, "StanceBack", {{1.0f, 0.5f}, {-170, 100}, {320, 220}}, palette::kPanel);
    Text(s, "StanceTitle", "STANCE", {{1.0f, 0.5f}, {-170, 186}, {280, 30}}, 22, palette::kText,
         UiTextAlign::Center, true);
    Text(s, "CamberCaption", "CAMBER", {{1.0f, 0.5f}, {-250, 144}, {120, 26}}, 18, palette::kMuted,
         UiTextAlign::Left);
    camberPercentage = Text(s, "CamberPercentage", "% 0", {{1.0f, 0.5f}, {-90, 144}, {120, 26}}, 18,
                            palette::kText, UiTextAlign::Right);
    // Both stance sliders report to one handler, which reads the two values together.
    camberSlider =
        Slider(s, "CamberSlider", {{1.0f, 0.5f}, {-170, 116}, {240, 16}}, controller, "OnStanceSlider");
    Text(s, "HeightCaption", "RIDE HEIGHT", {{1.0f, 0.5f}, {-250, 70}, {140, 26}}, 18, palette::kMuted,
         UiTextAlign::Left);
    heightPercentage = Text(s, "HeightPercentage", "% 0", {{1.0f, 0.5f}, {-90, 70}, {120, 26}}, 18,
                            palette::kText, UiTextAlign::Right);
    heightSlider =
        Slider(s, "HeightSlider", {{1.0f, 0.5f}, {-170, 42}, {240, 16}}, controller, "OnStanceSlider");

    GameObject* parts = Group(ui, "PartsMenu", 6, false);
    partsPanel = parts;
    Transform* p = &parts->transform();
    Button(p, "SpoilersButton", "SPOILERS", {{0.5f, 0.0f}, {-90, 50}, {170, 64}}, controller, "OpenSpoilers",
           palette::kButton);
    Button(p, "HoodsButton", "HOODS", {{0.5f, 0.0f}, {90, 50}, {170, 64}}, controller, "OpenHoods",
           palette::kButton);
}

void WheelShop::OpenRims() {
    mode = Mode::Rims;
    items = ReadItems(carpaths::kRims);
    const std::string stored = Prefs::GetString(CarKey(keys::kCurrentRimID));
    storedTireSizeID = Prefs::GetString(CarKey(keys::kCurrentTireSizeID));
    // A car without a stored size uses the one it was loaded with, so atInstalled has something to
    // compare with.
    if (storedTireSizeID.empty()) storedTireSizeID = TheManager::currentTireSizeID;
    // The editor opens at the stored size, not the stock one.
    selectedTireSizeID = storedTireSizeID;
    rimSizeLevel = garage::RimSizeLevel(selectedTireSizeID);
    index = 0;
    // -1 means that the stored rim isn't in the list. The editor then starts at the first rim and
    // counts none as installed.
    installedIndex = -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].id == stored) index = installedIndex = static_cast<int>(i);
    SetActive(rimSizePanel, true);
    ShowOwnWheels(false);
    // A step of 0 leaves the size as it is but fills in the label, the bar and the buttons and
    // shows the first preview.
    ChangeRimSize(0);
}

// Rims, spoilers and hoods share this selector. Stance has no items to step through.
void WheelShop::StepItem(int direction) {
    if (mode == Mode::None || mode == Mode::Stance) return;
    index = garage::ClampIndex(index + direction, static_cast<int>(items.size()));
    ShowPreview();
}

void WheelShop::ChangeRimSize(int step) {
    if (mode != Mode::Rims) return;
    // Clamped, so a tap beyond either end changes nothing.
    rimSizeLevel = std::clamp(rimSizeLevel + step, 0, garage::kMaxRimSizeLevel);
    selectedTireSizeID = garage::TireSizeID(rimSizeLevel);
    // Level 0 is 15 inches, so level 3 reads 18".
    if (UiLabel* l = rimSizeLabel.Get()) l->SetText(std::to_string(15 + rimSizeLevel) + "\"");
    if (UiSprite* f = rimSizeFill_.Get())
        f->fillAmount = static_cast<float>(rimSizeLevel) / static_cast<float>(garage::kMaxRimSizeLevel);
    SetButtonEnabled(largerRimButton.Get(), rimSizeLevel < garage::kMaxRimSizeLevel);
    SetButtonEnabled(smallerRimButton.Get(), rimSizeLevel > 0);
    ShowPreview();
}

// References to objects that are already gone are skipped, so this can be called at any time, also
// twice in a row.
void WheelShop::ClearPreview() {
    for (const auto& o : preview_)
        if (GameObject* g = o.Get()) GameObject::Destroy(g);
    preview_.clear();
}

// Removes the last preview before adding a new one, so repeated calls don't pile up objects. With
// no items or no keeper the car is left without a preview.
void WheelShop::ShowPreview() {
    ClearPreview();
    if (items.empty()) return;
    const Item& item = items[static_cast<size_t>(garage::ClampIndex(index, static_cast<int>(items.size())))];
    PartKeeperSimple* keeper = TheManager::currentPartKeeperSimple.Get();
    if (!keeper) return;
    if (mode == Mode::Rims) {
        auto rim = Resources::Load<Prefab>(carpaths::Rim(item.id));
        auto tire = Resources::Load<Prefab>(carpaths::Tire("Standard", selectedTireSizeID));
        // One scale per tyre size, worked out once for all four wheels.
        const float s = CarAssembly::CurrentRimSize(selectedTireSizeID);
        for (int k = 0; k < 4; ++k) {
            GameObject* anchor = keeper->wheelPositions[static_cast<size_t>(k)].Get();
            if (!anchor) continue;
            // Wheels 1 and 3 are turned by 180 degrees, so that the outer face of the rim points
            // away from the car on both sides.
            const Quat facing = QuatFromEuler(Vec3(0.0f, k % 2 == 0 ? 0.0f : 180.0f, 0.0f));
            const Vec3 at = anchor->transform().position();
            if (rim) {
                GameObject* o = Resources::Instantiate(*rim, &anchor->transform());
                // Placed by world position, so an offset saved in the prefab doesn't shift the
                // wheel off its anchor.
                o->transform().SetPosition(at);
                o->transform().SetLocalRotation(facing);
                // Just the diameter is scaled; the width along X stays. The tyre below needs no
                // scale because its prefab is already chosen by size.
                o->transform().SetLocalScale(Vec3(1.0f, s, s));
                preview_.emplace_back(o);
            }
            if (tire) {
                GameObject* o = Resources::Instantiate(*tire, &anchor->transform());
                o->transform().SetPosition(at);
                o->transform().SetLocalRotation(facing);
                preview_.emplace_back(o);
            }
        }
    } else if (mode == Mode::Spoilers || mode == Mode::Hoods) {
        // Spoilers and hoods are kept in folders per car, unlike rims, which share one folder.
        const std::string folder = mode == Mode::Spoilers ? carpaths::Spoilers(TheManager::currentCarID)
                                                          : carpaths::Hoods(TheManager::currentCarID);
        GameObject* anchor = keeper->partsParentPosition.Get();
        // A fitted part isn't hidden here; Showroom::ShowFittedParts does that.
        if (auto part = Resources::Load<Prefab>(folder + item.id); part && anchor) {
            GameObject* o = Resources::Instantiate(*part, &anchor->transform());
            o->transform().SetLocalPosition(Vec3(0.0f));
            o->transform().SetLocalRotation(Quat(1, 0, 0, 0));
            preview_.emplace_back(o);
        }
    }
}

void WheelShop::OpenStance() {
    mode = Mode::Stance;
    camber = Prefs::GetFloat(CarKey(keys::kCurrentCamberValue));
    height = Prefs::GetFloat(CarKey(keys::kCurrentSuspensionHeightValue));
    // Set without notifying, because the handler reads both sliders. Moving the first would
    // otherwise overwrite height with the old position of the second.
    if (UiSlider* s = camberSlider.Get()) s->SetValueWithoutNotify(garage::SliderFromCamber(camber));
    if (UiSlider* s = heightSlider.Get()) s->SetValueWithoutNotify(garage::SliderFromHeight(height));
    SetActive(stancePanel, true);
    // Runs the handler once, now that both sliders are right, to fill the labels and pose the car.
    OnStanceSlider();
}

// Takes camber and height from the sliders, so these are the source and the fields the result. It
// changes the built car itself, which is why Close has to set the stance back.
void WheelShop::OnStanceSlider() {
    if (mode != Mode::Stance) return;
    const float c = camberSlider.Get() ? camberSlider.Get()->value : 0.0f;
    const float h = heightSlider.Get() ? heightSlider.Get()->value : 0.0f;
    camber = garage::CamberFromSlider(c);
    height = garage::HeightFromSlider(h);
    if (UiLabel* l = camberPercentage.Get()) l->SetText(garage::PercentLabel(c));
    if (UiLabel* l = heightPercentage.Get()) l->SetText(garage::PercentLabel(h));
    // The display car has no wheel physics: the stance shows as the wheels' tilt and the body's height.
    PartKeeperSimple* keeper = TheManager::currentPartKeeperSimple.Get();
    if (!keeper) return;
    for (int k = 0; k < 4; ++k) {
        GameObject* a = keeper->wheelPositions[static_cast<size_t>(k)].Get();
        if (!a) continue;
        // The sign is mirrored between the sides: a camber of 5 tilts wheels 0 and 2 by 5 degrees
        // and wheels 1 and 3 by -5.
        a->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, (k % 2 == 0 ? 1.0f : -1.0f) * camber));
    }
    // A height of 0.1 leaves the body where it is. At 0.2 the offset is (0.2 - 0.1) * 0.6 = 0.06.
    if (GameObject* body = keeper->partsParentPosition.Get())
        body->transform().SetLocalPosition(Vec3(0.0f, (height - 0.1f) * 0.6f, 0.0f));
}

// Expects Spoilers or Hoods; any mode other than Spoilers is handled as hoods.
void WheelShop::OpenParts(Mode which) {
    mode = which;
    const std::string folder = which == Mode::Spoilers ? carpaths::Spoilers(TheManager::currentCarID)
                                                       : carpaths::Hoods(TheManager::currentCarID);
    items = ReadItems(folder);
    const std::string stored =
        Prefs::GetString(CarKey(which == Mode::Spoilers ? keys::kCurrentSpoilerID : keys::kCurrentHoodID));
    index = 0;
    // Stays -1 when a part is stored that the list doesn't contain, so each item can then be
    // bought.
    installedIndex = -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].id == stored) index = installedIndex = static_cast<int>(i);
    // With nothing stored, the first item counts as the one on the car and can't be bought.
    if (installedIndex < 0 && !items.empty() && stored.empty()) installedIndex = 0;  // nothing fitted yet
    ShowPreview();
}

// Works the same after a purchase and after leaving unpaid: it goes back to the stored values,
// which a completed purchase has already changed.
void WheelShop::Close(bool) {
    ClearPreview();
    if (mode == Mode::Rims) ShowOwnWheels(true);
    if (mode == Mode::Stance) {
        // Read again instead of remembered from opening, so a stance that was just bought stays on
        // the car.
        const float c = Prefs::GetFloat(CarKey(keys::kCurrentCamberValue));
        const float h = Prefs::GetFloat(CarKey(keys::kCurrentSuspensionHeightValue));
        camber = c;
        height = h;
        mode = Mode::Stance;
        if (UiSlider* s = camberSlider.Get()) s->SetValueWithoutNotify(garage::SliderFromCamber(c));
        if (UiSlider* s = heightSlider.Get()) s->SetValueWithoutNotify(garage::SliderFromHeight(h));
        // Must run while the mode is still Stance, since the handler returns at once in any other
        // mode and the unpaid pose would remain.
        OnStanceSlider();
    }
    SetActive(rimSizePanel, false);
    SetActive(stancePanel, false);
    // Cleared after the steps above, which need to know what was open.
    mode = Mode::None;
    items.clear();
}

// Stance has one price for both sliders together, however far they are moved. The other modes use
// the price of the selected item.
int WheelShop::price() const {
    if (mode == Mode::Stance) return TheManager::partPrice(300);
    if (items.empty()) return 0;
    return items[static_cast<size_t>(garage::ClampIndex(index, static_cast<int>(items.size())))].price;
}

std::string WheelShop::title() const {
    switch (mode) {
        case Mode::Rims:
            return "RIMS";
        case Mode::Stance:
            return "TUNING STANCE";
        case Mode::Spoilers:
            return "SPOILERS";
        case Mode::Hoods:
            return "HOODS";
        default:
            return "";
    }
}

// Counts from 1 for the player: index 2 of 12 items gives "3 / 12", with the item's name on a
// second line if it has one.
std::string WheelShop::selectorText() const {
    if (items.empty()) return "-";
    const Item& item = items[static_cast<size_t>(garage::ClampIndex(index, static_cast<int>(items.size())))];
    return std::to_string(index + 1) + " / " + std::to_string(items.size()) +
           (item.name.empty() ? "" : "\n" + item.name);
}

bool WheelShop::atInstalled() const {
    // Rim and size must both match, so the fitted rim in another size counts as a change and can
    // be bought.
    if (mode == Mode::Rims) return index == installedIndex && selectedTireSizeID == storedTireSizeID;
    if (mode == Mode::Stance)
        return Same(camber, Prefs::GetFloat(CarKey(keys::kCurrentCamberValue))) &&
               Same(height, Prefs::GetFloat(CarKey(keys::kCurrentSuspensionHeightValue)));
    return index == installedIndex;
}

// Fills reason just when it returns an empty purchase; otherwise the caller's text is left alone.
garage::PendingPurchase WheelShop::Purchase(std::string& reason) const {
    garage::PendingPurchase p;
    // Checked before atInstalled, whose index comparison means nothing without an open editor or
    // items.
    if (mode == Mode::None || (mode != Mode::Stance && items.empty())) {
        reason = "NOTHING TO INSTALL";
        return p;
    }
    if (atInstalled()) {
        reason = "THIS IS ALREADY ON YOUR CAR";
        return p;
    }
    p.what = title();
    p.price = price();
    // The store steps below hold copies of the car ID and the selection, because Close or a change
    // of car may come before they run.
    const std::string car = TheManager::currentCarID;
    if (mode == Mode::Stance) {
        const float c = camber, h = height;
        p.store = [car, c, h] {
            Prefs::SetFloat(keys::PerCar(car, keys::kCurrentCamberValue), c);
            Prefs::SetFloat(keys::PerCar(car, keys::kCurrentSuspensionHeightValue), h);
        };
        return p;
    }
    const std::string id =
        items[static_cast<size_t>(garage::ClampIndex(index, static_cast<int>(items.size())))].id;
    if (mode == Mode::Rims) {
        const std::string size = selectedTireSizeID;
        // Rim and size are stored by one step, as they were chosen and paid for together.
        p.store = [car, id, size] {
            Prefs::SetString(keys::PerCar(car, keys::kCurrentRimID), id);
            Prefs::SetString(keys::PerCar(car, keys::kCurrentTireSizeID), size);
        };
    } else {
        // The key is settled now, since mode may be different by the time the step runs.
        const auto key =
            keys::PerCar(car, mode == Mode::Spoilers ? keys::kCurrentSpoilerID : keys::kCurrentHoodID);
        p.store = [key, id] { Prefs::SetString(key, id); };
    }
    return p;
}

}  // namespace dg
