/*
 * Stores a color as the Base64 text of a 17-byte record: a kind byte, then r, g, b and a as 4-byte
 * floats. Decoding checks the length, kind and float count before it reads a value.
 */
#include "engine/prefs/ColorRecord.h"

#include <array>
#include <bit>
#include <cstdint>

#include "engine/prefs/Base64.h"

namespace dg {
namespace {

constexpr std::uint8_t kFloatArrayKind = 0;
constexpr std::size_t kRecordSize = 17;

// Writes the lowest byte first by shifting, whatever the machine's byte order: 1.0f (0x3F800000)
// becomes 00 00 80 3F.
void PutFloat(std::uint8_t* at, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

float GetFloat(const std::uint8_t* at) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= std::uint32_t{at[i]} << (8 * i);
    return std::bit_cast<float>(bits);
}

}  // namespace

std::string EncodeColorRecord(const Color& color) {
    std::array<std::uint8_t, kRecordSize> record{};
    record[0] = kFloatArrayKind;
    PutFloat(&record[1], color.r);
    PutFloat(&record[5], color.g);
    PutFloat(&record[9], color.b);
    PutFloat(&record[13], color.a);
    return EncodeBase64(record);
}

DecodedColor DecodeColorRecord(std::string_view text) {
    std::array<std::uint8_t, kRecordSize> record{};
    // The length is that of the whole text, even beyond the 17 bytes kept, so a longer float array
    // passes and its extra values are ignored.
    const auto length = DecodeBase64(text, record);
    // An empty record (length 0) fails this check too: it has no kind byte.
    if (!length || *length == 0 || (*length - 1) % 4 != 0) return {ColorRecordStatus::Corrupt, {}};
    if (record[0] != kFloatArrayKind) return {ColorRecordStatus::NotFloatArray, {}};
    // For example, 13 bytes hold only three floats.
    if ((*length - 1) / 4 < 4) return {ColorRecordStatus::TooShort, {}};
    return {ColorRecordStatus::Ok,
            {GetFloat(&record[1]), GetFloat(&record[5]), GetFloat(&record[9]), GetFloat(&record[13])}};
}

}  // namespace dg
