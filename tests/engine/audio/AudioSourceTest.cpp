/*
 * Plays short clips through AudioSource on a recording device, so the tests can check both the
 * source's own state and the requests that reach the device. The fixture installs the device after
 * its engine exists and removes it before the engine goes. Each test builds a source, starts it,
 * and moves the engine forward by seconds or frames; play position and device parameters are then
 * read back. The reverb test works the same way with a listener and a zone in place of a source.
 */
#include <gtest/gtest.h>

#include "RecordingAudioDevice.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

// Mono at 8000 Hz with a constant sample value, since only the length matters here: 0.2 s gives
// 1600 samples.
std::shared_ptr<AudioClip> Clip(float seconds) {
    return std::make_shared<AudioClip>(std::vector<int16_t>(static_cast<size_t>(seconds * 8000.0f), 100), 1,
                                       8000);
}

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() {
        // The raw pointer is taken before the move because the device is owned by AudioDevice
        // afterwards; it is valid until Uninstall.
        auto d = std::make_unique<test::RecordingAudioDevice>();
        device = d.get();
        AudioDevice::Install(std::move(d));
    }
    ~AudioSourceTest() override {
        // The pause is global, so it is lifted here to keep a failed test from silencing the next
        // one.
        AudioListener::SetPause(false);
        AudioDevice::Uninstall();
    }
    AudioSource* Source(float seconds, bool loop, bool playOnAwake = false) {
        GameObject* o = GameObject::Create("Sound");
        // The object is inactive while its fields are set, because adding a component to an active
        // object wakes it at once, before playOnAwake and the clip are in place.
        o->SetActive(false);
        auto* s = o->AddComponent<AudioSource>();
        s->clip = Clip(seconds);
        s->loop = loop;
        s->playOnAwake = playOnAwake;
        o->SetActive(true);
        return s;
    }
    test::TestEngine t;
    test::RecordingAudioDevice* device = nullptr;
};

TEST_F(AudioSourceTest, ClipPlaysToItsEndInRealTime) {
    AudioSource* s = Source(1.0f, false);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(device->Called("play"));
    Time::SetTimeScale(0.0f);  // a paused game does not stop sound
    t.Seconds(0.5f);
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
    Time::SetTimeScale(1.0f);
    // 0.5 s + 0.6 s passes the 1 s clip's end, so the source stops by itself and its position
    // returns to 0.
    t.Seconds(0.6f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, PitchSpeedsTheClipAndLoopsWrap) {
    AudioSource* s = Source(1.0f, true);
    s->pitch = 2.0f;
    s->Play();
    EXPECT_TRUE(device->Called("play loop"));
    t.Seconds(0.75f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 0.04f) << "1.5 s of clip at double speed wraps to 0.5";
}

TEST_F(AudioSourceTest, GlobalPauseHoldsEverySound) {
    AudioSource* s = Source(2.0f, false);
    s->Play();
    t.Seconds(0.25f);
    AudioListener::SetPause(true);
    EXPECT_TRUE(device->allPaused);
    // A whole second passes under the pause, yet the position must stay at 0.25 s.
    t.Seconds(1.0f);
    EXPECT_NEAR(s->time(), 0.25f, 0.02f);
    EXPECT_TRUE(s->isPlaying()) << "paused with the game, still playing";
    AudioListener::SetPause(false);
    EXPECT_FALSE(device->allPaused);
    t.Seconds(0.25f);
    EXPECT_NEAR(s->time(), 0.5f, 0.03f);
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnWakeStartsAgain) {
    AudioSource* s = Source(1.0f, true, true);
    EXPECT_TRUE(s->isPlaying()) << "plays when enabled";
    t.Seconds(0.3f);
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(device->liveVoices, 0) << "its voice is given back";
    s->SetEnabled(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f) << "from the start";
}

TEST_F(AudioSourceTest, PauseAndUnpauseKeepThePlace) {
    AudioSource* s = Source(2.0f, false);
    s->Play();
    t.Seconds(0.5f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    t.Seconds(0.5f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAtTheirVolume) {
    AudioSource* s = Source(5.0f, false);
    s->volume = 0.5f;
    s->PlayOneShot(Clip(0.2f), 0.5f);
    EXPECT_TRUE(device->Called("oneshot"));
    // The source's volume times the one-shot's own: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(device->lastParams.gain, 0.25f);
    // Play was never called; a running one-shot alone makes the source count as playing.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->oneShotsPlaying(), 1);
    t.Seconds(0.3f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ThreeDimensionalSourcesSendTheirPosition) {
    AudioSource* s = Source(1.0f, true);
    s->spatialBlend = 1.0f;
    s->transform().SetPosition({3, 0, 4});
    s->Play();
    t.Frames(1);
    EXPECT_TRUE(device->lastParams.spatial);
    EXPECT_EQ(device->lastParams.position, Vec3(3, 0, 4));
    s->mute = true;
    // mute is a plain field, so the change reaches the device when the next frame sends the
    // parameters.
    t.Frames(1);
    EXPECT_FLOAT_EQ(device->lastParams.gain, 0.0f);
}

TEST_F(AudioSourceTest, ReverbFollowsTheStrongestZoneAtTheListener) {
    GameObject* ear = GameObject::Create("Listener");
    ear->AddComponent<AudioListener>();
    GameObject* tunnel = GameObject::Create("Tunnel");
    auto* z = tunnel->AddComponent<AudioReverbZone>();
    z->reverbPreset = ReverbPreset::Tunnel;
    z->minDistance = 5.0f;
    z->maxDistance = 15.0f;
    // The zone sits at the origin, so the listener is 10 away and the mix is (15 - 10) / (15 - 5)
    // = 0.5.
    ear->transform().SetPosition({10, 0, 0});
    t.Frames(1);
    EXPECT_EQ(AudioReverbZone::currentPreset(), ReverbPreset::Tunnel);
    EXPECT_NEAR(AudioReverbZone::currentMix(), 0.5f, 1e-4f) << "half way between the two distances";
    // Closer than minDistance, the mix stays at its full value of 1.
    ear->transform().SetPosition({2, 0, 0});
    t.Frames(1);
    EXPECT_FLOAT_EQ(AudioReverbZone::currentMix(), 1.0f);
    // Beyond maxDistance the zone no longer counts, and with no other zone the preset falls back
    // to Off.
    ear->transform().SetPosition({20, 0, 0});
    t.Frames(1);
    EXPECT_EQ(AudioReverbZone::currentPreset(), ReverbPreset::Off);
    EXPECT_TRUE(device->Called("reverb"));
}

}  // namespace
}  // namespace dg
