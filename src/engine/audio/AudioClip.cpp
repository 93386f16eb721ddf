/*
 * Holds 16-bit samples and decodes WAVE and Ogg Vorbis bytes into them. Each decoder works on the
 * whole file in memory, converts it to int16 and passes the result to the constructor, which
 * checks channels and rate. The constructor throws invalid_argument for callers in code, and the
 * decoders turn that into ContentError so that a bad file is reported in one way.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/core/ContentError.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

namespace dg {

AudioClip::AudioClip(std::vector<int16_t> samples, int channels, int frequency)
    : samples_(std::move(samples)), channels_(channels), frequency_(frequency) {
    if (channels < 1 || channels > 2) throw std::invalid_argument("an audio clip has 1 or 2 channels");
    if (frequency < 1000 || frequency > 192000)
        throw std::invalid_argument("an audio clip's rate is 1000 ... 192000 Hz");
    // Drops an incomplete last frame: 7 stereo samples become 6. The channel check has to come
    // first, as this divides by the channel count.
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels));
}

namespace {
// The caller makes sure that 4 bytes lie at `at`. The copy avoids reading through a misaligned
// pointer.
uint32_t U32(std::string_view b, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
uint16_t U16(std::string_view b, size_t at) {
    uint16_t v = 0;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}
}  // namespace

// Walks the chunks first and converts afterwards, so the format may stand before or after the
// data, and unknown chunks are skipped.
std::shared_ptr<AudioClip> AudioClip::DecodeWav(std::string_view b) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
        throw ContentError("not a WAVE file");
    int channels = 0, rate = 0, bits = 0, format = 0;
    std::string_view data;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const uint32_t size = U32(b, at + 4);
        const size_t body = at + 8;
        // The loop condition keeps `body` within the file, so this subtraction can't wrap, whereas
        // body + size might.
        if (size > b.size() - body) throw ContentError("a WAVE chunk runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16) throw ContentError("a short WAVE format chunk");
            format = U16(b, body);
            channels = U16(b, body + 2);
            rate = static_cast<int>(U32(b, body + 4));
            bits = U16(b, body + 14);
        } else if (id == "data") {
            data = b.substr(body, size);
        }
        // Chunks are padded to an even length: a body of 5 bytes at 20 puts the next chunk at 26.
        at = body + size + (size & 1u);
    }
    if (channels < 1 || channels > 2) throw ContentError("only mono and stereo WAVE files are read");
    if (data.empty()) throw ContentError("the WAVE file has no samples");
    std::vector<int16_t> out;
    if (format == 1 && bits == 16) {
        out.resize(data.size() / 2);
        std::memcpy(out.data(), data.data(), out.size() * 2);
    } else if (format == 1 && bits == 8) {
        out.reserve(data.size());
        // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        for (char c : data)
            out.push_back(static_cast<int16_t>((static_cast<int>(static_cast<uint8_t>(c)) - 128) << 8));
    } else if (format == 3 && bits == 32) {
        out.resize(data.size() / 4);
        for (size_t i = 0; i < out.size(); ++i) {
            float f = 0.0f;
            std::memcpy(&f, data.data() + i * 4, 4);
            // Clamped first, because converting a float outside the int16 range is undefined.
            out[i] = static_cast<int16_t>(std::clamp(f, -1.0f, 1.0f) * 32767.0f);
        }
    } else {
        throw ContentError("only 8- and 16-bit PCM and 32-bit float WAVE files are read");
    }
    try {
        return std::make_shared<AudioClip>(std::move(out), channels, rate);
    } catch (const std::invalid_argument& e) {
        throw ContentError(e.what());
    }
}

std::shared_ptr<AudioClip> AudioClip::DecodeOgg(std::string_view b) {
    // The decoder takes the length as an int.
    if (b.size() > static_cast<size_t>(INT32_MAX)) throw ContentError("the file is too large");
    int channels = 0, rate = 0;
    short* samples = nullptr;
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(b.data()),
                                                static_cast<int>(b.size()), &channels, &rate, &samples);
    if (frames <= 0 || !samples) {
        std::free(samples);
        throw ContentError("not a readable Ogg Vorbis file");
    }
    // `frames` counts samples per channel, hence the product. The decoder's buffer comes from
    // malloc, so it is copied and then freed.
    std::vector<int16_t> out(samples, samples + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(samples);
    if (channels > 2) throw ContentError("only mono and stereo Ogg files are read");
    try {
        return std::make_shared<AudioClip>(std::move(out), channels, rate);
    } catch (const std::invalid_argument& e) {
        throw ContentError(e.what());
    }
}

}  // namespace dg
