#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sky/SkyModel.h"

namespace dg {

class Light;

// The time of day. `hour` (0 ... 24) advances by `hoursPerSecond` of game time; each frame the sun light
// is turned, coloured and dimmed to match, and the scene's ambient light, sky colours, fog colour and
// stars follow. It reports day from `dayStart` to `duskStart`, night from `nightStart` to `dawnStart`,
// and neither at dawn and dusk in between.
class SkyController final : public Component {
  public:
    float hour = 12.0f;
    float hoursPerSecond = 0.0f;
    Ref<Light> sun;
    float northYaw = 0.0f;
    float maxElevation = 62.0f;
    // Night (lamps and lit windows) holds while the afterglow is a deep blue: it ends at 5:15 and
    // starts at 18:45, with the sun some nine degrees below the horizon.
    float dawnStart = 5.25f;
    float dayStart = 7.0f;
    float duskStart = 17.0f;
    float nightStart = 18.75f;
    // Whether the scene's fog colour follows the sky.
    bool driveFog = true;

    void SetHour(float h);
    bool IsDay() const;
    bool IsNight() const;
    bool IsDawn() const;
    bool IsDusk() const;
    SkyState state() const;
    // Pushes the current hour's look to the sun and the scene now (Update does it every frame).
    void Apply();

    // The first enabled sky controller of the running scenes; null when none.
    static SkyController* current();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    ~SkyController() override;

    static void Reflect();
};

}  // namespace dg
