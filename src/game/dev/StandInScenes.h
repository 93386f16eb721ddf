#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace dg {

namespace proving {

// The open world is a scene file now; until the play controller lands, its stand-in flow keeps the
// button back to the garage, through the loading scene as the game goes.
void RegisterStandInScenes();

}  // namespace proving

// The stand-in play scene's button back to the garage ("Garage").
class StandInButton : public Component, public IPointerHandler {
  public:
    std::string action;
    void OnClick() override;
    static void Reflect();
};

}  // namespace dg
