#pragma once

#include "engine/core/Component.h"

namespace dg {

// Where the game hears from (usually on the camera), and the whole game's volume and pause.
class AudioListener final : public Component {
  public:
    // Master volume, 0 ... 1.
    static float volume();
    static void SetVolume(float volume);
    // Pauses every sound (they keep their place and resume together).
    static bool pause();
    static void SetPause(bool paused);
    // The platform pausing sound while the window is minimised; separate from the game's own pause.
    static bool suspended();
    static void SetSuspended(bool suspended);
    // The listener in use: the last one enabled. Null when there is none.
    static AudioListener* current();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    ~AudioListener() override;

    static void Reflect();
};

}  // namespace dg
