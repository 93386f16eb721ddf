#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace dg {

class AudioClip;
class GeneratorParams;

// The game's sounds made in code, mono at 44.1 kHz. Loops join without a click.
namespace synth {
inline constexpr int kRate = 44100;
// An engine at idle: `pitch` 1 is about 900 rpm; the source's pitch follows the revs from there.
std::shared_ptr<AudioClip> EngineLoop(float baseFrequency = 48.0f, int cylinders = 4);
std::shared_ptr<AudioClip> TurboWhistle();
std::shared_ptr<AudioClip> TurboBlowOff();
std::shared_ptr<AudioClip> SkidLoop();
std::shared_ptr<AudioClip> OffroadRumble();
std::shared_ptr<AudioClip> Impact(float weight = 1.0f);
std::shared_ptr<AudioClip> Click();
// Rising notes like a bell; `notes` 2 for cash, 3 for a diamond.
std::shared_ptr<AudioClip> Chime(float baseFrequency, int notes);
std::shared_ptr<AudioClip> Beep(float frequency = 880.0f, float seconds = 0.18f);
std::shared_ptr<AudioClip> GoTone();
// A rising or falling sweep (gravity zones).
std::shared_ptr<AudioClip> Sweep(float fromFrequency, float toFrequency, float seconds);
std::shared_ptr<AudioClip> CameraFlash();
std::shared_ptr<AudioClip> MusicIntro();
std::shared_ptr<AudioClip> MusicLoop();
}  // namespace synth

// Sound files in the resource folder that name a generator (".synth": {"generator": "beep",
// "frequency": 880}); the sound is made when first loaded. Parameters are checked like mesh files'.
class SoundGenerators {
  public:
    using Generator = std::function<std::shared_ptr<AudioClip>(const GeneratorParams& params)>;
    static void Register(std::string name, Generator generator);
    // Throws ContentError for an unknown generator or bad parameters.
    static std::shared_ptr<AudioClip> FromJson(const nlohmann::json& file);
};

}  // namespace dg
