/*
 * Registers the types of the street show and the drift run, and adds their actions to the play
 * controller's operations. A call made on a MenuController is passed to the matching component on
 * the game object that holds its ChallengeEvents, and does nothing if that component is absent.
 */
#include "game/events/RegisterPointEventTypes.h"

#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/events/ChallengeEvents.h"
#include "game/events/DriftRun.h"
#include "game/events/StreetShow.h"
#include "game/play/MenuController.h"

namespace dg {
namespace {

// Relies on the event kinds sitting on the same object as ChallengeEvents; gives null when that
// object has no such component.
template <class Kind>
Kind* KindOf(MenuController& play) {
    return ChallengeEvents::Of(play).gameObject().GetComponent<Kind>();
}

template <class Kind>
void AddPlayOperation(TypeInfo& play, const char* name, void (Kind::*fn)()) {
    // The first registration of a name wins, so repeated set-up adds no second entry.
    if (play.FindOperation(name)) return;
    play.operations.push_back({name, false, {}, ValueKind::None, [fn](void* target, std::span<const Value>) {
                                   auto* mc = static_cast<MenuController*>(static_cast<Component*>(target));
                                   if (Kind* k = KindOf<Kind>(*mc)) (k->*fn)();
                                   return Value{};
                               }});
}

void AddPointOperation(TypeInfo& play, const char* name, void (StreetShow::*fn)(int)) {
    if (play.FindOperation(name)) return;
    play.operations.push_back(
        {name, false, {ValueKind::Int}, ValueKind::None, [fn](void* target, std::span<const Value> args) {
             auto* mc = static_cast<MenuController*>(static_cast<Component*>(target));
             // Only a value stored as an int is accepted. A missing argument or one of another
             // type, such as a float, leaves this null and the call does nothing.
             const int* point = args.empty() ? nullptr : std::get_if<int>(&args[0]);
             if (StreetShow* k = KindOf<StreetShow>(*mc); k && point) (k->*fn)(*point);
             return Value{};
         }});
}

}  // namespace

void RegisterPointEventTypes() {
    StreetShow::Reflect();
    SmashBox::Reflect();
    DriftRun::Reflect();
    TypeInfo& play = TypeRegistry::GetOrAdd("MenuController", typeid(MenuController));
    AddPointOperation(play, "StreetShowPointUp", &StreetShow::StreetShowPointUp);
    AddPointOperation(play, "StreetShowPointDown", &StreetShow::StreetShowPointDown);
    AddPlayOperation(play, "ExtraTimeSmash", &StreetShow::ExtraTimeSmash);
    AddPlayOperation(play, "DoubleDrift", &DriftRun::DoubleDrift);
}

}  // namespace dg
