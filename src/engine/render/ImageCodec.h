#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dg {

// Image files: decoding any common format, writing PNG.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows from the top
};

// The largest width or height of an image or texture, in pixels.
constexpr int kMaxImageSide = 16384;

// Returns false (with `error` set) when the bytes are not an image or it is wider or higher than
// kMaxImageSide. The size is read from the header before anything is decoded.
bool DecodeImage(std::string_view bytes, DecodedImage& out, std::string& error);
// Writes RGBA rows (top first) as a PNG. Returns false when the file cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height, std::span<const uint8_t> rgba);
// Encodes RGBA rows as PNG bytes in memory.
std::vector<uint8_t> EncodePng(int width, int height, std::span<const uint8_t> rgba);

}  // namespace dg
