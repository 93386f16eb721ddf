/*
 * Builds the whole market tree in code and hands ShopManager references to the parts it changes
 * later. The helpers at the top wrap uikit with the market's colours, atlases and centre
 * anchoring, and BuildMarket uses them to lay out the window, the offer cards, the video button
 * and the two dialogs. Presses come back by name: Button binds an operation of the ShopManager on
 * the root, so the root has to be in the Kit before the first such button is made. The finished
 * tree is returned inactive, and MarketParent::Open shows it.
 */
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
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTween.h"
#include "game/play/ScoreRules.h"
#include "game/play/market/MarketParent.h"
#include "game/play/market/RewardedAdTimer.h"
#include "game/play/market/ShopManager.h"

namespace dg {
namespace {

// Alpha below 1 lets the scene show through; SolidBox puts an opaque fill behind the frame to
// prevent that.
const Color kWindow{0.07f, 0.08f, 0.11f, 0.97f};
const Color kCard{0.13f, 0.15f, 0.20f, 1.0f};
const Color kButton{0.18f, 0.22f, 0.29f, 1.0f};
const Color kAccent{0.98f, 0.45f, 0.10f, 1.0f};
const Color kGo{0.16f, 0.68f, 0.36f, 1.0f};
const Color kText{1.0f, 1.0f, 1.0f, 1.0f};
const Color kMuted{0.72f, 0.77f, 0.84f, 1.0f};
const Color kCash{0.45f, 0.92f, 0.45f, 1.0f};
const Color kDiamond{0.45f, 0.85f, 1.0f, 1.0f};

// Passed to the helpers so that the atlases are loaded once per build. `market` is the target of
// the ShopManager bindings and must be set before Button is called with an operation.
struct Kit {
    std::shared_ptr<UiAtlas> controls = Resources::Load<UiAtlas>("UI/Controls");
    std::shared_ptr<UiAtlas> icons = Resources::Load<UiAtlas>("UI/PlayIcons");
    GameObject* market = nullptr;
};

// Centred at `center` (virtual pixels from the screen's centre).
void Place(UiWidget& w, Vec2 center, Vec2 size) {
    uikit::Anchor(w, {Vec2(0.5f), center, size});
}

GameObject* Group(Transform* parent, const char* name, int depth, bool active) {
    return uikit::Group(parent, name, depth, active, 0.2f);
}

UiSprite* Box(const Kit& kit, Transform* parent, const char* name, Vec2 center, Vec2 size, const Color& color,
              int depth = 0) {
    return uikit::Box(parent, name, {Vec2(0.5f), center, size}, color, kit.controls, "Panel", depth);
}

// A rounded panel that nothing behind shows through (the atlas panel is translucent inside).
UiSprite* SolidBox(const Kit& kit, Transform* parent, const char* name, Vec2 center, Vec2 size,
                   const Color& color, int depth = 0) {
    // The fill forces alpha to 1 and is 8 pixels smaller on each side, so it stays within the
    // panel's edge: a 1040 x 580 frame gets a 1024 x 564 fill. It is made before the panel at the
    // same depth, and the panel is what the caller gets back.
    uikit::Box(parent, "Fill", {Vec2(0.5f), center, size - Vec2(16.0f)},
               Color(color.r, color.g, color.b, 1.0f), {}, {}, depth);
    return Box(kit, parent, name, center, size, color, depth);
}

UiSprite* Plain(Transform* parent, const char* name, const Color& color, int depth) {
    auto* s = GameObject::Create(name, parent)->AddComponent<UiSprite>();
    s->color = color;
    s->depth = depth;
    s->hitArea = true;  // touches stop here rather than reach the scene's UI behind
    uikit::FillScreen(*s);
    return s;
}

UiLabel* Text(Transform* parent, const char* name, std::string text, Vec2 center, Vec2 size, float fontSize,
              const Color& color = kText, bool bold = true, int depth = 6) {
    return uikit::Text(parent, name, std::move(text), {Vec2(0.5f), center, size},
                       {fontSize, color, UiTextAlign::Center, bold, depth});
}

UiSprite* Diamond(const Kit& kit, Transform* parent, Vec2 center, float size) {
    return uikit::Box(parent, "DiamondIcon", {Vec2(0.5f), center, Vec2(size)}, kDiamond, kit.icons, "Diamond",
                      5);
}

// Type and operation are matched by name, so renaming one in a Reflect method means changing the
// string here too.
OperationBinding Bind(GameObject* target, std::string_view type, std::string_view operation) {
    return uikit::Bind(target, type, operation, "market");
}

// The caption is a child of the button's background but takes the same `center`, since positions
// count from the screen's centre and not from the parent. An empty `operation` adds no ShopManager
// binding and leaves the caller to add its own.
UiButton* Button(const Kit& kit, Transform* parent, const char* name, std::string caption, Vec2 center,
                 Vec2 size, const Color& color, std::string_view operation, float fontSize = 24.0f) {
    UiSprite* bg = Box(kit, parent, name, center, size, color, 2);
    UiButton* b = uikit::MakeButton(*bg, color);
    if (!operation.empty()) b->onClick.push_back(Bind(kit.market, "ShopManager", operation));
    Text(&bg->gameObject().transform(), "Caption", std::move(caption), center, size - Vec2(12.0f, 8.0f),
         fontSize, kText, true, 6);
    return b;
}

std::string Money(long long amount) {
    char buf[32];
    score::FormatMoney(amount, buf, sizeof buf);
    return buf;
}

}  // namespace

GameObject* BuildMarket() {
    Kit kit;
    GameObject* root = GameObject::Create("MarketParent");
    kit.market = root;
    root->AddComponent<UiRoot>();
    root->AddComponent<UiPanel>()->depth = 0;
    uikit::AddFade(root, 0.25f);
    root->AddComponent<MarketParent>();
    auto* shop = root->AddComponent<ShopManager>();
    // The card loop below reads the offers, so they are filled in here without depending on when
    // Awake runs.
    shop->offers = MarketConfig::Loaded().offers;
    Transform* t = &root->transform();

    Plain(t, "Dim", Color(0.0f, 0.0f, 0.0f, 0.35f), 0);
    // Starts hidden; MarketParent::ShowBackground finds it through shop->background and switches
    // it on when needed.
    GameObject* background = &Plain(t, "Background", Color(0.05f, 0.06f, 0.08f, 1.0f), 1)->gameObject();
    background->SetActive(false);
    shop->background = background;

    GameObject* window = Group(t, "Window", 1, true);
    Transform* w = &window->transform();
    SolidBox(kit, w, "Frame", Vec2(0.0f, 0.0f), Vec2(1040.0f, 580.0f), kWindow, 0);
    Text(w, "Title", "MARKET", Vec2(-370.0f, 245.0f), Vec2(260.0f, 56.0f), 40.0f, kAccent);
    Text(w, "Subtitle", "Trade your diamonds for cash", Vec2(-300.0f, 205.0f), Vec2(400.0f, 30.0f), 20.0f,
         kMuted, false);
    // The wallet.
    Box(kit, w, "Wallet", Vec2(190.0f, 240.0f), Vec2(340.0f, 60.0f), kCard, 1);
    Text(w, "CashSign", "$", Vec2(50.0f, 240.0f), Vec2(30.0f, 50.0f), 30.0f, kCash);
    shop->cashLabel = Text(w, "Cash", "0", Vec2(125.0f, 240.0f), Vec2(120.0f, 44.0f), 26.0f);
    Diamond(kit, w, Vec2(225.0f, 240.0f), 32.0f);
    shop->diamondLabel = Text(w, "Diamond", "0", Vec2(300.0f, 240.0f), Vec2(110.0f, 44.0f), 26.0f);
    GameObject* close = &Button(kit, w, "CloseMarketButton", "X", Vec2(460.0f, 240.0f), Vec2(64.0f, 60.0f),
                                kAccent, {}, 30.0f)
                             ->gameObject();
    // The close button answers to its own component instead of ShopManager, so that component must
    // exist before the binding to it is made.
    close->AddComponent<CloseMarketButton>();
    close->GetComponent<UiButton>()->onClick.push_back(Bind(close, "CloseMarketButton", "OnClick"));
    // Being in allButtons, the close button is locked along with the offers while a dialog is up.
    shop->allButtons.push_back(close->GetComponent<UiButton>());

    // The offers, from a small pack to a large one.
    static constexpr const char* kBuy[] = {"BuyCash1", "BuyCash2", "BuyCash3", "BuyCash4"};
    // One name per possible card, and kBuy holds one operation per card. The loop's limit of 4
    // must match the length of both tables.
    static constexpr const char* kCards[] = {"Offer1", "Offer2", "Offer3", "Offer4"};
    for (size_t i = 0; i < shop->offers.size() && i < 4; ++i) {
        const MarketOffer& o = shop->offers[i];
        // Card centres fall at -375, -125, 125 and 375. At 230 wide they leave gaps of 20, and the
        // outer edges at -490 and 490 stay inside the frame's 520. The children repeat `x` because
        // they too are placed from the screen's centre.
        const float x = -375.0f + 250.0f * static_cast<float>(i);
        GameObject* card =
            &Box(kit, w, kCards[i], Vec2(x, 10.0f), Vec2(230.0f, 300.0f), kCard, 1)->gameObject();
        Transform* c = &card->transform();
        Text(c, "Name", o.id, Vec2(x, 130.0f), Vec2(210.0f, 32.0f), 22.0f, kMuted);
        Text(c, "Cash", "$" + Money(o.cash), Vec2(x, 70.0f), Vec2(210.0f, 56.0f), 38.0f, kCash);
        Text(c, "For", "for", Vec2(x, 25.0f), Vec2(210.0f, 28.0f), 20.0f, kMuted, false);
        Diamond(kit, c, Vec2(x - 40.0f, -20.0f), 40.0f);
        Text(c, "Price", Money(o.diamonds), Vec2(x + 20.0f, -20.0f), Vec2(100.0f, 50.0f), 34.0f, kDiamond);
        shop->allButtons.push_back(
            Button(kit, c, "Buy", "EXCHANGE", Vec2(x, -100.0f), Vec2(190.0f, 60.0f), kGo, kBuy[i]));
    }

    // The rewarded video: its cool-down fill and what it pays here.
    UiButton* video = Button(kit, w, "VideoButton", "WATCH A VIDEO", Vec2(-260.0f, -225.0f),
                             Vec2(300.0f, 64.0f), kButton, "WatchVideo");
    auto* fill = GameObject::Create("CoolDown", &video->gameObject().transform())->AddComponent<UiSprite>();
    // The same red, green and blue as kAccent, written out with alpha 0.85, so a change to kAccent
    // does not reach it.
    fill->color = Color(0.98f, 0.45f, 0.10f, 0.85f);
    fill->type = UiSpriteType::Filled;
    fill->fillDirection = UiFillDirection::Horizontal;
    fill->depth = 3;
    // The button spans -257 to -193 vertically, so this 6 pixel bar from -257 to -251 runs along
    // its lower edge.
    Place(*fill, Vec2(-260.0f, -254.0f), Vec2(280.0f, 6.0f));
    auto* timer = video->gameObject().AddComponent<RewardedAdTimer>();
    // The timer drives both: fillAmount follows the cool-down, and the button is enabled when it
    // is over and no dialog blocks it.
    timer->sprite = fill;
    timer->button = video;
    shop->videoMessageLabel =
        Text(w, "VideoMessage", "", Vec2(160.0f, -225.0f), Vec2(480.0f, 40.0f), 24.0f, kCash, true);

    // The dialogs over the window.
    GameObject* confirm = Group(t, "Confirmation", 10, false);
    Transform* ct = &confirm->transform();
    Plain(ct, "Dim", Color(0.0f, 0.0f, 0.0f, 0.55f), 0);
    SolidBox(kit, ct, "Box", Vec2(0.0f, 0.0f), Vec2(640.0f, 300.0f), kWindow, 1);
    // Empty until ShopManager::AskConfirmation writes the chosen offer into it, just before the
    // dialog is shown.
    shop->confirmationLabel = Text(ct, "Label", "", Vec2(0.0f, 45.0f), Vec2(560.0f, 130.0f), 28.0f);
    Button(kit, ct, "Yes", "YES", Vec2(-120.0f, -90.0f), Vec2(200.0f, 64.0f), kGo, "Confirm");
    Button(kit, ct, "No", "NO", Vec2(120.0f, -90.0f), Vec2(200.0f, 64.0f), kButton, "CloseConfirmation");
    shop->confirmationParent = confirm;

    GameObject* notEnough = Group(t, "NotEnoughDiamonds", 10, false);
    Transform* nt = &notEnough->transform();
    Plain(nt, "Dim", Color(0.0f, 0.0f, 0.0f, 0.55f), 0);
    // The box hangs under a pivot of its own so that the pop scales it without scaling the Dim.
    // From 0.85 to 1, the 600 wide box grows from 510 to full width.
    GameObject* pivot = Group(nt, "Pivot", 1, true);
    auto* pop = pivot->AddComponent<ScaleTween>();
    pop->from = Vec3(0.85f);
    pop->to = Vec3(1.0f);
    pop->duration = 0.2f;
    pop->easing = Ease::EaseOutCubic;
    Transform* pt = &pivot->transform();
    SolidBox(kit, pt, "Box", Vec2(0.0f, 0.0f), Vec2(600.0f, 300.0f), kWindow, 0);
    Diamond(kit, pt, Vec2(0.0f, 95.0f), 56.0f);
    Text(pt, "Title", "NOT ENOUGH DIAMONDS", Vec2(0.0f, 35.0f), Vec2(560.0f, 50.0f), 32.0f, kAccent);
    Text(pt, "Note", "Diamonds are hidden around the world. Go and find them!", Vec2(0.0f, -20.0f),
         Vec2(520.0f, 60.0f), 22.0f, kMuted, false);
    Button(kit, pt, "Ok", "OK", Vec2(0.0f, -100.0f), Vec2(200.0f, 64.0f), kAccent, "CloseNotEnoughDiamonds");
    shop->notEnoughDiamondParent = notEnough;
    shop->notEnoughDiamondPivot = pivot;

    // MarketParent::isOpen goes by the active flag, so a tree left active here would count as open
    // before anyone opened it.
    root->SetActive(false);
    return root;
}

}  // namespace dg
