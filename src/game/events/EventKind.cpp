/*
 * Keeps the table that maps an event type to the object with its rules, and offers the helpers
 * those objects use on their panels. Kinds enter and leave the table themselves, and it stores
 * plain pointers without owning them. The panel helpers look a path up on each call and do nothing
 * when the object or its part is missing.
 */
#include "game/events/EventKind.h"

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiSprite.h"
#include "game/play/MenuController.h"

namespace dg {
namespace {

// A slot is free when `kind` is null, whatever `type` holds.
struct Entry {
    std::string type;
    EventKind* kind = nullptr;
};
// Room for eight types at once; a further one is not stored, and FindEventKind gives null for it.
std::array<Entry, 8> gKinds;

}  // namespace

// Looks for the same type first, so a new object replaces the old one instead of taking a second
// slot that lookups would never reach.
void SetEventKind(std::string_view eventType, EventKind* kind) {
    for (Entry& e : gKinds)
        if (e.kind && e.type == eventType) {
            e.kind = kind;
            return;
        }
    for (Entry& e : gKinds)
        if (!e.kind) {
            e = {std::string(eventType), kind};
            return;
        }
}

// Matches the pointer, not the type, so an object that was already replaced cannot remove its
// successor when it is destroyed.
void ClearEventKind(EventKind* kind) {
    for (Entry& e : gKinds)
        if (e.kind == kind) e = {};
}

EventKind* FindEventKind(std::string_view eventType) {
    for (const Entry& e : gKinds)
        if (e.kind && e.type == eventType) return e.kind;
    return nullptr;
}

GameObject* UiChild(const Component& root, const char* path) {
    Transform* t = root.gameObject().transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

UiLabel* UiChildLabel(const Component& root, const char* path) {
    GameObject* o = UiChild(root, path);
    return o ? o->GetComponent<UiLabel>() : nullptr;
}

// Compares the object's own flag, not its parents', so a child can be prepared while its panel is
// hidden.
void ShowUiChild(const Component& root, const char* path, bool on) {
    if (GameObject* o = UiChild(root, path))
        if (o->activeSelf() != on) o->SetActive(on);
}

void SetUiChildText(const Component& root, const char* path, const std::string& text) {
    if (UiLabel* l = UiChildLabel(root, path))
        if (l->GetText() != text) l->SetText(text);
}

void SetUiChildColor(const Component& root, const char* path, const Color& color) {
    if (UiLabel* l = UiChildLabel(root, path)) l->color = color;
}

void SetUiChildFill(const Component& root, const char* path, float amount) {
    if (GameObject* o = UiChild(root, path))
        if (UiSprite* s = o->GetComponent<UiSprite>()) s->fillAmount = amount;
}

// The order matters, since z decides before x: x = -500 with z = 900 is the airport, not the
// countryside. The bounds themselves fall through, so z = 880 is not the airport.
void EnterRegionAt(const Vec3& position) {
    MenuController* mc = MenuController::current();
    if (!mc) return;
    // The regions' grounds as the world lays them out: the airport north, the port south, the countryside
    // west.
    if (position.z > 880.0f)
        mc->EnableAirport();
    else if (position.z < -670.0f)
        mc->EnablePort();
    else if (position.x < -400.0f)
        mc->EnableOffroad();
    else
        mc->EnableCity();
}

void UseOwnDashboard(const Component& root, bool own) {
    for (const char* p : {"Dashboard/Edge", "Dashboard/Back", "Dashboard/Title", "Dashboard/Clock",
                          "Dashboard/CheckpointsCaption", "Dashboard/Checkpoints"})
        ShowUiChild(root, p, !own);
    // These two are only ever hidden here; giving the common dashboard back does not show them.
    if (own)
        for (const char* p : {"Dashboard/Lap", "Dashboard/LastCheckpoint"})
            ShowUiChild(root, p, false);
}

}  // namespace dg
