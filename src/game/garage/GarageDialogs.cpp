/*
 * Builds the garage's modal boxes once, all hidden, and then only switches them on and off. Each
 * box is a group from Modal, with a screen-wide dim cover and a panel in the middle; its Ref is
 * the single record of whether the box is open. Show methods fill the labels first and then call
 * Pop, while hide methods clear the active flag at once, with no closing animation. Buttons do
 * nothing here themselves: each carries the name of an operation for the controller, which decides
 * what to show or hide next.
 */
#include "game/garage/GarageDialogs.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTween.h"
#include "game/garage/GarageRules.h"
#include "game/garage/GarageUiKit.h"

namespace dg {

using namespace garage::ui;

namespace {

// A dimmed screen behind a box in the middle.
Transform* Modal(Transform* ui, const char* name, int depth, Vec2 size, Ref<GameObject>& out) {
    // The group starts inactive, so the box stays out of sight, and Open reports it closed, until
    // Pop runs.
    GameObject* g = Group(ui, name, depth, false);
    out = g;
    Transform* t = &g->transform();
    UiSprite* dim = Cover(t, "Dim", Color(0.0f, 0.0f, 0.0f, 0.55f), 0);
    dim->hitArea = true;  // the screen behind does not take taps
    Box(t, "Box", {{0.5f, 0.5f}, {0, 0}, size}, Color(0.08f, 0.10f, 0.14f, 0.97f), "Panel", 1);
    return t;
}

// Reads only the object's own active flag, so a box still counts as open if a parent is switched
// off. An empty Ref counts as closed, which makes the queries usable before Build.
bool Open(const Ref<GameObject>& g) {
    const GameObject* o = g.Get();
    return o && o->activeSelf();
}

// Opens a box with a fade and a small growth from 85% to full size. A null object is ignored, so
// show methods can pass an unfilled Ref.
void Pop(GameObject* g) {
    if (!g) return;
    // The tween is added at the first opening only and replayed later; adding one each time would
    // pile up tweens on the same scale.
    if (!g->GetComponent<ScaleTween>()) {
        auto* s = g->AddComponent<ScaleTween>();
        s->from = Vec3(0.85f);
        s->to = Vec3(1.0f);
        s->duration = 0.2f;
        // This easing runs slightly past full size before it settles.
        s->easing = Ease::EaseOutBack;
    }
    // Nothing else in Pop switches the group on, so the opening depends on this call.
    FadeIn(g, 0.2f);
    UiTween::Replay<ScaleTween>(g);
}

}  // namespace

// The depths set which box covers which: confirmation 60, celebration 65, message 70, rating and
// follow 75, quit 80. A message raised during a purchase therefore lies over the confirmation, and
// the quit question lies over them all. The last strings of the buttons must match the
// controller's operation names exactly, odd spellings included.
void GarageDialogs::Build(Transform* ui, GameObject* controller) {
    Transform* c = Modal(ui, "BuyConfirmation", 60, {520, 300}, confirm);
    Text(c, "ConfirmTitle", "ARE YOU SURE?", {{0.5f, 0.5f}, {0, 110}, {460, 40}}, 30, palette::kText,
         UiTextAlign::Center, true);
    // Starts empty; ShowConfirm writes the item, the price, the balance and both icons before each
    // opening.
    confirmWhatLabel = Text(c, "ConfirmWhat", "", {{0.5f, 0.5f}, {0, 66}, {460, 34}}, 22, palette::kMuted);
    Text(c, "PriceCaption", "PRICE", {{0.5f, 0.5f}, {-120, 22}, {140, 30}}, 20, palette::kMuted);
    confirmPriceIcon =
        Icon(c, "ConfirmPriceIcon", "Cash", {{0.5f, 0.5f}, {-200, -14}, {30, 30}}, palette::kCash);
    confirmPriceLabel = Text(c, "ConfirmPrice", "0", {{0.5f, 0.5f}, {-105, -14}, {140, 36}}, 26,
                             palette::kText, UiTextAlign::Left, true);
    Text(c, "BankCaption", "YOU HAVE", {{0.5f, 0.5f}, {120, 22}, {160, 30}}, 20, palette::kMuted);
    confirmBankIcon = Icon(c, "ConfirmBankIcon", "Cash", {{0.5f, 0.5f}, {40, -14}, {30, 30}}, palette::kCash);
    confirmBankLabel = Text(c, "ConfirmBank", "0", {{0.5f, 0.5f}, {140, -14}, {140, 36}}, 26, palette::kText,
                            UiTextAlign::Left, true);
    Button(c, "ConfirmNo", "NO", {{0.5f, 0.5f}, {-120, -100}, {180, 64}}, controller, "BuyNo",
           palette::kButton);
    Button(c, "ConfirmYes", "YES", {{0.5f, 0.5f}, {120, -100}, {180, 64}}, controller, "ConfirmYes",
           palette::kGo);

    Transform* m = Modal(ui, "MessageBox", 70, {560, 280}, message);
    messageLabel = Text(m, "MessageLabel", "", {{0.5f, 0.5f}, {0, 40}, {500, 150}}, 24);
    Button(m, "MessageOk", "OK", {{0.5f, 0.5f}, {-110, -90}, {180, 60}}, controller, "CloseMessage",
           palette::kButton, "Check");
    // The button is kept in a Ref because ShowMessage hides it when the message has no link to the
    // market.
    messageMarketButton = Button(m, "MessageMarket", "MARKET", {{0.5f, 0.5f}, {110, -90}, {200, 60}},
                                 controller, "OpenMarketFromMessage", palette::kAccent, "Diamond");

    Transform* p = Modal(ui, "PurchasedCar", 65, {560, 320}, celebration);
    Icon(p, "Vortex", "Star", {{0.5f, 0.5f}, {0, 60}, {150, 150}}, palette::kAccent, 2);
    Text(p, "PurchasedTitle", "CONGRATULATIONS!", {{0.5f, 0.5f}, {0, -40}, {500, 44}}, 32, palette::kText,
         UiTextAlign::Center, true);
    celebrationLabel =
        Text(p, "PurchasedLabel", "", {{0.5f, 0.5f}, {0, -80}, {500, 34}}, 22, palette::kMuted);
    Button(p, "PurchasedOk", "GREAT", {{0.5f, 0.5f}, {0, -130}, {200, 56}}, controller, "ClosePurchased",
           palette::kGo, "Check");

    Transform* e = Modal(ui, "ExitConfirmation", 80, {480, 240}, exitConfirm);
    Text(e, "ExitLabel", "QUIT THE GAME?", {{0.5f, 0.5f}, {0, 50}, {420, 44}}, 30, palette::kText,
         UiTextAlign::Center, true);
    Button(e, "ExitNo", "NO", {{0.5f, 0.5f}, {-110, -50}, {180, 60}}, controller, "ExitGameNo",
           palette::kButton);
    Button(e, "ExitYes", "QUIT", {{0.5f, 0.5f}, {110, -50}, {180, 60}}, controller, "ExitGame",
           palette::kAccent);

    // One box holds four groups, one for each step, at depth 76 so they lie above the box's own
    // 75. Only the first group starts active; ShowRatingStep swaps them while the dim cover and
    // panel stay in place.
    Transform* r = Modal(ui, "RatingPrompt", 75, {520, 280}, rating);
    GameObject* ask = Group(r, "RatingAsk", 76);
    ratingAsk = ask;
    Text(&ask->transform(), "RatingQuestion", "ENJOYING DRIFT GARAGE?", {{0.5f, 0.5f}, {0, 60}, {460, 44}},
         28, palette::kText, UiTextAlign::Center, true);
    Button(&ask->transform(), "RatingNoButton", "NOT REALLY", {{0.5f, 0.5f}, {-120, -50}, {200, 60}},
           controller, "NotEnyingButton", palette::kButton);
    Button(&ask->transform(), "RatingYesButton", "YES!", {{0.5f, 0.5f}, {120, -50}, {200, 60}}, controller,
           "EnyingButton", palette::kGo);
    GameObject* yes = Group(r, "RatingReview", 76, false);
    ratingYes = yes;
    Text(&yes->transform(), "ReviewQuestion", "WOULD YOU RATE IT?", {{0.5f, 0.5f}, {0, 60}, {460, 44}}, 28,
         palette::kText, UiTextAlign::Center, true);
    Button(&yes->transform(), "NoReviewButton", "LATER", {{0.5f, 0.5f}, {-120, -50}, {200, 60}}, controller,
           "NoReviewButton", palette::kButton);
    Button(&yes->transform(), "ReviewButton", "RATE", {{0.5f, 0.5f}, {120, -50}, {200, 60}}, controller,
           "ReviewButton", palette::kGo, "Star");
    GameObject* no = Group(r, "RatingSorry", 76, false);
    ratingNo = no;
    Text(&no->transform(), "SorryLabel", "THANKS, WE WILL KEEP IMPROVING IT.",
         {{0.5f, 0.5f}, {0, 50}, {460, 70}}, 24);
    Button(&no->transform(), "SorryOk", "OK", {{0.5f, 0.5f}, {0, -60}, {200, 60}}, controller,
           "DisableEnyingAsk", palette::kButton);
    GameObject* thanks = Group(r, "RatingThanks", 76, false);
    ratingThanks = thanks;
    Text(&thanks->transform(), "ThanksLabel", "THANK YOU!", {{0.5f, 0.5f}, {0, 50}, {460, 50}}, 30,
         palette::kText, UiTextAlign::Center, true);
    // Ends the prompt through the same operation as the OK button of the "sorry" step, so the
    // controller needs one handler for both.
    Button(&thanks->transform(), "ThanksOk", "OK", {{0.5f, 0.5f}, {0, -60}, {200, 60}}, controller,
           "DisableEnyingAsk", palette::kButton);

    Transform* fl = Modal(ui, "FollowPrompt", 75, {520, 260}, follow);
    Text(fl, "FollowLabel", "FOLLOW US FOR NEWS", {{0.5f, 0.5f}, {0, 60}, {460, 44}}, 28, palette::kText,
         UiTextAlign::Center, true);
    Button(fl, "FollowFirst", "FACEBOOK", {{0.5f, 0.5f}, {-120, -10}, {200, 56}}, controller, "OpenFacebook",
           palette::kButton);
    Button(fl, "FollowSecond", "TWITTER", {{0.5f, 0.5f}, {120, -10}, {200, 56}}, controller, "OpenTwitter",
           palette::kButton);
    Button(fl, "FollowClose", "CLOSE", {{0.5f, 0.5f}, {0, -84}, {200, 52}}, controller, "DisableFollowAsk",
           palette::kAccent);
}

// Fills the confirmation from the pending purchase and opens it. The balance is read at this
// moment and does not follow later changes while the box is open.
void GarageDialogs::ShowConfirm(const garage::PendingPurchase& p) {
    // Every currency other than Diamond is shown with the cash icon and colour, so a new currency
    // needs its own case here.
    const bool diamonds = p.currency == garage::Currency::Diamond;
    const char* icon = diamonds ? "Diamond" : "Cash";
    const Color tint = diamonds ? palette::kDiamond : palette::kCash;
    if (UiLabel* l = confirmWhatLabel.Get()) l->SetText(p.what);
    if (UiLabel* l = confirmPriceLabel.Get()) l->SetText(garage::FormatN0(p.price));
    if (UiLabel* l = confirmBankLabel.Get()) l->SetText(garage::FormatN0(garage::Balance(p.currency)));
    // Price and balance share one icon and tint, because both amounts are in the purchase's
    // currency.
    for (UiSprite* s : {confirmPriceIcon.Get(), confirmBankIcon.Get()}) {
        if (!s) continue;
        s->spriteName = icon;
        s->color = tint;
    }
    Pop(confirm.Get());
}

void GarageDialogs::HideConfirm() {
    if (GameObject* g = confirm.Get()) g->SetActive(false);
}

// Calling this while the box is open replaces the text and plays the opening again; messages are
// not queued. The market button is set on each call, so the choice of an earlier message does not
// linger.
void GarageDialogs::ShowMessage(const std::string& text, bool offerMarket) {
    if (UiLabel* l = messageLabel.Get()) l->SetText(text);
    if (GameObject* b = messageMarketButton.Get()) b->SetActive(offerMarket);
    Pop(message.Get());
}

void GarageDialogs::HideMessage() {
    if (GameObject* g = message.Get()) g->SetActive(false);
}

void GarageDialogs::ShowCelebration(const std::string& text) {
    if (UiLabel* l = celebrationLabel.Get()) l->SetText(text);
    Pop(celebration.Get());
}

void GarageDialogs::HideCelebration() {
    if (GameObject* g = celebration.Get()) g->SetActive(false);
}

void GarageDialogs::ShowExit(bool on) {
    if (on)
        Pop(exitConfirm.Get());
    else if (GameObject* g = exitConfirm.Get())
        g->SetActive(false);
}

// Shows one step and hides the other three. Step 1, for example, turns on ratingYes alone, while
// -1 matches no index, so all four go off and the box closes too. Keep the value between -1 and 3:
// a larger one would open a box with nothing in it.
void GarageDialogs::ShowRatingStep(int step) {
    // The position in this array is the step number, so the order must stay ask, yes, no, thanks.
    GameObject* steps[] = {ratingAsk.Get(), ratingYes.Get(), ratingNo.Get(), ratingThanks.Get()};
    for (int i = 0; i < 4; ++i)
        if (steps[i]) steps[i]->SetActive(i == step);
    if (step < 0) {
        if (GameObject* g = rating.Get()) g->SetActive(false);
    } else if (!ratingOpen()) {
        // Reached only when the box is closed; going from step 0 to step 1 changes the content
        // without replaying the opening animation.
        Pop(rating.Get());
    }
}

void GarageDialogs::ShowFollow(bool on) {
    if (on)
        Pop(follow.Get());
    else if (GameObject* g = follow.Get())
        g->SetActive(false);
}

// This and the queries below follow the active flag, so they turn false as soon as a box is
// hidden.
bool GarageDialogs::confirmOpen() const {
    return Open(confirm);
}
bool GarageDialogs::messageOpen() const {
    return Open(message);
}
bool GarageDialogs::celebrationOpen() const {
    return Open(celebration);
}
bool GarageDialogs::exitOpen() const {
    return Open(exitConfirm);
}
bool GarageDialogs::ratingOpen() const {
    return Open(rating);
}
bool GarageDialogs::followOpen() const {
    return Open(follow);
}

}  // namespace dg
