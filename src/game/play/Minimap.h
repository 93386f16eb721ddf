#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace dg {

class Transform;
class UiTexture;
class UiWidget;
class Texture;

// The HUD's minimap: the world's map picture ("Misc/WorldMap", placed by "Misc/WorldMapBounds") turned and
// moved so the player's car is at the centre, north up, with the car's arrow and dots for the starters,
// shops and pick-ups nearby. Without a map picture it shows its plain frame.
class Minimap : public Component {
  public:
    Ref<UiTexture> mapImage;
    Ref<Transform> playerArrow;
    std::vector<Ref<UiWidget>> dots;
    float viewMetres = 400.0f;  // width of the world the minimap shows
    float sizePixels = 200.0f;  // the minimap's width in virtual pixels
    bool hasMap = false;
    int shownDots = 0;

    void Start() override;
    void LateUpdate() override;
    static void Reflect();

  private:
    Vec2 min_{0.0f};
    Vec2 max_{1.0f};
};

}  // namespace dg
