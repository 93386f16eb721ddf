#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/garage/GaragePurchase.h"

namespace dg {

class GameObject;
class Transform;
class UiLabel;
class UiWidget;

// One map of the game as the garage lists it (read from "MapObjects/MapCards").
struct MapCard {
    std::string mapID;
    std::string mapTitle;
    int mapPrice = 0;
    std::string mapSceneName;
    int startPosition = 0;                 // the play scene's start position ("LevelIDSelected")
    Vec4 picture{0.0f, 0.0f, 1.0f, 1.0f};  // the part of the world map picture shown on the card
};

// The map menu: a strip of cards with the centred one the current map; a locked map is bought for
// cash, an unlocked one started through the loading scene.
class MapMenu {
  public:
    struct CardWidgets {
        Ref<GameObject> root;
        Ref<GameObject> lockedFace;
        Ref<GameObject> unlockedFace;
        Ref<UiLabel> bestScoreLabel;
        Ref<UiLabel> totalDriftLabel;
        Ref<UiLabel> totalDriftKMLabel;
        struct Placed {
            Ref<UiWidget> widget;
            Vec2 offsetMin{0.0f};
            Vec2 offsetMax{0.0f};
        };
        std::vector<Placed> placed;  // the card's widgets at their centred place
    };
    Ref<GameObject> panel;
    Ref<GameObject> leftMapArrow;
    Ref<GameObject> rightMapArrow;
    Ref<GameObject> nextMapButton;
    Ref<GameObject> unlockButton;
    Ref<UiLabel> unlockPriceLabel;
    std::vector<MapCard> cards;
    std::vector<CardWidgets> widgets;
    int currentMapArrayNo = 0;

    static std::vector<MapCard> ReadCards();
    static bool Unlocked(const MapCard& card);
    void Build(Transform* ui, GameObject* controller);
    void Open(float mileMultiplier);
    void Close();
    void Step(int direction);
    void Refresh(float mileMultiplier);
    const MapCard* current() const;
    // Buying the current card, captured now; invalid when it is already open.
    garage::PendingPurchase Purchase() const;
    // Remembers the card and sets what the play scene needs; returns the scene to load.
    std::string Start();
};

}  // namespace dg
