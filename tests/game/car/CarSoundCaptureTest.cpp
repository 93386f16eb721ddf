#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/car/CarSounds.h"

#include "PlayCarFixture.h"
#include "engine/audio/AudioCapture.h"

namespace dg {
namespace {

// The hatchback on the proving ground, heard through the play camera's ears: every physics step's
// sound is mixed offline by OpenAL, as the sound card would have played it.
class CarSoundCaptureTest : public DrivingFeelTestBase, public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        capture = AudioCapture::Install(22050, error);
        ASSERT_TRUE(capture) << error;
        eachStep = [this] {
            capture->Render(kStep);
            const float a = std::fabs(car ? car->slipAngle : 0.0f);
            sliding.push_back(a >= 15.0f && a <= 45.0f && Speed() * 3.6f > 35.0f);
        };
        Build("010");
    }
    void TearDown() override {
        eachStep = nullptr;
        if (capture) capture->SaveWave("car_sound_capture.wav");
    }
    // Drives `n` steps and gives the loudness of the last half second.
    struct Heard {
        float rms, peak;
    };
    Heard Listen(int n) {
        Steps(n);
        const float end = capture->length();
        return {capture->Rms(end - 0.5f, end), capture->Peak(end - 0.5f, end)};
    }

    std::unique_ptr<AudioCapture> capture;
    std::vector<bool> sliding;  // per step of the recording: whether the car was in a slide
};

TEST_F(CarSoundCaptureTest, TheEngineSwellsOnTheGasTheCarAppearsQuietlyAndAHardHitIsTheLoudest) {
    const float spawnPeak = capture->Peak(0.0f, capture->length());
    const Heard idle = Listen(50);
    Launch(50.0f);
    const Heard coasting = Listen(50);
    Launch(50.0f);
    car->gasInput = 1.0f;
    const Heard onTheGas = Listen(50);
    car->gasInput = 0.0f;
    DriveAtWall(90.0f, 90.0f);
    const int crashes = car->crashCount;
    const float before = capture->length();
    Steps(40);
    ASSERT_GT(car->crashCount, crashes) << "the car met the wall";
    const float crashPeak = capture->Peak(before, capture->length());
    std::printf("peaks: spawn %.3f, idle %.3f, gas %.3f, crash %.3f; rms: idle %.3f coasting %.3f gas %.3f\n",
                spawnPeak, idle.peak, onTheGas.peak, crashPeak, idle.rms, coasting.rms, onTheGas.rms);

    EXPECT_GT(idle.rms, 0.005f) << "the engine is heard at idle";
    EXPECT_GT(onTheGas.rms, 1.3f * coasting.rms) << "the engine is louder on the gas";
    EXPECT_LE(spawnPeak, onTheGas.peak) << "no thump when the car appears";
    EXPECT_GT(crashPeak, 1.3f * onTheGas.peak) << "a hit at 90 km/h drowns the engine";
}

// The tyres' screech heard alone (the engine and turbo muted) through a held drift: it runs on through
// every tenth of a second of the slide instead of coming in bursts.
TEST_F(CarSoundCaptureTest, TheSkidSoundRunsOnThroughAHeldSlide) {
    CarSounds* sounds = car->GetComponent<CarSounds>();
    ASSERT_TRUE(sounds);
    for (AudioSource* s : {sounds->engineSound.Get(), sounds->turboSound.Get()})
        if (s) s->mute = true;
    SetDriftMode(true);
    const size_t from = sliding.size();
    ASSERT_GE(HeldSlideSeconds(*this), 3.0f);
    // The longest spell of slide in the recording.
    size_t bestStart = 0, bestLength = 0;
    for (size_t i = from, run = 0; i < sliding.size(); ++i) {
        run = sliding[i] ? run + 1 : 0;
        if (run > bestLength) {
            bestLength = run;
            bestStart = i + 1 - run;
        }
    }
    // Past the first quarter second, while the screech swells.
    const float slideFrom = static_cast<float>(bestStart + 1) * kStep + 0.25f;
    const float slideTo = static_cast<float>(bestStart + bestLength) * kStep;
    ASSERT_GT(slideTo - slideFrom, 2.0f);
    float quietest = 1.0f, sum = 0.0f;
    int windows = 0;
    for (float at = slideFrom; at + 0.1f <= slideTo; at += 0.1f, ++windows) {
        const float rms = capture->Rms(at, at + 0.1f);
        quietest = std::min(quietest, rms);
        sum += rms;
    }
    const float mean = sum / static_cast<float>(windows);
    // The car standing before its launch, heard with the engine muted.
    const float restFrom = static_cast<float>(from) * kStep + 0.2f;
    const float atRest = capture->Rms(restFrom, restFrom + 0.8f);
    std::printf("skid over %.1f s of slide: mean %.4f, quietest tenth %.4f; at rest %.4f\n",
                slideTo - slideFrom, mean, quietest, atRest);
    EXPECT_GT(mean, 10.0f * atRest) << "the screech is heard";
    EXPECT_GT(quietest, 0.4f * mean) << "and never drops out";
}

}  // namespace
}  // namespace dg
