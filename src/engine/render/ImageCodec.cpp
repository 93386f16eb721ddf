/*
 * Converts between image files and plain RGBA bytes through stb. DecodeImage checks the size
 * before and after decoding and fills its output only on success, so a failed call leaves the
 * caller's image as it was. WritePng is EncodePng followed by a file write, and an empty byte
 * vector is how the encoder reports failure to it.
 */
#include "engine/render/ImageCodec.h"

#include <fstream>
#include <string>

// The implementations come from the system's libstb.
#include <stb_image.h>
#include <stb_image_write.h>

namespace dg {

bool DecodeImage(std::string_view bytes, DecodedImage& out, std::string& error) {
    // The decoder takes the length as an int, so a longer buffer could not be described to it.
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        error = "the image is too large";
        return false;
    }
    int w = 0, h = 0, n = 0;
    const auto* raw = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    // A header may claim any size: a few bytes must not make the decoder allocate gigabytes.
    if (stbi_info_from_memory(raw, size, &w, &h, &n) && (w > kMaxImageSide || h > kMaxImageSide)) {
        error = "the image is " + std::to_string(w) + "x" + std::to_string(h) + " pixels, more than " +
                std::to_string(kMaxImageSide) + " on a side";
        return false;
    }
    // Asking for 4 channels makes stb expand grey or RGB pictures to RGBA, whatever n reports, so
    // the copy below can count on 4 bytes a pixel. The buffer belongs to stb and has to be freed
    // on each path from here on.
    stbi_uc* data = stbi_load_from_memory(raw, size, &w, &h, &n, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        error = std::string("not a readable image") + (why ? std::string(" (") + why + ")" : std::string());
        return false;
    }
    if (w > kMaxImageSide || h > kMaxImageSide) {  // a format whose header info cannot tell
        stbi_image_free(data);
        error = "the image is more than " + std::to_string(kMaxImageSide) + " pixels on a side";
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
    stbi_image_free(data);
    return true;
}

namespace {
// The encoder may deliver its output in several pieces, so each is appended to the vector passed
// as context.
void AppendBytes(void* context, void* data, int size) {
    auto* v = static_cast<std::vector<uint8_t>*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    v->insert(v->end(), p, p + size);
}
}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, std::span<const uint8_t> rgba) {
    std::vector<uint8_t> out;
    // The span may be longer than the picture but not shorter: 2x2 pixels need 16 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4u)
        return out;
    stbi_write_png_to_func(AppendBytes, &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

bool WritePng(const std::filesystem::path& file, int width, int height, std::span<const uint8_t> rgba) {
    const std::vector<uint8_t> bytes = EncodePng(width, height, rgba);
    // Encoding comes before the file is opened, so bad input does not truncate an existing
    // picture.
    if (bytes.empty()) return false;
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

}  // namespace dg
