/*
 * Builds small WAV files in memory and decodes them, then measures the sounds the synthesizer
 * makes. Wav turns 16-bit samples into file bytes, so a test can compare what the decoder returns
 * with what went in. Rms gives one loudness number for a clip, and the synth test uses it together
 * with the first and last samples to catch silence and clicks. The last two tests go through JSON
 * descriptions and the resource loader, and the loader needs a running TestEngine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/ContentError.h"
#include "engine/resources/Resources.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

// Writes a canonical PCM file: a 12-byte RIFF header, a 16-byte fmt chunk, then the data chunk.
// Samples are interleaved by channel. Any bit depth but 16 is written as 8-bit data, so pass only
// 8 or 16.
std::string Wav(int channels, int rate, int bits, const std::vector<int16_t>& samples) {
    // These copy the number's bytes as they lie in memory, which matches WAV's little-endian
    // fields only on a little-endian machine.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    std::string data;
    for (int16_t s : samples) {
        // 8-bit WAV samples are unsigned with silence at 128, so 16384 becomes 64 + 128 = 192 and
        // -16384 becomes 64.
        if (bits == 16)
            data += u16(static_cast<uint16_t>(s));
        else
            data += static_cast<char>(static_cast<uint8_t>((s >> 8) + 128));
    }
    // Bytes in one frame across all channels: 16-bit stereo gives 2 * 16 / 8 = 4.
    const int block = channels * bits / 8;
    std::string fmt = u16(1) + u16(static_cast<uint16_t>(channels)) + u32(static_cast<uint32_t>(rate)) +
                      u32(static_cast<uint32_t>(rate * block)) + u16(static_cast<uint16_t>(block)) +
                      u16(static_cast<uint16_t>(bits));
    std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" +
                       u32(static_cast<uint32_t>(data.size())) + data;
    // The RIFF size counts what follows it, so the tag and the size field itself are left out.
    return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

TEST(AudioClip, WaveFilesDecode) {
    auto mono = AudioClip::DecodeWav(Wav(1, 22050, 16, {0, 1000, -1000, 32767}));
    EXPECT_EQ(mono->channels(), 1);
    EXPECT_EQ(mono->frequency(), 22050);
    EXPECT_EQ(mono->samples(), (std::vector<int16_t>{0, 1000, -1000, 32767}));
    // 441 * 2 interleaved values make 441 stereo frames, which at 44100 Hz last 0.01 s.
    auto stereo = AudioClip::DecodeWav(Wav(2, 44100, 16, std::vector<int16_t>(441 * 2, 5)));
    EXPECT_EQ(stereo->frames(), 441u);
    EXPECT_NEAR(stereo->length(), 0.01f, 1e-6f);
    auto eight = AudioClip::DecodeWav(Wav(1, 8000, 8, {0, 16384, -16384}));
    // Going through 8 bits drops the low byte, so the result may be off by up to one 8-bit step,
    // 256.
    EXPECT_NEAR(eight->samples()[1], 16384, 256);
    // A bare tag, plain text, three channels, and a file cut at byte 30, which is inside the fmt
    // chunk.
    for (const std::string& bad : {std::string("RIFF"), std::string("not a sound at all"),
                                   Wav(3, 8000, 16, {1, 2, 3}), Wav(1, 8000, 16, {}).substr(0, 30)})
        EXPECT_THROW(AudioClip::DecodeWav(bad), ContentError);
    EXPECT_THROW(AudioClip::DecodeOgg("OggS but not really"), ContentError);
}

// Energy of a clip, so silence and clicks show.
double Rms(const AudioClip& c) {
    double sum = 0;
    for (int16_t s : c.samples())
        sum += static_cast<double>(s) * s;
    // The sample count is raised to at least 1 so an empty clip gives 0 instead of dividing by
    // zero; 32768 scales the result to the range 0 to 1.
    return std::sqrt(sum / static_cast<double>(std::max<size_t>(1, c.samples().size()))) / 32768.0;
}

TEST(AudioSynth, TheGamesSoundsAreAudibleAndLoopsJoinSmoothly) {
    struct Made {
        const char* name;
        std::shared_ptr<AudioClip> clip;
        bool loop;
    };
    const Made clips[] = {
        {"engine", synth::EngineLoop(), true},
        {"turbo", synth::TurboWhistle(), true},
        {"skid", synth::SkidLoop(), true},
        {"offroad", synth::OffroadRumble(), true},
        {"music", synth::MusicLoop(), true},
        {"impact", synth::Impact(), false},
        {"click", synth::Click(), false},
        {"chime", synth::Chime(1046.5f, 3), false},
        {"beep", synth::Beep(), false},
        {"go", synth::GoTone(), false},
        {"blow-off", synth::TurboBlowOff(), false},
        {"sweep", synth::Sweep(200, 800, 1), false},
        {"flash", synth::CameraFlash(), false},
        {"intro", synth::MusicIntro(), false},
    };
    for (const Made& m : clips) {
        ASSERT_TRUE(m.clip) << m.name;
        EXPECT_GT(Rms(*m.clip), 0.03) << m.name << " is audible";
        const auto& s = m.clip->samples();
        const int first = s.front(), last = s.back();
        if (m.loop) {
            // The jump from the end back to the start is no bigger than the clip's own steps mostly are.
            std::vector<double> steps;
            for (size_t i = 1; i < s.size(); ++i)
                steps.push_back(std::abs(static_cast<double>(s[i]) - s[i - 1]));
            std::sort(steps.begin(), steps.end());
            // The 99th percentile of the sorted steps: with 1000 steps this is index 990, so a few
            // sharp jumps inside the clip do not loosen the limit.
            const double usual = steps[steps.size() * 99 / 100];
            EXPECT_LE(std::abs(last - first), usual + 1) << m.name << " clicks where it loops";
        } else {
            // 600 is under 2% of full scale, small enough for a one-shot to begin and end without
            // a click.
            EXPECT_LT(std::abs(first), 600) << m.name << " starts on silence";
            EXPECT_LT(std::abs(last), 600) << m.name << " ends on silence";
        }
    }
    EXPECT_LT(synth::Click()->length(), 0.1f);
    EXPECT_GT(synth::MusicLoop()->length(), 5.0f);
}

TEST(AudioSynth, SoundFilesNameAGeneratorAndCheckTheirParameters) {
    auto beep = SoundGenerators::FromJson(nlohmann::json::parse(R"({"generator": "beep", "seconds": 0.5})"));
    EXPECT_NEAR(beep->length(), 0.5f, 0.001f);
    // In turn: an unknown generator, a parameter beep does not take, no generator at all, and a
    // note count out of range.
    for (const char* bad : {R"({"generator": "kazoo"})", R"({"generator": "beep", "pitch": 3})",
                            R"({"seconds": 1})", R"({"generator": "chime", "notes": 40})"})
        EXPECT_THROW(SoundGenerators::FromJson(nlohmann::json::parse(bad)), ContentError) << bad;
}

TEST(AudioSynth, TheGamesSoundFilesLoad) {
    test::TestEngine t;
    for (const char* path :
         {"Audios/GeneralClick", "Audios/Three", "Audios/Two", "Audios/One", "Audios/Go",
          "Audios/GravityLoopUp", "Audios/GravityDown", "Audios/SpeedCaptured", "Audios/PickupCash",
          "Audios/PickupDiamond", "Audios/Music/Intro", "Audios/Music/Loop"})
        EXPECT_TRUE(Resources::Load<AudioClip>(path)) << path;
    EXPECT_EQ(Resources::LoadAll<AudioClip>("Audios/CrashHuman").size(), 2u);
}

}  // namespace
}  // namespace dg
