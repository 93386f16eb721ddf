/*
 * Builds the whole race screen in code and hands the parts that change to a UiManager.
 * BuildRaceHud creates a root object, fills it with groups for standing, camera button,
 * speedometer, dashboard and final menu, and stores the live labels, sprites and slider in the
 * manager's fields. Buttons work the other way, calling operations on the manager's object by
 * name. It must run before anything uses those fields, and once per manager, since its lists are
 * appended to and not cleared.
 */
#include "game/race/RaceHud.h"

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiSprite.h"
#include "game/race/UiManager.h"

namespace dg {
namespace {

// Partly transparent, so the race stays visible behind the panels.
const Color kPanel{0.04f, 0.05f, 0.08f, 0.78f};
const Color kText{1.0f, 1.0f, 1.0f, 1.0f};
const Color kMuted{0.75f, 0.79f, 0.86f, 1.0f};
// Marks what should catch the eye: place, gear, rev bar and the garage button.
const Color kAccent{0.98f, 0.45f, 0.10f, 1.0f};
const Color kButton{0.18f, 0.22f, 0.29f, 1.0f};

// Anchored to a point of the screen (0 ... 1, y up) with its centre `center` virtual pixels from it.
void Place(UiWidget& w, Vec2 anchor, Vec2 center, Vec2 size) {
    uikit::Anchor(w, {anchor, center, size});
}

using uikit::Group;

// Every box shares one panel sprite and differs only in tint. The depth decides what is drawn over
// what, so overlapping boxes need different values.
UiSprite* Box(Transform* parent, std::string name, Vec2 anchor, Vec2 center, Vec2 size, const Color& color,
              int depth = 0) {
    return uikit::Box(parent, std::move(name), {anchor, center, size}, color,
                      Resources::Load<UiAtlas>("UI/Controls"), "Panel", depth);
}

UiLabel* Text(Transform* parent, std::string name, std::string text, Vec2 anchor, Vec2 center, Vec2 size,
              float fontSize, const Color& color = kText, UiTextAlign align = UiTextAlign::Center,
              bool bold = false) {
    return uikit::Text(parent, std::move(name), std::move(text), {anchor, center, size},
                       {fontSize, color, align, bold, 6});
}

// Makes a tinted box clickable and puts a caption on it. The returned object is the background, so
// hiding it also takes the caption, its child, along.
GameObject* Button(Transform* parent, std::string name, std::string caption, Vec2 anchor, Vec2 center,
                   Vec2 size, GameObject* controller, std::string_view operation, const Color& color) {
    UiSprite* bg = Box(parent, std::move(name), anchor, center, size, color, 2);
    UiButton* b = uikit::MakeButton(*bg, color);
    // The operation is found by its text, so a renamed handler is not caught when compiling; the
    // strings passed in have to follow.
    b->onClick.push_back(uikit::Bind(controller, "UiManager", operation, "race"));
    // The caption repeats the button's own anchor and centre because positions count from the
    // screen, not from the parent. Taking 12 off the size leaves a margin of 6 on each side.
    Text(&bg->gameObject().transform(), "Caption", std::move(caption), anchor, center, size - Vec2(12.0f),
         24.0f, kText, UiTextAlign::Center, true);
    return &bg->gameObject();
}

}  // namespace

// Fills in the race's widget fields; the texts given here are placeholders until the manager
// writes real values.
void BuildRaceHud(UiManager& race) {
    GameObject* ctl = &race.gameObject();
    GameObject* root = GameObject::Create("RaceHud");
    root->AddComponent<UiRoot>();
    Transform* ui = &root->transform();

    // Lap and place, top left.
    GameObject* standing = Group(ui, "Standing", 1);
    Transform* s = &standing->transform();
    // Anchor (0, 1) is the top left corner, and offsets run right and up from it. A centre of
    // (150, -70) with size 260 by 110 covers x from 20 to 280 and y from -15 down to -125.
    Box(s, "StandingBack", {0.0f, 1.0f}, {150, -70}, {260, 110}, kPanel);
    Text(s, "LapTitle", "LAP", {0.0f, 1.0f}, {80, -40}, {110, 28}, 20, kMuted);
    race.txtLap =
        Text(s, "LapLabel", "1/3", {0.0f, 1.0f}, {80, -82}, {120, 50}, 40, kText, UiTextAlign::Center, true);
    Text(s, "PlaceTitle", "POS", {0.0f, 1.0f}, {210, -40}, {110, 28}, 20, kMuted);
    race.pos1 = Text(s, "PlaceLabel", "4th", {0.0f, 1.0f}, {210, -82}, {120, 50}, 40, kAccent,
                     UiTextAlign::Center, true);

    // The camera button, top right.
    race.btoCams =
        Button(ui, "CameraButton", "", {1.0f, 1.0f}, {-150, -50}, {260, 64}, ctl, "NextCamera", kButton);
    // Hidden from the start, so it has to be switched on before it can be used.
    race.btoCams->SetActive(false);
    race.txtCamName = Text(&race.btoCams->transform(), "CameraName", "Change camera", {1.0f, 1.0f},
                           {-150, -50}, {250, 56}, 24, kText, UiTextAlign::Center, true);

    // Speed, gear and revolutions, bottom right.
    GameObject* meter = Group(ui, "Speedometer", 1);
    // Storing the group lets the manager show or hide the whole meter at once.
    race.speedometer = meter;
    Transform* m = &meter->transform();
    Box(m, "SpeedBack", {1.0f, 0.0f}, {-190, 95}, {340, 160}, kPanel);
    race.txtSpeed = Text(m, "SpeedLabel", "000", {1.0f, 0.0f}, {-230, 115}, {180, 80}, 72, kText,
                         UiTextAlign::Center, true);
    race.txtKm = Text(m, "SpeedUnitLabel", "Km/h", {1.0f, 0.0f}, {-230, 62}, {140, 28}, 22, kMuted);
    // The gear is a picture and not text, so it is built by hand with its own atlas instead of
    // through Box.
    GameObject* gear = GameObject::Create("GearImage", m);
    auto* g = gear->AddComponent<UiSprite>();
    g->atlas = Resources::Load<UiAtlas>("UI/RaceGears");
    g->spriteName = "Gear1";
    g->color = kAccent;
    g->depth = 5;
    Place(*g, {1.0f, 0.0f}, {-80, 115}, {50, 80});
    race.imgGear = g;
    // Entry 0 is "Gear1", which lines up with the engine's gear index counting from 0: index 5
    // shows "Gear6".
    for (int i = 1; i <= 6; ++i)
        race.sptGear.push_back("Gear" + std::to_string(i));
    UiSprite* track =
        Box(m, "RpmBar", {1.0f, 0.0f}, {-190, 32}, {300, 16}, Color(0.25f, 0.27f, 0.32f, 1.0f), 2);
    // Same rectangle as the track but one depth higher, so the filled part covers the track from
    // one end.
    UiSprite* fill =
        Box(&track->gameObject().transform(), "Fill", {1.0f, 0.0f}, {-190, 32}, {300, 16}, kAccent, 3);
    fill->type = UiSpriteType::Filled;
    fill->fillDirection = UiFillDirection::Horizontal;
    // The slider sits on the track and drives the fill through foreground; starting at 0 shows an
    // empty bar.
    auto* slider = track->gameObject().AddComponent<UiSlider>();
    slider->foreground = fill;
    slider->value = 0.0f;
    race.rpmSlider = slider;

    // The dashboard read-outs (the interior's panel), bottom left.
    GameObject* dash = Group(ui, "Dashboard", 1);
    // Kept apart from the speedometer so that the two can be shown independently.
    race.dashboard = dash;
    Transform* d = &dash->transform();
    Box(d, "DashBack", {0.0f, 0.0f}, {130, 60}, {220, 80}, kPanel);
    race.txtSpeedPainel = Text(d, "DashSpeedLabel", "0 Km/h", {0.0f, 0.0f}, {130, 78}, {200, 30}, 24);
    race.txtRPMPainel = Text(d, "DashRpmLabel", "0", {0.0f, 0.0f}, {130, 42}, {200, 30}, 22, kMuted);

    // The final menu: the message, every car's time and best lap, and the ways on.
    GameObject* fin = Group(ui, "FinalMenu", 10, false);
    race.finalMenu = fin;
    Transform* f = &fin->transform();
    Box(f, "FinalBack", {0.5f, 0.5f}, {0, 0}, {720, 470}, kPanel);
    race.txtFinal = Text(f, "FinalLabel", "You finished 4th.", {0.5f, 0.5f}, {0, 180}, {680, 60}, 44, kText,
                         UiTextAlign::Center, true);
    // One label per column, so the columns line up whatever the digits' widths.
    const float columns[4] = {-250.0f, -100.0f, 110.0f, 250.0f};
    // Paired with the centres by index: TIME spans 110 - 70 = 40 to 180, and BEST LAP begins right
    // there. Widening one column means moving its neighbour.
    const float widths[4] = {110.0f, 200.0f, 140.0f, 140.0f};
    const char* headers[4] = {"POS", "CAR", "TIME", "BEST LAP"};
    for (int c = 0; c < 4; ++c)
        Text(f, std::string("ResultsHeader") + headers[c], headers[c], {0.5f, 0.5f}, {columns[c], 115},
             {widths[c], 30}, 22, kMuted, UiTextAlign::Center);
    // Four rows, one per car; a larger field needs more rows and a taller panel.
    for (int i = 0; i < 4; ++i) {
        // Rows run downward at 70, 26, -18 and -62. At a height of 36 each, a gap of 8 remains
        // between them.
        const float y = 70 - 44 * static_cast<float>(i);
        UiLabel* row = Text(f, "ResultRow" + std::to_string(i), "", {0.5f, 0.5f}, {columns[0], y},
                            {widths[0], 36}, 26, kText, UiTextAlign::Center, true);
        // The four result lists grow together, so the same index means the same row in each of
        // them.
        race.resultRows.push_back(row);
        // The other columns hang under the place label, which makes each row a single subtree.
        Transform* r = &row->gameObject().transform();
        race.resultCars.push_back(Text(r, "Car", "", {0.5f, 0.5f}, {columns[1], y}, {widths[1], 36}, 26,
                                       kText, UiTextAlign::Center));
        race.resultTimes.push_back(Text(r, "Time", "", {0.5f, 0.5f}, {columns[2], y}, {widths[2], 36}, 26,
                                        kText, UiTextAlign::Center));
        race.resultBestLaps.push_back(Text(r, "BestLap", "", {0.5f, 0.5f}, {columns[3], y}, {widths[3], 36},
                                           26, kMuted, UiTextAlign::Center));
    }
    // The two buttons sit 150 either side of the middle; at 260 wide that leaves a gap of 40
    // between them.
    Button(f, "RestartButton", "RACE AGAIN", {0.5f, 0.5f}, {-150, -185}, {260, 64}, ctl, "SceneLoad",
           kButton);
    Button(f, "GarageButton", "GARAGE", {0.5f, 0.5f}, {150, -185}, {260, 64}, ctl, "Quit", kAccent);
}

}  // namespace dg
