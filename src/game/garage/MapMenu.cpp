/*
 * Turns a JSON list of maps into a strip of cards and lets the player move through it, unlock a
 * map or start one. Build has to run first: it fills the cards and a parallel list of their
 * widgets, and Refresh walks both by the same index. The selected index is the shared state: Open
 * and Step set it, Refresh draws from it, and Purchase and Start act on the card it points to.
 * Those last two charge nothing and load nothing themselves; they hand the caller a purchase to
 * run or a scene name to load.
 */
#include "game/garage/MapMenu.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Texture.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"
#include "game/core/ProfileKeys.h"
#include "game/core/TheManager.h"
#include "game/garage/GarageRules.h"
#include "game/garage/GarageUiKit.h"

namespace dg {

using namespace garage::ui;

namespace {

// Cards are 270 wide, so neighbours sit with a gap of 30 between them.
constexpr float kCardSpacing = 300.0f;

// A stand-in picture while the world's map is not there: ground, a road grid and water.
std::shared_ptr<Texture> FallbackPicture() {
    // Reuses the picture an earlier call registered under this key, so the pixels are painted only
    // when the lookup finds nothing.
    if (auto t = Resources::Load<Texture>("UI/GarageMapFallback")) return t;
    auto t = std::make_shared<Texture>(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            Color c(0.28f, 0.42f, 0.26f, 1.0f);
            // The order of these two tests matters: roads are drawn last and so cross the water.
            // Pixel (100, 100) sums to 200 and is water, while (97, 100) is also past 190 but 97 %
            // 32 is 1, so it becomes road.
            if (x + y > 190) c = Color(0.16f, 0.32f, 0.52f, 1.0f);
            if (x % 32 < 3 || y % 32 < 3) c = Color(0.55f, 0.55f, 0.58f, 1.0f);
            t->SetPixel(x, y, c);
        }
    t->Apply();
    Resources::Add("UI/GarageMapFallback", t);
    return t;
}

}  // namespace

// All or nothing: a missing asset gives an empty list, and so does any error while parsing. Each
// entry must have a mapID; the other fields fall back to defaults when absent, but a value of the
// wrong type still throws.
std::vector<MapCard> MapMenu::ReadCards() {
    std::vector<MapCard> out;
    auto text = Resources::Load<TextAsset>("MapObjects/MapCards");
    if (!text) return out;
    try {
        const auto j = nlohmann::json::parse(text->text());
        for (const auto& m : j.at("maps")) {
            MapCard c;
            c.mapID = m.at("mapID").get<std::string>();
            c.mapTitle = m.value("mapTitle", c.mapID);
            c.mapPrice = m.value("mapPrice", 0);
            c.mapSceneName = m.value("mapSceneName", std::string("Freeroam"));
            c.startPosition = m.value("startPosition", 0);
            // A picture without exactly four elements is ignored and the card keeps its default
            // rectangle.
            if (m.contains("picture") && m["picture"].size() == 4)
                c.picture = Vec4(m["picture"][0].get<float>(), m["picture"][1].get<float>(),
                                 m["picture"][2].get<float>(), m["picture"][3].get<float>());
            out.push_back(std::move(c));
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("MapObjects/MapCards: ") + e.what());
        // Entries read before the error are dropped too, so a fault in the third map also removes
        // the first two.
        out.clear();
    }
    return out;
}

// Map "010" is open without any stored flag; every other map needs the flag that the purchase's
// store step writes.
bool MapMenu::Unlocked(const MapCard& card) {
    return card.mapID == "010" || Prefs::GetInt(keys::MapUnlocked(card.mapID)) == 1;
}

void MapMenu::Build(Transform* ui, GameObject* controller) {
    cards = ReadCards();
    GameObject* g = Group(ui, "MapsMenuParent", 5, false);
    panel = g;
    Transform* t = &g->transform();
    Cover(t, "MapsBackground", Color(0.03f, 0.04f, 0.06f, 0.9f), -2);
    std::shared_ptr<Texture> world = Resources::Load<Texture>("Misc/WorldMap");
    // The fallback is one small picture, not a world map, so each card shows all of it instead of
    // its own crop.
    const bool whole = !world;
    if (!world) world = FallbackPicture();
    // Sized once before the loop, so the reference taken to each element stays valid and its index
    // matches the card's.
    widgets.assign(cards.size(), CardWidgets{});
    for (size_t i = 0; i < cards.size(); ++i) {
        const MapCard& c = cards[i];
        GameObject* card = Group(t, "MapCard" + c.mapID, 1);
        Transform* ct = &card->transform();
        CardWidgets& w = widgets[i];
        w.root = card;
        Box(ct, "CardBack", {{0.5f, 0.5f}, {0, 10}, {270, 380}}, palette::kPanelLight);
        GameObject* pic = GameObject::Create("MapTexture", ct);
        auto* tex = pic->AddComponent<UiTexture>();
        tex->mainTexture = world;
        tex->uvRect = whole ? Vec4(0, 0, 1, 1) : c.picture;
        tex->width = tex->height = 240;
        tex->depth = 2;
        tex->anchor.target = UiAnchorTarget::Screen;
        tex->anchor.min = tex->anchor.max = Vec2(0.5f);
        tex->anchor.offsetMin = Vec2(-120, -30);
        tex->anchor.offsetMax = Vec2(120, 180);
        Text(ct, "MapTitle", c.mapTitle, {{0.5f, 0.5f}, {0, -60}, {250, 40}}, 28, palette::kText,
             UiTextAlign::Center, true);
        // Both faces are built for every card and Refresh shows one of them, so unlocking a map
        // needs no rebuild.
        GameObject* locked = Group(ct, "LockedFace", 0);
        w.lockedFace = locked;
        Icon(&locked->transform(), "MapLock", "Lock", {{0.5f, 0.5f}, {-85, -110}, {34, 34}}, palette::kMuted);
        Text(&locked->transform(), "CostLabel", garage::FormatN0(c.mapPrice),
             {{0.5f, 0.5f}, {20, -110}, {160, 34}}, 24, palette::kCash, UiTextAlign::Left, true);
        GameObject* open = Group(ct, "UnlockedFace", 0);
        w.unlockedFace = open;
        w.bestScoreLabel = Text(&open->transform(), "BestScoreLabel", "",
                                {{0.5f, 0.5f}, {0, -100}, {250, 26}}, 18, palette::kMuted);
        w.totalDriftLabel =
            Text(&open->transform(), "TotalDriftLabel", "", {{0.5f, 0.5f}, {-50, -130}, {150, 26}}, 18,
                 palette::kMuted, UiTextAlign::Right);
        w.totalDriftKMLabel =
            Text(&open->transform(), "TotalDriftKMLabel", "KM DRIFTED",
                 {{0.5f, 0.5f}, {105, -130}, {150, 26}}, 18, palette::kMuted, UiTextAlign::Left);
        // Records the resting offsets once the card is complete. A widget added after this point
        // would not move with its card.
        std::vector<UiWidget*> parts;
        card->GetComponentsInChildren<UiWidget>(parts, true);
        for (UiWidget* widget : parts)
            w.placed.push_back({widget, widget->anchor.offsetMin, widget->anchor.offsetMax});
    }
    leftMapArrow = Button(t, "LeftMapArrow", "", {{0.0f, 0.5f}, {60, 10}, {84, 120}}, controller,
                          "ClickedMapArrowLeft", palette::kPanelLight, "Back");
    rightMapArrow = Button(t, "RightMapArrow", "", {{1.0f, 0.5f}, {-60, 10}, {84, 120}}, controller,
                           "ClickedMapArrowRight", palette::kPanelLight, "Arrow");
    // This button and the unlock button share one spot; Refresh shows at most one of them.
    nextMapButton = Button(t, "NextMapButton", "START", {{0.5f, 0.0f}, {0, 60}, {260, 72}}, controller,
                           "SelectMap", palette::kGo, "Play", 28);
    unlockButton = Button(t, "UnlockMapButton", "UNLOCK", {{0.5f, 0.0f}, {0, 60}, {260, 72}}, controller,
                          "UnlockMap", palette::kAccent, "Lock", 26);
}

// Null when there are no cards. The pointer leads into the card list, so it must not be kept
// across another Build.
const MapCard* MapMenu::current() const {
    if (cards.empty()) return nullptr;
    return &cards[static_cast<size_t>(garage::ClampIndex(currentMapArrayNo, static_cast<int>(cards.size())))];
}

void MapMenu::Open(float mileMultiplier) {
    const std::string last = Prefs::GetString(keys::kLastMap);
    // If the saved ID matches no card, the previous selection stays.
    for (size_t i = 0; i < cards.size(); ++i)
        if (cards[i].mapID == last) currentMapArrayNo = static_cast<int>(i);
    if (GameObject* g = panel.Get()) FadeIn(g);
    Refresh(mileMultiplier);
}

void MapMenu::Close() {
    if (GameObject* g = panel.Get()) g->SetActive(false);
}

// Moves the selection only; Refresh must follow before the strip and buttons show it.
void MapMenu::Step(int direction) {
    currentMapArrayNo = garage::ClampIndex(currentMapArrayNo + direction, static_cast<int>(cards.size()));
}

// Unlock flags and scores are read from the preferences on each call, so calling this after a
// purchase is enough to flip the card. The multiplier must match the current distance unit,
// because the unit's label is taken separately.
void MapMenu::Refresh(float mileMultiplier) {
    const int n = static_cast<int>(cards.size());
    currentMapArrayNo = garage::ClampIndex(currentMapArrayNo, n);
    for (int i = 0; i < n; ++i) {
        const MapCard& c = cards[static_cast<size_t>(i)];
        CardWidgets& w = widgets[static_cast<size_t>(i)];
        const bool open = Unlocked(c);
        if (GameObject* g = w.lockedFace.Get()) g->SetActive(!open);
        if (GameObject* g = w.unlockedFace.Get()) g->SetActive(open);
        if (UiLabel* l = w.bestScoreLabel.Get())
            l->SetText("BEST " + garage::FormatN0(Prefs::GetInt(keys::MapBestScore(c.mapID))));
        if (UiLabel* l = w.totalDriftLabel.Get())
            l->SetText(garage::FormatN0(Prefs::GetFloat(keys::MapTotalDrift(c.mapID)) * mileMultiplier));
        if (UiLabel* l = w.totalDriftKMLabel.Get()) l->SetText(TheManager::currentDistanceUnit + " DRIFTED");
        // The strip: the current card in the middle, its neighbours beside it on wide screens.
        const int offset = i - currentMapArrayNo;
        const Vec2 screen = UiRoot::screenSize();
        // At 1920x1080 the threshold is 1728, so the neighbours show; at 1024x768 it is 1228.8 and
        // only the current card does.
        const bool wide = screen.x >= screen.y * 1.6f;
        if (GameObject* g = w.root.Get()) {
            g->SetActive(offset == 0 || (wide && (offset == 1 || offset == -1)));
            if (auto* p = g->GetComponent<UiPanel>()) p->alpha = offset == 0 ? 1.0f : 0.45f;
        }
        // With card 1 selected, card 0 shifts by -300, card 1 by 0 and card 2 by 300.
        const Vec2 shift(static_cast<float>(offset) * kCardSpacing, 0.0f);
        for (auto& placed : w.placed)
            if (UiWidget* widget = placed.widget.Get()) {
                // Added to the resting offsets, not the present ones, so repeated refreshes don't
                // pile up.
                widget->anchor.offsetMin = placed.offsetMin + shift;
                widget->anchor.offsetMax = placed.offsetMax + shift;
                widget->UpdateAnchors();
            }
    }
    const MapCard* c = current();
    const bool open = c && Unlocked(*c);
    if (GameObject* b = nextMapButton.Get()) b->SetActive(open);
    if (GameObject* b = unlockButton.Get()) b->SetActive(c && !open);
    SetButtonEnabled(leftMapArrow.Get(), currentMapArrayNo > 0);
    SetButtonEnabled(rightMapArrow.Get(), currentMapArrayNo + 1 < n);
}

// Gives a default purchase when there is no card or the map is already open, so an owned map gets
// no price or store step.
garage::PendingPurchase MapMenu::Purchase() const {
    garage::PendingPurchase p;
    const MapCard* c = current();
    if (!c || Unlocked(*c)) return p;
    p.what = "MAP " + c->mapTitle;
    p.price = c->mapPrice;
    const std::string key = keys::MapUnlocked(c->mapID);
    // The key is copied because this runs after the method has returned, when the selection may
    // have moved; it still unlocks the map that was priced.
    p.store = [key] { Prefs::SetInt(key, 1); };
    return p;
}

// An empty result means no card or a locked one, and nothing has been written. Otherwise the
// choice is saved first, which is also what lets Open return to this map next time.
std::string MapMenu::Start() {
    const MapCard* c = current();
    if (!c || !Unlocked(*c)) return {};
    Prefs::SetString(keys::kLastMap, c->mapID);
    Prefs::SetInt(keys::kLevelIDSelected, c->startPosition);
    TheManager::currentMapID = c->mapID;
    return c->mapSceneName;
}

}  // namespace dg
