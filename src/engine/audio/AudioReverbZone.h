#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace dg {

enum class ReverbPreset : int {
    Off = 0,
    Generic = 1,
    Room = 2,
    Hall = 3,
    Cave = 4,
    Arena = 5,
    Hangar = 6,
    City = 7,
    ParkingLot = 8,
    Tunnel = 9
};

// Reverberation around its object: full within `minDistance` of the listener, fading out at
// `maxDistance`. The strongest zone at the listener sets the reverb.
class AudioReverbZone final : public Component {
  public:
    float minDistance = 10.0f;
    float maxDistance = 15.0f;
    ReverbPreset reverbPreset = ReverbPreset::Generic;

    // How strongly this zone is heard at a listener position (0 ... 1).
    float MixAt(const Vec3& listenerPosition) const;
    // The reverb in force after the last frame, and its strength.
    static ReverbPreset currentPreset();
    static float currentMix();

    void OnEnable() override;
    void OnDisable() override;
    ~AudioReverbZone() override;

    static void Reflect();
    // Picks the strongest zone at the listener (called once a frame by the listener).
    static void UpdateAt(const Vec3& listenerPosition);
};

}  // namespace dg
