#pragma once

#include "engine/core/Component.h"

namespace dg {

// Stand-ins for the garage and the play scene until their own controllers exist: each does the
// game-wide steps of its scene start and, after `leadOnSeconds`, moves on as a player would.
class MainGarageFlow : public Component {
public:
    float leadOnSeconds = 1.0f;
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
