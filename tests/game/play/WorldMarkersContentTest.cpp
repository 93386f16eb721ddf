#include <map>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/TheManager.h"
#include "game/play/ContactMarker.h"
#include "game/play/MenuController.h"
#include "game/play/MovingObstacles.h"
#include "game/play/Tarvik.h"
#include "game/play/WorldFixture.h"
#include "game/play/WorldMarkers.h"
#include "game/play/WorldPlacement.h"
#include "game/play/ZoneMarkers.h"

namespace dg::test {
namespace {

using WorldMarkersContent = WorldFixture;

// Every placement of the generated world means something in play, and every operation a zone or a region
// border names is one the play controller has (a misspelt name would do nothing, silently, in play).
TEST_F(WorldMarkersContent, every_placement_gets_its_marker_and_every_named_operation_exists) {
    LoadWorld();
    Steps(2);
    std::map<std::string, int> kinds;
    int withMarker = 0;
    for (GameObject* o : GameObject::FindGameObjectsWithTag(WorldPlacement::kTag)) {
        const auto* p = o->GetComponent<WorldPlacement>();
        ASSERT_NE(p, nullptr) << o->name();
        ++kinds[p->kind];
        const bool marked = o->GetComponent<ContactMarker>() || o->GetComponent<PlatformMover>() ||
                            o->GetComponent<HammerMover>();
        // Event starters carry their own markers from their prefabs.
        if (p->kind != "EventStarter") {
            EXPECT_TRUE(marked) << o->name() << " (" << p->kind << ")";
        }
        withMarker += marked ? 1 : 0;
    }
    EXPECT_GT(withMarker, 100);
    for (const char* kind : {"Cash", "Diamond", "Shop", "NoGravityZone", "RegionBorder", "RestartZone"})
        EXPECT_GT(kinds[kind], 0) << kind;

    const TypeInfo* play = TypeRegistry::Find("MenuController");
    ASSERT_NE(play, nullptr);
    std::set<std::string> names;
    int triggers = 0;
    for (GameObject* o : GameObject::FindGameObjectsWithTag(WorldPlacement::kTag))
        if (const auto* t = o->GetComponent<InteractiveTrigger>()) {
            ++triggers;
            for (const std::string& n : {t->voidEnterName, t->voidExitName})
                if (!n.empty()) names.insert(n);
        }
    EXPECT_GT(triggers, 0);
    for (const std::string& n : names) {
        const OperationInfo* op = play->FindOperation(n);
        ASSERT_NE(op, nullptr) << n;
        EXPECT_TRUE(op->params.empty()) << n;
    }
    // Region switching leaves every region root standing, so the ground under the car stays: every border
    // operation run in a row, then the car still stands where it stood.
    GameObject* car = TheManager::carObject.Get();
    ASSERT_NE(car, nullptr);
    Steps(100);
    const float y = car->transform().position().y;
    for (const std::string& n : names)
        play->FindOperation(n)->invoke(static_cast<Component*>(MenuController::current()), {});
    Steps(100);
    EXPECT_NEAR(car->transform().position().y, y, 0.5f);
    Tarvik* world = Tarvik::current.Get();
    ASSERT_NE(world, nullptr);
    for (const Ref<GameObject>* root :
         {&world->cityParent, &world->offroadParent, &world->airportParent, &world->portParent})
        if (GameObject* r = root->Get()) {
            EXPECT_TRUE(r->activeInHierarchy()) << r->name();
        }
}

}  // namespace
}  // namespace dg::test
