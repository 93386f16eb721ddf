/*
 * Places event icons in the world, turns them and fills in their labels. The spawner creates the
 * named prefab as its own child on waking, the rotator follows one Transform shared by all
 * rotators, and the keeper reads its parent's event data on start. Only speed cameras get their
 * labels rewritten here; for other event types the keeper leaves the texts as they are.
 */
#include "game/play/EventIcons.h"

#include "game/core/MoneyFormat.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiLabel.h"
#include "game/core/TheManager.h"

namespace dg {

Ref<Transform> EventIconRotator::ct;

namespace {

// The event data lives with the events; the icon reads it by its registered names, so the world's
// set-up needs nothing of that subsystem but the names.
nlohmann::json ReadField(const Component* c, std::string_view field) {
    // An absent component and an unregistered field both give a JSON null, so callers need only
    // test the type of the result.
    if (!c) return nullptr;
    const FieldInfo* f = c->Type().FindField(field);
    return f ? f->write(c) : nlohmann::json();
}

}  // namespace

void EventIconSpawner::Awake() {
    auto icon = Resources::Load<Prefab>("Events/Icons/" + iconNameToSpawn);
    if (!icon) return;
    // The quaternion is the identity, w first.
    Resources::Instantiate(*icon, transform().position(), Quat(1.0f, 0.0f, 0.0f, 0.0f), &transform());
}

void EventIconRotator::Update() {
    // Copying the rotation, instead of aiming at a point, keeps all icons parallel to the shared
    // Transform. While `ct` is unset the icon keeps its rotation.
    if (Transform* t = ct.Get()) transform().SetRotation(t->rotation());
}

void EventIconKeeper::Start() {
    Transform* parent = transform().parent();
    if (!parent) return;
    const Component* props = parent->gameObject().GetComponentByTypeName("EventProperties");
    const nlohmann::json type = ReadField(props, "eventType");
    // The type test comes before get, which would throw on a value that is not a string.
    if (!type.is_string() || type.get<std::string>() != "SpeedCamera") return;
    if (UiLabel* l = eventNameLabel.Get()) l->SetText("SPEED CAMERA");
    const nlohmann::json speed =
        ReadField(parent->gameObject().GetComponentByTypeName("SpeedCameraKeeper"), "requiredSpeed");
    // The speed is converted to the shown unit and rounded up, so the label is never below the
    // requirement: 90 with a multiplier of 0.621 gives 55.89 and shows 56.
    if (UiLabel* l = eventPurposeLabel.Get(); l && speed.is_number())
        l->SetText(std::to_string(
                       static_cast<long long>(std::ceil(speed.get<double>() * TheManager::mileMultiplier))) +
                   " " + TheManager::currentSpeedUnit);
    const nlohmann::json cash = ReadField(props, "cashReward");
    // Only an integer reward is shown; any other value leaves the label's text alone.
    if (UiLabel* l = eventCashLabel.Get(); l && cash.is_number_integer())
        l->SetText(money::FormatN0(static_cast<double>(cash.get<long long>())));
}

void EventIconSpawner::Reflect() {
    TypeBuilder<EventIconSpawner>("EventIconSpawner")
        .Field("iconNameToSpawn", &EventIconSpawner::iconNameToSpawn);
}

void EventIconRotator::Reflect() {
    TypeBuilder<EventIconRotator>("EventIconRotator").StaticField("ct", &EventIconRotator::ct);
}

void EventIconKeeper::Reflect() {
    TypeBuilder<EventIconKeeper>("EventIconKeeper")
        .Field("eventNameLabel", &EventIconKeeper::eventNameLabel)
        .Field("eventPurposeLabel", &EventIconKeeper::eventPurposeLabel)
        .Field("eventCashLabel", &EventIconKeeper::eventCashLabel);
}

}  // namespace dg
