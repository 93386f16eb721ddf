#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dg {

class AudioClip;
class AudioSource;

// The events' sounds: the count-down's beeps and its go tone, the speed camera's shutter. They play once,
// in 2D, on an effect source of their own; each is loaded on first use.
class EventSounds : public Component {
  public:
    enum class Sound { One, Two, Three, Go, SpeedCaptured, Count };
    // The resource of the last sound played and how many have played, for scripts.
    std::string lastSound;
    int playedCount = 0;

    // The events' sounds on `owner` (made on first use).
    static EventSounds& On(GameObject& owner);
    void Play(Sound sound);
    static const char* Path(Sound sound);
    static void Reflect();

  private:
    Ref<AudioSource> source_;
    std::array<std::shared_ptr<AudioClip>, static_cast<size_t>(Sound::Count)> clips_{};
};

}  // namespace dg
