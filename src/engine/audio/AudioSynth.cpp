/*
 * Computes sound effects and music as samples and lets content files ask for them by name. A
 * generator fills a float buffer from sines, filtered noise and decay curves, treats its ends, and
 * calls ToClip, which scales it to a chosen peak and makes a mono clip. The gains inside a
 * generator therefore set only the balance between its parts. FromJson looks a generator up in the
 * registry, which holds the built-in ones from its first use, and runs it with the file's other
 * fields.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/ContentError.h"
#include "engine/resources/GeneratorParams.h"

namespace dg {
namespace synth {
namespace {

constexpr float kTau = 6.28318530718f;

// A linear congruential generator whose product wraps at 32 bits. The fixed seed makes a sound
// come out the same each time. The top 24 bits fit a float exactly: 0 gives -1, 8388608 gives 0,
// and the largest value stays just below 1.
struct Noise {
    uint32_t state = 0x12345678u;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

// A one-pole low-pass filter.
struct LowPass {
    // `y` is the last output and `a` the share of the distance to the input covered per sample. A
    // higher cutoff brings `a` closer to 1, so the output follows faster.
    float a = 0.0f, y = 0.0f;
    explicit LowPass(float cutoff) : a(1.0f - std::exp(-kTau * cutoff / static_cast<float>(kRate))) {}
    float operator()(float x) { return y += a * (x - y); }
};

// A band-pass (biquad, constant peak gain).
struct BandPass {
    // The last two inputs and outputs are the filter's memory. The middle input coefficient of
    // this shape is zero, so there is no b1.
    float b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    BandPass(float centre, float q) { Tune(centre, q); }
    // New coefficients; the filter keeps its memory.
    void Tune(float centre, float q) {
        // A larger q makes the band narrower. Everything is divided by a0 here, so the filter
        // itself needs no division per sample.
        const float w = kTau * centre / static_cast<float>(kRate);
        const float alpha = std::sin(w) / (2.0f * q);
        const float a0 = 1.0f + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2.0f * std::cos(w) / a0;
        a2 = (1.0f - alpha) / a0;
    }
    float operator()(float x) {
        const float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value is saved before the newer one overwrites it.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Gives at least one sample, so buffers are never empty. Used as an offset, 0 s therefore means
// sample 1, not 0.
size_t Frames(float seconds) {
    return static_cast<size_t>(std::max(1.0f, seconds * static_cast<float>(kRate)));
}

std::shared_ptr<AudioClip> ToClip(std::vector<float>& s, float peak = 0.9f) {
    float m = 1e-6f;
    for (float v : s)
        m = std::max(m, std::fabs(v));
    const float k = peak / m * 32767.0f;
    std::vector<int16_t> out(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        out[i] = static_cast<int16_t>(std::clamp(s[i] * k, -32767.0f, 32767.0f));
    return std::make_shared<AudioClip>(std::move(out), 1, kRate);
}

// Fades the first and last few milliseconds so a one-shot starts and ends on silence.
void Edges(std::vector<float>& s, float seconds = 0.004f) {
    // Half the buffer at most, so the two fades never overlap in a very short sound. The outermost
    // samples become exactly 0.
    const size_t n = std::min(s.size() / 2, Frames(seconds));
    for (size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= k;
        s[s.size() - 1 - i] *= k;
    }
}

// Blends a loop's tail into its head so that its end flows into its start.
void CloseLoop(std::vector<float>& s, float seconds = 0.05f) {
    // A quarter at most, so head and tail stay apart in a short buffer.
    const size_t n = std::min(s.size() / 4, Frames(seconds));
    std::vector<float> head(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    const size_t tail = s.size() - n;
    for (size_t i = 0; i < n; ++i) {
        // The tail's share falls as the head's rises, and the two always add up to 1.
        const float k = static_cast<float>(i) / static_cast<float>(n);
        s[tail + i] = s[tail + i] * (1.0f - k) + head[i] * k;
    }
    // The head now follows the blended tail: drop it by rotating the buffer.
    std::rotate(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n), s.end());
}

// Twelve semitones double the frequency: 12 gives 880 Hz and -12 gives 220 Hz.
float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// A plucked, bell-like tone added into the buffer.
void Pluck(std::vector<float>& s, size_t start, float freq, float seconds, float gain,
           float brightness = 0.5f) {
    // Adds to what is already there, so notes can overlap. A note that runs past the buffer is cut
    // off, so callers leave room for the ringing.
    const size_t n = Frames(seconds);
    for (size_t i = 0; i < n && start + i < s.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kRate);
        // Rises to full within 2.5 ms to avoid a click, and decays to about 2% at `seconds`,
        // however long the note is.
        const float env = std::exp(-t * 4.0f / seconds) * std::min(1.0f, t * 400.0f);
        const float v = std::sin(kTau * freq * t) + brightness * 0.5f * std::sin(kTau * freq * 2.0f * t) +
                        brightness * 0.25f * std::sin(kTau * freq * 3.0f * t);
        s[start + i] += v * env * gain;
    }
}

}  // namespace

std::shared_ptr<AudioClip> EngineLoop(float baseFrequency, int cylinders) {
    // One second holds a whole number of firing periods, so the loop repeats seamlessly.
    const float loopSeconds = 1.0f;
    // Rounding to whole periods turns 48.4 Hz into 48.
    const float fire = std::round(baseFrequency * loopSeconds) / loopSeconds;
    const size_t n = Frames(loopSeconds);
    std::vector<float> s(n);
    Noise noise;
    LowPass rumble(180.0f);
    // The cylinder count only shifts the harmonics against each other, which changes the colour of
    // the sound and not its pitch.
    const int cyl = std::clamp(cylinders, 1, 12);
    // The same noise twice round: the first pass only settles the filter, so the second ends where it began.
    for (int pass = 0; pass < 2; ++pass) {
        noise = Noise{};
        for (size_t i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(kRate);
            // Runs from 0 to 1 within each firing. The pulse below is 0 at both ends, through its
            // first factor at 0 and its last at 1, so one firing meets the next without a step.
            const float phase = std::fmod(t * fire, 1.0f);
            // Each firing is a quick pressure pulse that dies within the period.
            const float pulse = (1.0f - std::exp(-phase * 80.0f)) * std::exp(-phase * 9.0f) * (1.0f - phase);
            float v = 0.9f * pulse;
            for (int h = 1; h <= 6; ++h)
                v += 0.35f / static_cast<float>(h) *
                     std::sin(kTau * fire * static_cast<float>(h) * t + static_cast<float>(h * cyl));
            v += 0.15f * std::sin(kTau * fire * 0.5f * t);  // the crank's uneven half-order
            // The noise swells with each pulse but never falls below 0.6 of its level, which keeps
            // a steady rumble between firings.
            v += 0.5f * rumble(noise.Next()) * (0.6f + pulse);
            if (pass == 1) s[i] = v;
        }
    }
    return ToClip(s, 0.8f);
}

std::shared_ptr<AudioClip> TurboWhistle() {
    const size_t n = Frames(1.0f);
    std::vector<float> s(n);
    Noise noise;
    BandPass hiss(3200.0f, 6.0f);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kRate);
        // The inner sine shifts the phase by up to 0.6 radians five times a second, which bends
        // the pitch by about 3 Hz either way.
        s[i] = 0.5f * std::sin(kTau * 2400.0f * t + 0.6f * std::sin(kTau * 5.0f * t)) +
               1.6f * hiss(noise.Next());
    }
    CloseLoop(s);
    return ToClip(s, 0.5f);
}

std::shared_ptr<AudioClip> TurboBlowOff() {
    const size_t n = Frames(0.6f);
    std::vector<float> s(n);
    Noise noise;
    BandPass bp(2600.0f, 2.5f);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kRate);
        // The band slides from 2600 Hz down to 800 Hz over the 0.6 s, passing 1700 Hz halfway.
        // Tuning keeps the filter's memory, so changing it on each sample doesn't restart it.
        bp.Tune(2600.0f - 1800.0f * t / 0.6f, 2.5f);
        s[i] = bp(noise.Next()) * std::exp(-t * 5.0f) * std::min(1.0f, t * 200.0f);
    }
    Edges(s);
    return ToClip(s, 0.7f);
}

std::shared_ptr<AudioClip> SkidLoop() {
    const size_t n = Frames(1.2f);
    std::vector<float> s(n);
    Noise noise;
    BandPass squeal(1150.0f, 12.0f);
    BandPass body(700.0f, 3.0f);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kRate);
        const float wobble = 1.0f + 0.04f * std::sin(kTau * 7.0f * t) + 0.02f * std::sin(kTau * 13.0f * t);
        // The last factor swings the loudness between 0.2 and 1.0 three times a second.
        const float tone = std::sin(kTau * 1050.0f * wobble * t) * (0.6f + 0.4f * std::sin(kTau * 3.0f * t));
        // Drawn once, so both filters shape the same noise. A second call to Next would give them
        // different input.
        const float x = noise.Next();
        s[i] = 0.35f * tone + 3.0f * squeal(x) + 1.0f * body(x);
    }
    CloseLoop(s);
    return ToClip(s, 0.6f);
}

std::shared_ptr<AudioClip> OffroadRumble() {
    const size_t n = Frames(1.5f);
    std::vector<float> s(n);
    Noise noise, bumps;
    LowPass low(140.0f), grit(1800.0f);
    float bump = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        // A new level between 0.5 and 1 every 1500 samples. `bumps` is separate so that these
        // draws don't disturb the sequence of the main noise.
        if (i % 1500 == 0) bump = 0.5f + 0.5f * std::fabs(bumps.Next());
        const float x = noise.Next();
        s[i] = (2.5f * low(x) + 0.25f * (grit(x) - low.y)) * bump;
    }
    CloseLoop(s, 0.1f);
    return ToClip(s, 0.6f);
}

std::shared_ptr<AudioClip> Impact(float weight) {
    // A weight of 1 gives 0.65 s. The clamp limits only the length, to 0.45 ... 0.85 s, while the
    // thump below takes the weight as it is.
    const float len = 0.45f + 0.2f * std::clamp(weight, 0.0f, 2.0f);
    const size_t n = Frames(len);
    std::vector<float> s(n);
    Noise noise;
    LowPass crunch(2500.0f);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kRate);
        // Because the falling frequency is multiplied by t, the pitch heard drops twice as fast as
        // the formula reads: 70 - 60t, so 40 Hz at 0.5 s.
        const float thump = std::sin(kTau * (70.0f - 30.0f * t) * t) * std::exp(-t * 9.0f);
        const float crack = crunch(noise.Next()) * std::exp(-t * 22.0f);
        // A fresh noise value, apart from the crack's. The 31 Hz sine switches it between full and
        // a fifth, which breaks it into rattling bursts.
        const float rattle =
            noise.Next() * 0.15f * std::exp(-t * 6.0f) * (std::sin(kTau * 31.0f * t) > 0.3f ? 1.0f : 0.2f);
        s[i] = weight * thump + 1.4f * crack + rattle;
    }
    Edges(s, 0.002f);
    return ToClip(s, 0.95f);
}

std::shared_ptr<AudioClip> Click() {
    const size_t n = Frames(0.05f);
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kRate);
        s[i] = std::sin(kTau * 1800.0f * t) * std::exp(-t * 140.0f) +
               0.4f * std::sin(kTau * 3600.0f * t) * std::exp(-t * 260.0f);
    }
    // Kept to half a millisecond because the main tone falls to about a third within 7 ms, and a
    // longer fade would swallow the attack.
    Edges(s, 0.0005f);
    return ToClip(s, 0.7f);
}

std::shared_ptr<AudioClip> Chime(float baseFrequency, int notes) {
    // The upper limit is the size of `intervals` below.
    notes = std::clamp(notes, 1, 6);
    const float step = 0.09f;
    // Leaves room for the last note's 0.6 s: two notes give 0.78 s, and the second, starting at
    // 0.09 s, ends at 0.69 s.
    std::vector<float> s(Frames(step * static_cast<float>(notes) + 0.6f));
    // Semitones above the base, climbing a major chord: from 880 Hz, 4 gives about 1109 Hz and 12
    // gives 1760 Hz.
    const int intervals[6] = {0, 4, 7, 12, 16, 19};
    for (int k = 0; k < notes; ++k)
        Pluck(s, Frames(step * static_cast<float>(k)),
              baseFrequency * std::pow(2.0f, static_cast<float>(intervals[k]) / 12.0f), 0.6f, 1.0f, 0.8f);
    Edges(s);
    return ToClip(s, 0.75f);
}

std::shared_ptr<AudioClip> Beep(float frequency, float seconds) {
    std::vector<float> s(Frames(seconds));
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kRate);
        s[i] = std::sin(kTau * frequency * t) + 0.2f * std::sin(kTau * frequency * 3.0f * t);
    }
    Edges(s, 0.01f);
    return ToClip(s, 0.7f);
}

std::shared_ptr<AudioClip> GoTone() {
    std::vector<float> s(Frames(0.7f));
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kRate);
        // Full until 0.575 s, then a straight fall to 0 over the last eighth of a second.
        const float env = std::min(1.0f, (0.7f - t) * 8.0f);
        s[i] = env * (std::sin(kTau * 1318.5f * t) + 0.6f * std::sin(kTau * 1661.2f * t) +
                      0.5f * std::sin(kTau * 1975.5f * t));
    }
    Edges(s, 0.01f);
    return ToClip(s, 0.75f);
}

std::shared_ptr<AudioClip> Sweep(float fromFrequency, float toFrequency, float seconds) {
    std::vector<float> s(Frames(seconds));
    // The phase is summed step by step because the frequency changes on every sample. Computing it
    // as frequency times time would bend the pitch further than asked.
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(s.size());
        // Equal steps in time are equal musical intervals: from 200 to 800 Hz the halfway point is
        // 400 Hz, not 500. The divisor is held at 1 or more, so a start of 0 doesn't divide by
        // zero.
        const float f = fromFrequency * std::pow(toFrequency / std::max(1.0f, fromFrequency), k);
        phase += kTau * f / static_cast<float>(kRate);
        // `k` runs over the whole clip, so the overtone swells and fades in six cycles whatever
        // the length.
        s[i] = std::sin(phase) + 0.3f * std::sin(phase * 1.5f) * std::sin(kTau * 6.0f * k);
    }
    Edges(s, 0.02f);
    return ToClip(s, 0.6f);
}

std::shared_ptr<AudioClip> CameraFlash() {
    std::vector<float> s(Frames(0.9f));
    Noise noise;
    LowPass shutter(4000.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kRate);
        // Two bursts of the same filtered noise: one at the start, and a slightly weaker one
        // centred on 0.06 s that rises and falls on both sides.
        const float click =
            shutter(noise.Next()) * (std::exp(-t * 90.0f) + 0.8f * std::exp(-std::fabs(t - 0.06f) * 120.0f));
        // As the frequency is multiplied by t, the whine climbs by 6000 Hz a second: 3000 Hz at
        // the start, 6000 Hz at 0.5 s.
        const float whine = std::sin(kTau * (3000.0f + 3000.0f * t) * t) * 0.15f * std::exp(-t * 3.0f);
        s[i] = click + whine;
    }
    Edges(s, 0.002f);
    return ToClip(s, 0.8f);
}

namespace {
// A few bars of a four-chord progression: bass, arpeggio and a soft pad. Notes are semitones from A4.
void Bars(std::vector<float>& s, float bpm, int bars, bool withDrums) {
    const float beat = 60.0f / bpm;
    const int chords[4][3] = {
        {-9, -5, -2}, {-14, -10, -7}, {-12, -9, -5}, {-7, -3, 0}};  // C, G, A minor, F... shifted
    // Shared by all bars, so each noise hit goes on in the sequence and sounds slightly different.
    Noise noise;
    for (int bar = 0; bar < bars; ++bar) {
        const int* c = chords[bar % 4];
        const size_t barStart = Frames(beat * 4.0f * static_cast<float>(bar));
        // Bass on each beat.
        for (int b = 0; b < 4; ++b)
            Pluck(s, barStart + Frames(beat * static_cast<float>(b)), Note(c[0] - 24), beat * 0.95f, 0.55f,
                  0.2f);
        // Arpeggio in eighths.
        for (int e = 0; e < 8; ++e) {
            // Cycles through the three chord notes, and the second half of the bar is an octave
            // higher: notes 0, 1, 2, 0, then 1, 2, 0, 1 raised by 12.
            const int note = c[e % 3] + (e >= 4 ? 12 : 0);
            Pluck(s, barStart + Frames(beat * 0.5f * static_cast<float>(e)), Note(note), beat * 0.9f, 0.22f,
                  0.7f);
        }
        if (!withDrums) continue;
        for (int b = 0; b < 4; ++b) {
            const size_t at = barStart + Frames(beat * static_cast<float>(b));
            // Beats 0 and 2 get the low falling tone, beats 1 and 3 the burst of noise.
            const bool kick = (b % 2) == 0;
            const size_t len = Frames(kick ? 0.18f : 0.12f);
            for (size_t i = 0; i < len && at + i < s.size(); ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(kRate);
                s[at + i] += kick ? 0.6f * std::sin(kTau * (110.0f - 200.0f * t) * t) * std::exp(-t * 18.0f)
                                  : 0.25f * noise.Next() * std::exp(-t * 30.0f);
            }
        }
    }
}
}  // namespace

std::shared_ptr<AudioClip> MusicIntro() {
    const float bpm = 112.0f;
    // Two bars of four beats last about 4.29 s, and the 0.8 s more lets the last notes die away.
    std::vector<float> s(Frames(60.0f / bpm * 4.0f * 2.0f + 0.8f));
    Bars(s, bpm, 2, false);
    Edges(s, 0.3f);
    return ToClip(s, 0.5f);
}

std::shared_ptr<AudioClip> MusicLoop() {
    const float bpm = 112.0f;
    const int bars = 4;
    const size_t n = Frames(60.0f / bpm * 4.0f * static_cast<float>(bars));
    // Notes ringing past the end wrap round to the start, so the loop joins seamlessly.
    std::vector<float> s(n + Frames(1.0f));
    Bars(s, bpm, bars, true);
    // The extra second is far shorter than the four bars of about 8.6 s, so the wrapped part fits
    // at the start.
    for (size_t i = n; i < s.size(); ++i)
        s[i - n] += s[i];
    // Cut back to exactly four bars, as any extra samples would delay the beat on each repeat.
    // ToClip comes last because the added tail can raise the peak.
    s.resize(n);
    return ToClip(s, 0.5f);
}

}  // namespace synth

namespace {
// Built on the first call, so Register works at any time, even during the start-up of other static
// objects. The second argument of each read is the default. Lengths and sweep frequencies are
// clamped here because they set buffer sizes and ratios.
std::map<std::string, SoundGenerators::Generator, std::less<>>& Registry() {
    static std::map<std::string, SoundGenerators::Generator, std::less<>> r = [] {
        std::map<std::string, SoundGenerators::Generator, std::less<>> g;
        g["engine"] = [](const GeneratorParams& p) {
            return synth::EngineLoop(p.Float("frequency", 48.0f), p.Int("cylinders", 4, 1, 12));
        };
        g["turboWhistle"] = [](const GeneratorParams&) { return synth::TurboWhistle(); };
        g["turboBlowOff"] = [](const GeneratorParams&) { return synth::TurboBlowOff(); };
        g["skid"] = [](const GeneratorParams&) { return synth::SkidLoop(); };
        g["offroad"] = [](const GeneratorParams&) { return synth::OffroadRumble(); };
        g["impact"] = [](const GeneratorParams& p) { return synth::Impact(p.Float("weight", 1.0f)); };
        g["click"] = [](const GeneratorParams&) { return synth::Click(); };
        g["chime"] = [](const GeneratorParams& p) {
            return synth::Chime(p.Float("frequency", 880.0f), p.Int("notes", 2, 1, 6));
        };
        g["beep"] = [](const GeneratorParams& p) {
            return synth::Beep(p.Float("frequency", 880.0f),
                               std::clamp(p.Float("seconds", 0.18f), 0.01f, 10.0f));
        };
        g["go"] = [](const GeneratorParams&) { return synth::GoTone(); };
        g["sweep"] = [](const GeneratorParams& p) {
            return synth::Sweep(std::clamp(p.Float("from", 200.0f), 20.0f, 20000.0f),
                                std::clamp(p.Float("to", 800.0f), 20.0f, 20000.0f),
                                std::clamp(p.Float("seconds", 1.0f), 0.05f, 30.0f));
        };
        g["cameraFlash"] = [](const GeneratorParams&) { return synth::CameraFlash(); };
        g["musicIntro"] = [](const GeneratorParams&) { return synth::MusicIntro(); };
        g["musicLoop"] = [](const GeneratorParams&) { return synth::MusicLoop(); };
        return g;
    }();
    return r;
}
}  // namespace

// A name already in use is replaced, a built-in one included.
void SoundGenerators::Register(std::string name, Generator generator) {
    Registry()[std::move(name)] = std::move(generator);
}

std::shared_ptr<AudioClip> SoundGenerators::FromJson(const nlohmann::json& file) {
    if (!file.is_object()) throw ContentError("a sound file must be an object");
    auto g = file.find("generator");
    if (g == file.end() || !g->is_string())
        throw ContentError("a sound file needs \"generator\": a generator's name");
    auto it = Registry().find(g->get<std::string>());
    if (it == Registry().end())
        throw ContentError("unknown sound generator \"" + g->get<std::string>() + "\"");
    // A copy, since the file is const. The generator's name is taken out because it is read here
    // and not through GeneratorParams.
    nlohmann::json params = file;
    params.erase("generator");
    GeneratorParams p(params);
    auto clip = it->second(p);
    // Has to follow the generator's run, which is what reads the parameters.
    p.CheckAllRead();
    return clip;
}

}  // namespace dg
