/*
 * Watches the profile from a late-frame hook and, the first time progress is at risk, builds a
 * banner that a later frame removes. The hook, shown() and ResetSession share one process-wide
 * state. Its shown flag stays set after the banner has gone, which keeps the notice from coming
 * back until ResetSession clears it.
 */
#include "app/SaveNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"

namespace dg {
namespace {

struct NoticeState {
    bool shown = false;
    float shownAt = 0.0f;
    Ref<GameObject> banner;
};

// Created on first use and shared by every engine the hook is installed on.
NoticeState& State() {
    static NoticeState s;
    return s;
}

GameObject* MakeBanner() {
    GameObject* root = GameObject::Create(SaveNotice::kObjectName);
    root->AddComponent<UiRoot>()->overlay = true;

    GameObject* band = GameObject::Create("Band", &root->transform());
    auto* back = band->AddComponent<UiSprite>();
    back->color = {0.55f, 0.08f, 0.06f, 0.92f};
    back->anchor.target = UiAnchorTarget::Screen;
    // Both anchors sit on the edge where y is 1, across the full width; the offsets make a band 92
    // units deep reaching inwards.
    back->anchor.min = Vec2(0.0f, 1.0f);
    back->anchor.max = Vec2(1.0f, 1.0f);
    back->anchor.offsetMin = {0, -92};
    back->anchor.offsetMax = {0, 0};
    back->depth = 1000;

    GameObject* text = GameObject::Create("Text", &band->transform());
    auto* label = text->AddComponent<UiLabel>();
    label->text = SaveNotice::Text();
    label->fontSize = 26.0f;
    label->bold = true;
    label->maxLines = 2;
    label->color = Color::White();
    label->anchor.target = UiAnchorTarget::Parent;
    label->anchor.min = Vec2(0.0f);
    label->anchor.max = Vec2(1.0f);
    // Insets the text by 24 units at the sides and 8 above and below, leaving 76 of the band's 92
    // units.
    label->anchor.offsetMin = {24, 8};
    label->anchor.offsetMax = {-24, -8};
    // One above the band's depth, so the text is not hidden behind it.
    label->depth = 1001;
    GameObject::DontDestroyOnLoad(root);  // the whole tree: it stays over every scene that follows
    return root;
}

}  // namespace

std::string SaveNotice::Text() {
    // Tested first because the memory-only case has its own, more definite message.
    if (Prefs::IsMemoryOnly())
        return "Progress cannot be saved: the profile's folder is read-only. Keep playing; this session's "
               "progress is lost when the game closes.";
    return "Progress cannot be saved: the disk is full or the profile cannot be written. Keep playing; "
           "recent progress may be lost.";
}

int SaveNotice::Install(Engine& engine) {
    return engine.AddLateFrameHook([] {
        NoticeState& s = State();
        if (!s.shown) {
            if (!Prefs::ProgressAtRisk()) return;
            s.shown = true;
            s.shownAt = Time::realtimeSinceStartup();
            s.banner = MakeBanner();
            return;
        }
        // A banner shown at 12.0 s goes in the first frame after 20.0 s. Get() is checked because
        // the reference is empty once the banner has been removed.
        if (GameObject* b = s.banner.Get(); b && Time::realtimeSinceStartup() - s.shownAt > kSeconds) {
            GameObject::Destroy(b);
            s.banner.Reset();
        }
    });
}

bool SaveNotice::shown() {
    return State().shown;
}

void SaveNotice::ResetSession() {
    NoticeState& s = State();
    // Must come before the state is overwritten, or the reference to a banner that outlives scene
    // changes would be lost.
    if (GameObject* b = s.banner.Get()) GameObject::Destroy(b);
    s = NoticeState();
}

}  // namespace dg
