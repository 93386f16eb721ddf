/*
 * Hands its object to the current traffic system as centre on start, and takes it back on disable,
 * after which no new cars spawn.
 */
#include "engine/traffic/TrafficSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/traffic/TrafficSystem.h"

namespace dg {

void TrafficSpawner::Start() {
    TrafficSystem* system = TrafficSystem::current();
    if (!system) system = GameObject::Create("TrafficManager")->AddComponent<TrafficSystem>();
    system->SetCentre(&gameObject());
}

void TrafficSpawner::OnDisable() {
    // Another object may have become the centre since; its claim must survive this one's
    // disabling.
    if (TrafficSystem* system = TrafficSystem::current(); system && system->centre() == &gameObject())
        system->SetCentre(nullptr);
}

void TrafficSpawner::Reflect() {
    TypeBuilder<TrafficSpawner>("TrafficSpawner");
}

}  // namespace dg
