/*
 * Registers a placement's kind and data under the names used for access by reflection. The class
 * does no work itself: WorldMarkers reads the fields that matter for the kind and copies them onto
 * the marker it attaches.
 */
#include "game/play/WorldPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace dg {

void WorldPlacement::Reflect() {
    TypeBuilder<WorldPlacement>("WorldPlacement")
        .Field("kind", &WorldPlacement::kind)
        .Field("id", &WorldPlacement::id)
        .Field("amount", &WorldPlacement::amount)
        .Field("label", &WorldPlacement::label)
        .Field("enter", &WorldPlacement::enter)
        .Field("exit", &WorldPlacement::exit)
        .Field("move", &WorldPlacement::move)
        .Field("seconds", &WorldPlacement::seconds)
        .Field("angle", &WorldPlacement::angle)
        .Field("point", &WorldPlacement::point);
}

}  // namespace dg
