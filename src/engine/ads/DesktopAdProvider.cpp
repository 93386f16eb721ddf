#include "engine/ads/DesktopAdProvider.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"

namespace dg {
namespace {

void Place(UiWidget& w, Vec2 center, Vec2 size) {
    uikit::Anchor(w, {Vec2(0.5f), center, size});
}

UiLabel* Text(Transform* parent, const char* name, std::string text, Vec2 center, Vec2 size, float fontSize,
              const Color& color, bool bold) {
    return uikit::Text(parent, name, std::move(text), {Vec2(0.5f), center, size},
                       {fontSize, color, UiTextAlign::Center, bold, 5});
}

}  // namespace

DesktopAdProvider::~DesktopAdProvider() {
    // Dropped at process exit, after the engine and its objects are gone: there is no card left to close.
    if (!Engine::TryCurrent()) return;
    if (GameObject* c = card_.Get()) {
        if (auto* card = c->GetComponent<AdCard>()) card->done = nullptr;
        GameObject::Destroy(c);
    }
}

bool DesktopAdProvider::showing() const {
    return card_.Get() != nullptr;
}

void DesktopAdProvider::Show(AdKind kind, std::function<void(AdResult)> done) {
    GameObject* root = GameObject::Create("AdCard");
    // A video plays on across a scene change, like one from a real service would.
    GameObject::DontDestroyOnLoad(root);
    root->AddComponent<UiRoot>();
    root->AddComponent<UiPanel>()->depth = 1000;
    Transform* t = &root->transform();
    auto* back = GameObject::Create("Background", t)->AddComponent<UiSprite>();
    back->color = Color(0.02f, 0.03f, 0.05f, 1.0f);
    back->hitArea = true;  // nothing behind the card can be touched while it plays
    back->anchor.target = UiAnchorTarget::Screen;
    back->anchor.min = Vec2(0.0f);
    back->anchor.max = Vec2(1.0f);
    auto* band = GameObject::Create("Band", t)->AddComponent<UiSprite>();
    band->color = Color(0.98f, 0.45f, 0.10f, 1.0f);
    band->depth = 1;
    Place(*band, Vec2(0.0f, 40.0f), Vec2(720.0f, 6.0f));
    Text(t, "Title", "DRIFT GARAGE", Vec2(0.0f, 110.0f), Vec2(900.0f, 80.0f), 64.0f, Color(1, 1, 1, 1), true);
    Text(t, "Caption", kind == AdKind::Rewarded ? "Watch to the end for your reward" : "Thanks for playing",
         Vec2(0.0f, 0.0f), Vec2(900.0f, 50.0f), 28.0f, Color(0.72f, 0.77f, 0.84f, 1.0f), false);
    auto* card = root->AddComponent<AdCard>();
    card->kind = kind;
    card->secondsLeft = kind == AdKind::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
    card->countLabel = Text(t, "Count", "", Vec2(0.0f, -90.0f), Vec2(400.0f, 90.0f), 72.0f,
                            Color(0.98f, 0.45f, 0.10f, 1.0f), true);
    card->done = std::move(done);
    card_ = root;
}

void AdCard::Update() {
    secondsLeft -= Time::unscaledDeltaTime();
    const int whole = static_cast<int>(std::ceil(std::max(secondsLeft, 0.0f)));
    if (whole != shownSeconds_) {
        shownSeconds_ = whole;
        if (UiLabel* l = countLabel.Get()) l->SetText(std::to_string(whole));
    }
    if (secondsLeft > 0.0f) return;
    Finish(kind == AdKind::Rewarded ? AdResult::Completed : AdResult::Shown);
    GameObject::Destroy(&gameObject());
}

void AdCard::OnDestroy() {
    // Taken away before its end: it was seen, but a reward is only for a video watched to the end.
    Finish(AdResult::Shown);
}

void AdCard::Finish(AdResult result) {
    if (!done) return;
    auto report = std::move(done);
    done = nullptr;
    report(result);
}

}  // namespace dg
