#pragma once

#include "engine/core/Component.h"

namespace dg {

// Stand-ins for the garage and the play scene until their own controllers exist: each does the
// game-wide steps of its scene start and, when `autoAdvance` is set (a headless run), moves on after
// `leadOnSeconds` as a player would; in a window the player presses the buttons.
class MainGarageFlow : public Component {
  public:
    float leadOnSeconds = 1.0f;
    static bool autoAdvance;
    // Set once per run: the first garage start sets the hour of day to noon.
    static bool hourSetOnce;

    void Start() override;
    void Drive();
    static void Reflect();
};

class FreeroamFlow : public Component {
  public:
    float leadOnSeconds = 1.0f;
    void Start() override;
    void BackToGarage();
    void Restart();
    static void Reflect();
};

}  // namespace dg
