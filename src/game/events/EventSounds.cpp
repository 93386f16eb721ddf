/*
 * Plays short one-shot sounds through one AudioSource on the owning object. On finds or adds the
 * component; Play then finds or makes the source, loads the clip named by Path into a slot indexed
 * by the enum, and records what was played. Source and clips are kept between calls, so later
 * plays skip the lookup and the load.
 */
#include "game/events/EventSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Resources.h"

namespace dg {

const char* EventSounds::Path(Sound sound) {
    switch (sound) {
        case Sound::One:
            return "Audios/One";
        case Sound::Two:
            return "Audios/Two";
        case Sound::Three:
            return "Audios/Three";
        case Sound::Go:
            return "Audios/Go";
        case Sound::SpeedCaptured:
        case Sound::Count:
            break;
    }
    return "Audios/SpeedCaptured";
}

EventSounds& EventSounds::On(GameObject& owner) {
    if (auto* s = owner.GetComponent<EventSounds>()) return *s;
    return *owner.AddComponent<EventSounds>();
}

void EventSounds::Play(Sound sound) {
    // Count is the size of clips_, so as an index it would lie one past the end.
    if (sound == Sound::Count) return;
    AudioSource* source = source_.Get();
    if (!source) {
        source = gameObject().GetComponent<AudioSource>();
        if (!source) {
            source = gameObject().AddComponent<AudioSource>();
            source->playOnAwake = false;
            source->spatialBlend = 0.0f;
        }
        source_ = source;
    }
    std::shared_ptr<AudioClip>& clip = clips_[static_cast<size_t>(sound)];
    if (!clip) clip = Resources::Load<AudioClip>(Path(sound));
    // A failed load leaves the slot empty and the record unchanged, and the next call tries again.
    if (!clip) return;
    source->PlayOneShot(clip);
    lastSound = Path(sound);
    ++playedCount;
}

void EventSounds::Reflect() {
    TypeBuilder<EventSounds>("EventSounds")
        .Field("lastSound", &EventSounds::lastSound)
        .Field("playedCount", &EventSounds::playedCount);
}

}  // namespace dg
