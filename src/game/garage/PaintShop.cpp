/*
 * Drives the garage's paint editors: paint, plating, vinyls, window tint and under-glow. Build
 * creates the widgets and has to run before anything else. An Open method then selects the editor
 * and loads its working state, and the picker, slider, swatch and selector handlers change that
 * state. They end in ApplyColor, which previews the result on the shared car materials in
 * TheManager and saves nothing. Purchase compares the same state with the current car's saved
 * prefs and returns a store closure; only running that closure writes the prefs.
 */
#include "game/garage/PaintShop.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiSprite.h"
#include "game/car/CarResourcePaths.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/garage/GarageUiKit.h"
#include "game/garage/MainGarageManager.h"

namespace dg {

using namespace garage::ui;

namespace {

// Offsets from the right-middle anchor, used by both Build and PlaceThumbs so that the thumbs stay
// on the picker. The square covers x -280 to -60 and y -10 to 210.
constexpr Vec2 kSquareCenter{-170.0f, 100.0f};
constexpr float kSquareSize = 220.0f;
constexpr Vec2 kHueCenter{-170.0f, -35.0f};
constexpr Vec2 kHueSize{220.0f, 28.0f};

// These names end up inside pref keys, so renaming one would cut cars off from the values already
// saved under the old key.
const char* PartName(PaintShop::Part p) {
    switch (p) {
        case PaintShop::Part::Body:
            return "Body";
        case PaintShop::Part::Hood:
            return "Hood";
        case PaintShop::Part::Roof:
            return "Roof";
        case PaintShop::Part::Spoiler:
            return "Spoiler";
        case PaintShop::Part::Rim:
            return "Rim";
        default:
            return "Caliper";
    }
}
// For the hood and "Softness" this wraps "CurrentHoodSoftness" in the current car's key. Purchase
// assembles the same names itself, so the two patterns have to stay identical.
std::string PartKey(PaintShop::Part p, const char* what) {
    return keys::PerCar(TheManager::currentCarID, std::string("Current") + PartName(p) + what);
}

// Collapses the anchor to a single point and puts half the size on each side of the centre. Centre
// (-170, 100) with size 22 gives offsets (-181, 89) to (-159, 111).
void PlaceAt(UiSprite* s, Vec2 anchor, Vec2 center, Vec2 size) {
    if (!s) return;
    s->anchor.min = s->anchor.max = anchor;
    s->anchor.offsetMin = center - size * 0.5f;
    s->anchor.offsetMax = center + size * 0.5f;
    s->UpdateAnchors();
}

// Colours go through HSB and back, so exact equality would report changes that are only rounding.
// The tolerance is still far below one 8-bit colour step, about 0.0039.
bool Same(float a, float b) {
    return std::fabs(a - b) < 1e-4f;
}
// Alpha counts too, which is what lets a window tint that differs only in darkness pass as a
// change.
bool Same(const Color& a, const Color& b) {
    return Same(a.r, b.r) && Same(a.g, b.g) && Same(a.b, b.b) && Same(a.a, b.a);
}

void SetActive(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.Get()) o->SetActive(on);
}

// Lists the file stems in a vinyl type's folder. The error_code overload turns a folder that
// cannot be opened into an empty list, and the callers handle that case.
std::vector<std::string> VinylNames(const std::string& type) {
    std::vector<std::string> names;
    std::error_code ec;
    const auto dir = Resources::Root() / carpaths::Vinyls(type);
    for (const auto& f : std::filesystem::directory_iterator(dir, ec))
        if (f.is_regular_file()) names.push_back(f.path().stem().string());
    // Directory order is unspecified. Sorting keeps a vinyl's index the same from one opening to
    // the next, and StepVinyl gives index 0 special treatment.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Picking on the press itself makes a plain tap work without a drag; the release is ignored.
void ColorPickerArea::OnPress(bool pressed) {
    if (pressed) Pick();
}

// The drag delta is ignored and the pointer's absolute position read again, so the thumb cannot
// drift away from the finger.
void ColorPickerArea::OnDrag(Vec2) {
    Pick();
}

// Turns the first pointer's position into fractions of the widget's own rectangle. The clamp holds
// a drag that leaves the widget at its nearest edge. Three quarters of the way across gives fx
// 0.75, used as the hue on the strip and as the saturation on the square.
void ColorPickerArea::Pick() {
    auto* w = gameObject().GetComponent<UiSprite>();
    MainGarageManager* m = MainGarageManager::instance.Get();
    if (!w || !m || Input::pointerCount() == 0) return;
    const Vec2 local = UiScreenToLocal(w->localToScreen(), Input::GetPointer(0).position);
    const Vec2 lo = w->localMin(), hi = w->localMax();
    const float fx = std::clamp((local.x - lo.x) / (hi.x - lo.x), 0.0f, 1.0f);
    const float fy = std::clamp((local.y - lo.y) / (hi.y - lo.y), 0.0f, 1.0f);
    if (hue)
        m->SetHue(fx);
    else
        m->SetSaturationBrightness(fx, fy);
}

void ColorPickerArea::Reflect() {
    TypeBuilder<ColorPickerArea>("ColorPickerArea").Field("hue", &ColorPickerArea::hue);
}

// Built on the first call and shared afterwards. A swatch's position is also the argument its
// button passes to ChooseMetal. The last number multiplies the part's base price: gold on the body
// is 5 * 50 = 250 before paintPrice.
const std::array<PaintShop::Swatch, 6>& PaintShop::Swatches() {
    static const std::array<Swatch, 6> kSwatches = {{
        {"CHROME", Color(0.86f, 0.87f, 0.90f, 1.0f), 1.0f, 3},
        {"GOLD", Color(0.95f, 0.74f, 0.28f, 1.0f), 0.95f, 5},
        {"COPPER", Color(0.80f, 0.45f, 0.30f, 1.0f), 0.9f, 4},
        {"GUNMETAL", Color(0.30f, 0.32f, 0.35f, 1.0f), 0.85f, 2},
        {"TITANIUM", Color(0.58f, 0.58f, 0.62f, 1.0f), 0.9f, 2},
        {"BLUE CHROME", Color(0.35f, 0.55f, 0.95f, 1.0f), 1.0f, 6},
    }};
    return kSwatches;
}

// Creates the whole panel under ui and wires each button to the controller by operation name. It
// appends to strips_ without clearing it, so it is meant to run once per PaintShop.
void PaintShop::Build(Transform* ui, GameObject* controller) {
    GameObject* g = Group(ui, "VisualPanel", 5, false);
    panel = g;
    Transform* t = &g->transform();
    // Makes one row of buttons. The operation string serves both as the controller call and, with
    // "Button" added, as the object name. Registering the row in strips_ is what allows
    // ShowSubStrip to hide it.
    auto strip = [&](const char* stripName, std::initializer_list<std::pair<const char*, const char*>> items,
                     const char* icon) {
        GameObject* s = Group(t, stripName, 1, false);
        const float n = static_cast<float>(items.size());
        // Centres the row on a pitch of 128: seven buttons run from -384 to 384, three from -128
        // to 128. A width of 122 leaves a gap of 6.
        float x = -(n - 1.0f) * 64.0f;
        for (const auto& [caption, op] : items) {
            Button(&s->transform(), std::string(op) + "Button", caption, {{0.5f, 0.0f}, {x, 50}, {122, 64}},
                   controller, op, palette::kButton, icon, 17);
            x += 128.0f;
        }
        strips_.emplace_back(s);
        return s;
    };
    mainStrip = strip("CustomizationButtons",
                      {{"PAINT", "OpenPaint"},
                       {"VINYLS", "OpenVinyls"},
                       {"METAL", "OpenMetal"},
                       {"LEDS", "OpenLeds"},
                       {"TINT", "OpenWindowTint"},
                       {"RIMS", "OpenRims"},
                       {"STANCE", "OpenTuningStance"}},
                      "");
    paintStrip = strip("PaintButtons",
                       {{"BODY", "OpenFullPaint"},
                        {"HOOD", "OpenHoodPaint"},
                        {"ROOF", "OpenRoofPaint"},
                        {"SPOILER", "OpenSpoilerPaint"},
                        {"RIMS", "OpenRimPaint"},
                        {"CALIPERS", "OpenCaliperPaint"}},
                       "");
    metalStrip = strip("MetalButtons",
                       {{"BODY", "OpenFullMetal"},
                        {"HOOD", "OpenHoodMetal"},
                        {"ROOF", "OpenRoofMetal"},
                        {"SPOILER", "OpenSpoilerMetal"},
                        {"RIMS", "OpenRimMetal"},
                        {"CALIPERS", "OpenCaliperMetal"}},
                       "");
    vinylStrip = strip(
        "VinylButtons",
        {{"PLAIN", "OpenPlainVinyls"}, {"COLORFUL", "OpenColorfulVinyls"}, {"CAMO", "OpenCamouflageVinyls"}},
        "");

    // The editor column on the right.
    editorTitle = Text(t, "EditorTitle", "", {{1.0f, 0.5f}, {-170, 250}, {320, 34}}, 24, palette::kText,
                       UiTextAlign::Center, true);
    editorBack = &Box(t, "EditorBack", {{1.0f, 0.5f}, {-170, 20}, {330, 520}}, palette::kPanel, "Panel", -1)
                      ->gameObject();
    // Hidden until ShowEditorWidgets shows it; CloseEditor hides it again.
    editorBack.Get()->SetActive(false);
    GameObject* p = Group(t, "ColorSetterParent", 2, false);
    picker = p;
    Transform* pt = &p->transform();
    // Three sprites share one rectangle: a white base, a hue layer that PlaceThumbs recolours, and
    // a black layer. Only the black one takes the pointer, so a single ColorPickerArea serves the
    // whole square.
    Box(pt, "SquareWhite", {{1.0f, 0.5f}, kSquareCenter, Vec2(kSquareSize)}, Color::White(), "Bar", 1);
    pickerSquareHue = Box(pt, "SquareHue", {{1.0f, 0.5f}, kSquareCenter, Vec2(kSquareSize)},
                          Color(1, 0, 0, 1), "SatRamp", 2);
    UiSprite* dark = Box(pt, "ColorSquare", {{1.0f, 0.5f}, kSquareCenter, Vec2(kSquareSize)},
                         Color(0, 0, 0, 1), "DarkRamp", 3);
    dark->hitArea = true;
    dark->gameObject().AddComponent<ColorPickerArea>();
    UiSprite* hueStrip = Box(pt, "HueStrip", {{1.0f, 0.5f}, kHueCenter, kHueSize}, Color::White(), "Hue", 2);
    hueStrip->hitArea = true;
    // The flag sends Pick to SetHue; the square's area leaves it unset and so reaches
    // SetSaturationBrightness.
    hueStrip->gameObject().AddComponent<ColorPickerArea>()->hue = true;
    squareThumb =
        Box(pt, "SquareThumb", {{1.0f, 0.5f}, kSquareCenter, Vec2(22.0f)}, Color::White(), "Disc", 6);
    hueThumb =
        Box(pt, "HueThumb", {{1.0f, 0.5f}, kHueCenter, Vec2(14.0f, 40.0f)}, Color::White(), "Panel", 6);

    GameObject* soft = Group(t, "SoftnessGroup", 2, false);
    softnessGroup = soft;
    Text(&soft->transform(), "GlossCaption", "GLOSS", {{1.0f, 0.5f}, {-250, -72}, {120, 26}}, 18,
         palette::kMuted, UiTextAlign::Left);
    softnessPercentage = Text(&soft->transform(), "SoftnessPercentage", "% 0",
                              {{1.0f, 0.5f}, {-90, -72}, {120, 26}}, 18, palette::kText, UiTextAlign::Right);
    softnessSlider = Slider(&soft->transform(), "SoftnessSlider", {{1.0f, 0.5f}, {-170, -100}, {240, 16}},
                            controller, "OnSoftnessSlider");
    // Occupies the same place as the gloss group, so an editor may show one of the two but not
    // both.
    GameObject* tint = Group(t, "TintGroup", 2, false);
    tintGroup = tint;
    Text(&tint->transform(), "TintCaption", "TINT", {{1.0f, 0.5f}, {-250, -72}, {120, 26}}, 18,
         palette::kMuted, UiTextAlign::Left);
    transparencyPercentage =
        Text(&tint->transform(), "TransparencyPercentage", "% 0", {{1.0f, 0.5f}, {-90, -72}, {120, 26}}, 18,
             palette::kText, UiTextAlign::Right);
    tintSlider = Slider(&tint->transform(), "TintSlider", {{1.0f, 0.5f}, {-170, -100}, {240, 16}}, controller,
                        "OnTintSlider");

    GameObject* metals = Group(t, "MetalSelectorParent", 2, false);
    metalSwatches = metals;
    for (size_t i = 0; i < Swatches().size(); ++i) {
        const Swatch& s = Swatches()[i];
        // Lays the swatches out three to a row. Index 4 is column 1 of row 1, which puts it at x
        // -260 + 90 = -170 and y 160 - 110 = 50; the integer division is intended.
        const float x = -260.0f + static_cast<float>(i % 3) * 90.0f;
        const float y = 160.0f - static_cast<float>(i / 3) * 110.0f;
        GameObject* b = Button(&metals->transform(), "MetalSwatch" + std::to_string(i), "",
                               {{1.0f, 0.5f}, {x, y}, {76, 76}}, controller, "ChooseMetal", s.color);
        SetButtonArgument(b, static_cast<int>(i));
        Text(&b->transform(), "SwatchName", s.name, {{1.0f, 0.5f}, {x, y - 52}, {90, 22}}, 13,
             palette::kMuted);
    }

    GameObject* sel = Group(t, "SelectorDotsParent", 2, false);
    selector = sel;
    Box(&sel->transform(), "SelectorBack", {{0.0f, 0.5f}, {130, 0}, {220, 190}}, palette::kPanel);
    selectorDown = Button(&sel->transform(), "SelectorDownArrow", "", {{0.0f, 0.5f}, {75, 40}, {90, 80}},
                          controller, "SelectorDown", palette::kButton, "Back");
    selectorUp = Button(&sel->transform(), "SelectorUpArrow", "", {{0.0f, 0.5f}, {185, 40}, {90, 80}},
                        controller, "SelectorUp", palette::kButton, "Arrow");
    selectorLabel = Text(&sel->transform(), "SelectorLabel", "1 / 1", {{0.0f, 0.5f}, {130, -45}, {200, 70}},
                         22, palette::kText, UiTextAlign::Center, true);

    GameObject* cost = Group(t, "CustomizationCostParent", 2, false);
    costParent = cost;
    Box(&cost->transform(), "CostBack", {{1.0f, 0.5f}, {-170, -160}, {280, 50}}, palette::kPanelLight);
    Icon(&cost->transform(), "CostIcon", "Cash", {{1.0f, 0.5f}, {-280, -160}, {30, 30}}, palette::kCash);
    costLabel = Text(&cost->transform(), "CustomizationCostLabel", "0",
                     {{1.0f, 0.5f}, {-160, -160}, {200, 36}}, 26, palette::kText, UiTextAlign::Center, true);
    installButton = Button(t, "InstallButton", "PAINT", {{1.0f, 0.5f}, {-170, -222}, {260, 60}}, controller,
                           "ConfirmationAskCustomization", palette::kGo, "Check", 24);
    installButton.Get()->SetActive(false);
    // The caption changes with the editor, so its label is looked up once and kept for ShowPrice.
    // The lookup goes by the child's name, "Caption"; if it finds nothing, the caption simply
    // stays as built.
    if (Transform* c = installButton.Get()->transform().Find("Caption"))
        installCaption = c->gameObject().GetComponent<UiLabel>();
    // Covers the same rectangle as the install button. ShowPrice and StepVinyl therefore switch
    // between the two.
    GameObject* done = Group(t, "InstalledSprite", 2, false);
    installedSprite = done;
    Box(&done->transform(), "InstalledBack", {{1.0f, 0.5f}, {-170, -222}, {260, 60}}, palette::kPanelLight);
    Text(&done->transform(), "InstalledLabel", "INSTALLED", {{1.0f, 0.5f}, {-170, -222}, {240, 40}}, 24,
         palette::kCash, UiTextAlign::Center, true);
}

void PaintShop::ShowMainStrip() {
    ShowSubStrip(mainStrip.Get());
}

// Compares each registered strip with the argument, so at most one stays visible. Passing null
// hides them all, which is how an editor clears the bottom row.
void PaintShop::ShowSubStrip(GameObject* strip) {
    for (const auto& s : strips_)
        if (GameObject* o = s.Get()) o->SetActive(o == strip);
    if (strip) FadeIn(strip, 0.3f);
}

// The pointer can be empty, so callers test it before use.
std::shared_ptr<Material> PaintShop::MaterialOf(Part p) const {
    switch (p) {
        case Part::Body:
            return TheManager::carMainMaterial;
        case Part::Hood:
            return TheManager::hoodMat;
        case Part::Roof:
            return TheManager::roofMat;
        case Part::Spoiler:
            return TheManager::spoilerMat;
        case Part::Rim:
            return TheManager::rimMat;
        default:
            return TheManager::caliperMat;
    }
}

// Sets all five groups on every call, so nothing from the previously opened editor remains. The
// price and install widgets are left to ShowPrice and the Open methods.
void PaintShop::ShowEditorWidgets(bool pickerOn, bool softnessOn, bool tintOn, bool metalOn,
                                  bool selectorOn) {
    SetActive(picker, pickerOn);
    SetActive(softnessGroup, softnessOn);
    SetActive(tintGroup, tintOn);
    SetActive(metalSwatches, metalOn);
    SetActive(selector, selectorOn);
    SetActive(editorBack, true);
    ShowSubStrip(nullptr);
}

// Stores the amount that Purchase will charge, which keeps the label and the charge equal. It
// expects the final price, after paintPrice, and always brings back the install button in place of
// the installed mark.
void PaintShop::ShowPrice(int p, const char* caption) {
    price = p;
    if (UiLabel* l = costLabel.Get()) l->SetText(garage::FormatN0(p));
    if (UiLabel* l = installCaption.Get()) l->SetText(caption);
    SetActive(costParent, true);
    SetActive(installButton, true);
    SetActive(installedSprite, false);
}

// Loads the part's look without calling ApplyColor, so the car does not change until the picker or
// slider is used. Both tables are indexed by the value of Part and have to follow the order of
// that enum.
void PaintShop::OpenPaint(Part p) {
    static const char* kNames[] = {"FULL BODY PAINT", "HOOD PAINT", "ROOF PAINT",
                                   "SPOILER PAINT",   "RIMS PAINT", "CALIPER PAINT"};
    static const int kPrices[] = {1000, 100, 100, 100, 1000, 50};
    editor = Editor::Paint;
    part = p;
    name = kNames[static_cast<int>(p)];
    const auto m = MaterialOf(p);
    // The starting colour comes from the live material, while the gloss comes from the saved
    // prefs.
    colorToSet = m ? m->color() : Color::White();
    softness = Prefs::GetFloat(PartKey(p, "Softness"));
    metallic = 0.0f;  // painting removes plating
    ShowEditorWidgets(true, true, false, false, false);
    // Set silently because color still belongs to the previous editor at this point; a
    // notification would raise the slider's handler too early.
    if (UiSlider* s = softnessSlider.Get()) s->SetValueWithoutNotify(garage::SliderFromSoftness(softness));
    if (UiLabel* l = softnessPercentage.Get())
        l->SetText(garage::PercentLabel(garage::SliderFromSoftness(softness)));
    color = garage::ToHSB(colorToSet);
    PlaceThumbs();
    if (UiLabel* l = editorTitle.Get()) l->SetText(name);
    ShowPrice(TheManager::paintPrice(kPrices[static_cast<int>(p)]), "PAINT");
}

// Opens with no metal chosen. Until ChooseMetal runs, price and install button stay hidden,
// ApplyColor leaves the car alone and Purchase refuses.
void PaintShop::OpenMetal(Part p) {
    static const char* kNames[] = {"FULL BODY METAL", "HOOD METAL", "ROOF METAL",
                                   "SPOILER METAL",   "RIMS METAL", "CALIPER METAL"};
    static const int kBase[] = {50, 10, 10, 7, 15, 4};
    editor = Editor::Metal;
    part = p;
    name = kNames[static_cast<int>(p)];
    softness = Prefs::GetFloat(PartKey(p, "Softness"));
    metallic = Prefs::GetFloat(PartKey(p, "Metallic"));
    metalBase = kBase[static_cast<int>(p)];
    metalChosen = false;
    ShowEditorWidgets(false, false, false, true, false);
    if (UiSlider* s = softnessSlider.Get()) s->SetValueWithoutNotify(garage::SliderFromSoftness(softness));
    if (UiLabel* l = editorTitle.Get()) l->SetText(name);
    SetActive(costParent, false);
    SetActive(installButton, false);
    SetActive(installedSprite, false);
    if (UiLabel* l = installCaption.Get()) l->SetText("PLATE");
}

// Previews the swatch and only now reveals the gloss slider and price. Copper on the rims costs 4
// * 15 = 60 before paintPrice. The swatch goes into colorToSet, not into the picker's color, and
// the plating cases read it from there.
void PaintShop::ChooseMetal(int i) {
    if (editor != Editor::Metal) return;
    const Swatch& s =
        Swatches()[static_cast<size_t>(garage::ClampIndex(i, static_cast<int>(Swatches().size())))];
    colorToSet = s.color;
    metallic = s.metallic;
    metalChosen = true;
    ApplyColor();
    SetActive(softnessGroup, true);
    if (UiLabel* l = softnessPercentage.Get())
        l->SetText(garage::PercentLabel(garage::SliderFromSoftness(softness)));
    ShowPrice(TheManager::paintPrice(s.priceMultiplier * metalBase), "PLATE");
}

// Lists the vinyls of one type and starts at the installed one if it belongs to that type,
// otherwise at the first in white.
void PaintShop::OpenVinyls(const std::string& type, int basePrice, const std::string& title) {
    editor = Editor::Vinyl;
    name = title;
    vinylType = type;
    vinylNames = VinylNames(type);
    transparency = 1.0f;
    colorToSet = Color::White();
    const std::string storedType =
        Prefs::GetString(keys::PerCar(TheManager::currentCarID, keys::kCurrentVinylType));
    const std::string storedName =
        Prefs::GetString(keys::PerCar(TheManager::currentCarID, keys::kCurrentVinylName));
    vinylIndex = 0;
    // A marker that no real index can equal, so nothing counts as installed unless the loop below
    // finds a match.
    vinylInstalledIndex = -1000;
    if (storedType == type) {
        // With files a, b, c and "b" saved, both indices become 1. If the saved file is no longer
        // in the folder, the list opens at index 0 with nothing marked as installed.
        for (size_t i = 0; i < vinylNames.size(); ++i)
            if (vinylNames[i] == storedName) vinylIndex = vinylInstalledIndex = static_cast<int>(i);
        if (vinylInstalledIndex >= 0)
            colorToSet = Prefs::GetColor(keys::PerCar(TheManager::currentCarID, keys::kCurrentVinylColor));
    }
    ShowEditorWidgets(true, false, false, false, true);
    color = garage::ToHSB(colorToSet);
    PlaceThumbs();
    if (UiLabel* l = editorTitle.Get()) l->SetText(name);
    ShowPrice(TheManager::paintPrice(basePrice), "PAINT");
    // A step of 0 loads the texture and refreshes the selector. It has to follow ShowPrice, which
    // shows the install button unconditionally; this call hides it again when the vinyl is already
    // installed.
    StepVinyl(0);
}

// Moves the selection, then updates the preview and every widget that depends on it. The chosen
// colour carries over from one vinyl to the next.
void PaintShop::StepVinyl(int direction) {
    if (editor != Editor::Vinyl) return;
    const int n = static_cast<int>(vinylNames.size());
    vinylIndex = garage::ClampIndex(vinylIndex + direction, n);
    if (UiLabel* l = selectorLabel.Get())
        l->SetText(n ? std::to_string(vinylIndex + 1) + " / " + std::to_string(n) : "-");
    SetButtonEnabled(selectorUp.Get(), vinylIndex + 1 < n);
    SetButtonEnabled(selectorDown.Get(), vinylIndex > 0);
    // The first vinyl in sorted order gets no colour picker. Adding a file that sorts ahead of it
    // would hand that role to the new file.
    SetActive(picker, n > 0 && vinylIndex != 0);
    if (n > 0) {
        const auto tex =
            Resources::Load<Texture>(carpaths::Vinyl(vinylType, vinylNames[static_cast<size_t>(vinylIndex)]));
        // Vinyls cover the body, hood and roof but not the spoiler; ApplyColor tints the same
        // three materials.
        for (const auto& m : {TheManager::carMainMaterial, TheManager::hoodMat, TheManager::roofMat})
            if (m) m->SetTexture("_OverlayMainTex", tex);
    }
    ApplyColor();
    // Decided by index alone, matching the test in Purchase. With an empty list the price and
    // install button are hidden.
    const bool installed = vinylIndex == vinylInstalledIndex;
    SetActive(installButton, !installed && n > 0);
    SetActive(costParent, !installed && n > 0);
    SetActive(installedSprite, installed);
}

// A car without LEDs starts from a default blue. Unlike the paint editor, this one calls
// ApplyColor at once, so the glow shows before the picker is touched.
void PaintShop::OpenLeds() {
    editor = Editor::Led;
    name = "LEDS";
    const bool has = Prefs::GetInt(keys::PerCar(TheManager::currentCarID, keys::kCarLedEnabled)) == 1;
    colorToSet = has ? Prefs::GetColor(keys::PerCar(TheManager::currentCarID, keys::kCurrentCarLedColor))
                     : Color(0.2f, 0.6f, 1.0f, 1.0f);
    ShowEditorWidgets(true, false, false, false, false);
    color = garage::ToHSB(colorToSet);
    PlaceThumbs();
    ApplyColor();
    if (UiLabel* l = editorTitle.Get()) l->SetText("LED UNDER-GLOW");
    ShowPrice(TheManager::paintPrice(500), "INSTALL");
}

void PaintShop::OpenTint() {
    editor = Editor::Tint;
    name = "WINDOW TINT";
    colorToSet = Prefs::GetColor(keys::PerCar(TheManager::currentCarID, keys::kCurrentWindowColor));
    // The picker edits only hue, saturation and brightness, so the alpha is kept apart and put
    // back by ApplyColor and Purchase.
    transparency = colorToSet.a;
    ShowEditorWidgets(true, false, true, false, false);
    if (UiSlider* s = tintSlider.Get()) s->SetValueWithoutNotify(garage::SliderFromTintAlpha(transparency));
    if (UiLabel* l = transparencyPercentage.Get())
        l->SetText(garage::PercentLabel(garage::SliderFromTintAlpha(transparency)));
    color = garage::ToHSB(colorToSet);
    PlaceThumbs();
    if (UiLabel* l = editorTitle.Get()) l->SetText(name);
    ShowPrice(TheManager::paintPrice(200), "APPLY");
}

// The picker's state is held as HSB. That way the hue survives while saturation or brightness is
// zero, where a conversion back from RGB would lose it.
void PaintShop::SetHue(float h) {
    color.h = std::clamp(h, 0.0f, 1.0f);
    PlaceThumbs();
    ApplyColor();
}

void PaintShop::SetSaturationBrightness(float s, float b) {
    color.s = std::clamp(s, 0.0f, 1.0f);
    color.b = std::clamp(b, 0.0f, 1.0f);
    PlaceThumbs();
    ApplyColor();
}

// The label shows the slider's own value, while softness holds the converted one that is previewed
// and saved.
void PaintShop::OnSoftness() {
    if (UiSlider* s = softnessSlider.Get()) {
        softness = garage::SoftnessFromSlider(s->value);
        if (UiLabel* l = softnessPercentage.Get()) l->SetText(garage::PercentLabel(s->value));
    }
    ApplyColor();
}

void PaintShop::OnTint() {
    if (UiSlider* s = tintSlider.Get()) {
        transparency = garage::TintAlphaFromSlider(s->value);
        if (UiLabel* l = transparencyPercentage.Get()) l->SetText(garage::PercentLabel(s->value));
    }
    ApplyColor();
}

// The inverse of Pick: it turns the fractions back into positions. Saturation 0.75 and brightness
// 0.25 shift the square's thumb by (55, -55) to (-115, 45); hue 0.25 puts the strip's thumb at x
// -225. The hue layer is painted at full saturation and brightness.
void PaintShop::PlaceThumbs() {
    if (UiSprite* s = pickerSquareHue.Get()) s->color = garage::ToRGB({color.h, 1.0f, 1.0f, 1.0f});
    PlaceAt(squareThumb.Get(), {1.0f, 0.5f},
            kSquareCenter + Vec2((color.s - 0.5f) * kSquareSize, (color.b - 0.5f) * kSquareSize),
            Vec2(22.0f));
    PlaceAt(hueThumb.Get(), {1.0f, 0.5f}, kHueCenter + Vec2((color.h - 0.5f) * kHueSize.x, 0.0f),
            Vec2(14.0f, 40.0f));
}

// Pushes the working state onto the materials of the open editor. Materials the car does not have
// are skipped.
void PaintShop::ApplyColor() {
    auto gloss = [&](const std::shared_ptr<Material>& m, bool reflects) {
        if (!m) return;
        m->SetFloat("_Glossiness", softness * TheManager::softnessMultiplier);
        if (reflects) m->SetFloat("_ReflectionGlossiness", softness);
        m->SetFloat("_Metallic", metallic);
    };
    Color rgb = garage::ToRGB(color);
    switch (editor) {
        case Editor::Paint:
        case Editor::Metal: {
            const Color c = editor == Editor::Metal ? colorToSet : rgb;
            // Before a swatch is picked, colorToSet still holds the previous editor's colour,
            // which must not reach the car.
            if (editor == Editor::Metal && !metalChosen) return;
            if (part == Part::Body) {
                // Painting the body also covers the hood, roof and spoiler. Purchase saves the
                // same four parts, so the two lists have to change together.
                for (const auto& m : {TheManager::carMainMaterial, TheManager::hoodMat, TheManager::roofMat,
                                      TheManager::spoilerMat}) {
                    if (m) m->SetColor(c);
                    gloss(m, true);
                }
            } else if (auto m = MaterialOf(part)) {
                m->SetColor(c);
                // Rims and calipers get gloss and metallic but no _ReflectionGlossiness.
                gloss(m, part != Part::Caliper && part != Part::Rim);
            }
            break;
        }
        case Editor::Tint:
            rgb.a = transparency;
            for (const auto& m : {TheManager::windowMat, TheManager::sideBackWindowMat})
                if (m) m->SetColor(rgb);
            break;
        case Editor::Vinyl:
            rgb.a = transparency;
            // Only the overlay's colour is set, so the paint underneath keeps its own.
            for (const auto& m : {TheManager::carMainMaterial, TheManager::hoodMat, TheManager::roofMat})
                if (m) m->SetColor("_OverlayColor", rgb);
            break;
        case Editor::Led:
            if (auto& m = TheManager::carLedMat) m->SetColor(rgb);
            break;
        case Editor::None:
            break;
    }
}

// Setting None makes ApplyColor do nothing and Purchase refuse. The materials keep their previewed
// look and no strip is shown, so both are left to the caller.
void PaintShop::CloseEditor() {
    editor = Editor::None;
    for (const auto* g : {&picker, &softnessGroup, &tintGroup, &metalSwatches, &selector, &costParent,
                          &installButton, &installedSprite, &editorBack})
        SetActive(*g, false);
    if (UiLabel* l = editorTitle.Get()) l->SetText("");
}

// Packs the current edit as a purchase, or returns an empty one and sets reason. Nothing is saved
// or charged here. The store closures hold copies rather than this, so later edits or a change of
// car cannot alter what was agreed.
garage::PendingPurchase PaintShop::Purchase(std::string& reason) const {
    garage::PendingPurchase p;
    const std::string car = TheManager::currentCarID;
    p.what = name;
    p.price = price;
    auto key = [car](const std::string& n) { return keys::PerCar(car, n); };
    Color rgb = garage::ToRGB(color);
    switch (editor) {
        case Editor::Paint:
        case Editor::Metal: {
            if (editor == Editor::Metal && !metalChosen) {
                reason = "CHOOSE A METAL FIRST";
                return {};
            }
            const Color c = editor == Editor::Metal ? colorToSet : rgb;
            std::vector<Part> parts;
            if (part == Part::Body)
                parts = {Part::Body, Part::Hood, Part::Roof, Part::Spoiler};
            else
                parts = {part};
            // One differing part is enough. If the hood was painted blue on its own, choosing the
            // body's present red again still counts, because the hood would change.
            bool changes = false;
            for (Part q : parts) {
                const std::string n = std::string("Current") + PartName(q);
                changes = changes || !Same(Prefs::GetColor(key(n + "Color")), c) ||
                          !Same(Prefs::GetFloat(key(n + "Softness")), softness) ||
                          !Same(Prefs::GetFloat(key(n + "Metallic")), metallic);
            }
            if (!changes) {
                reason = "THIS IS ALREADY ON YOUR CAR";
                return {};
            }
            // Copied to locals because naming the members inside the lambda would capture this and
            // read them when the store runs.
            const float s = softness, m = metallic;
            p.store = [key, parts, c, s, m] {
                for (Part q : parts) {
                    const std::string n = std::string("Current") + PartName(q);
                    Prefs::SetColor(key(n + "Color"), c);
                    Prefs::SetFloat(key(n + "Softness"), s);
                    Prefs::SetFloat(key(n + "Metallic"), m);
                }
            };
            break;
        }
        case Editor::Tint: {
            rgb.a = transparency;
            if (Same(Prefs::GetColor(key(std::string(keys::kCurrentWindowColor))), rgb)) {
                reason = "THIS IS ALREADY ON YOUR CAR";
                return {};
            }
            p.store = [key, rgb] { Prefs::SetColor(key(std::string(keys::kCurrentWindowColor)), rgb); };
            break;
        }
        case Editor::Led: {
            // The saved colour counts only while the LEDs are enabled, so a car without them can
            // buy any colour. The store writes the colour and the flag together.
            const bool has = Prefs::GetInt(key(std::string(keys::kCarLedEnabled))) == 1;
            if (has && Same(Prefs::GetColor(key(std::string(keys::kCurrentCarLedColor))), rgb)) {
                reason = "THIS IS ALREADY ON YOUR CAR";
                return {};
            }
            p.store = [key, rgb] {
                Prefs::SetColor(key(std::string(keys::kCurrentCarLedColor)), rgb);
                Prefs::SetInt(key(std::string(keys::kCarLedEnabled)), 1);
            };
            break;
        }
        case Editor::Vinyl: {
            // The empty test also protects the vinylNames lookup below.
            if (vinylNames.empty() || vinylIndex == vinylInstalledIndex) {
                reason = "THIS IS ALREADY ON YOUR CAR";
                return {};
            }
            rgb.a = transparency;
            const std::string type = vinylType, vname = vinylNames[static_cast<size_t>(vinylIndex)];
            // Type and name are saved as a pair because OpenVinyls checks the type first and then
            // looks for the name within it.
            p.store = [key, type, vname, rgb] {
                Prefs::SetString(key(std::string(keys::kCurrentVinylType)), type);
                Prefs::SetString(key(std::string(keys::kCurrentVinylName)), vname);
                Prefs::SetColor(key(std::string(keys::kCurrentVinylColor)), rgb);
            };
            break;
        }
        case Editor::None:
            reason = "NOTHING TO INSTALL";
            return {};
    }
    return p;
}

}  // namespace dg
