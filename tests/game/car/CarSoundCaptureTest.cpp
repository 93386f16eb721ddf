#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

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
        eachStep = [this] { capture->Render(kStep); };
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

}  // namespace
}  // namespace dg
