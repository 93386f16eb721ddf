/*
 * Converts bytes to Base64 text and back, three bytes to four characters at a time. Both
 * directions pack a group into one integer and split it by shifts, and the decoding table is built
 * from the encoding alphabet, so the two cannot disagree.
 */
#include "engine/prefs/Base64.h"

#include <array>

namespace dg {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kInvalid = 0xFF;

// Has an entry for all 256 byte values, so any character can index it without a range check. '='
// stays invalid, being outside the alphabet.
constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    for (auto& v : table)
        v = kInvalid;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}
constexpr auto kDecode = MakeDecodeTable();

}  // namespace

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 17 bytes give 19 / 3 = 6 groups, or 24 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // One byte left over gives two characters and "==", two give three and "=". The single byte
    // 0x4D becomes "TQ==".
    if (rest > 0) {
        std::uint32_t n = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) n |= std::uint32_t{bytes[i + 1]} << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::size_t> DecodeBase64(std::string_view text, std::span<std::uint8_t> out) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // Reading the second-last character is in range, as a non-empty text has at least 4 characters
    // here.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const std::size_t length = text.size() / 4 * 3 - padding;

    std::size_t written = 0;
    // Counts bytes past the end of `out` but does not store them, so decoding goes on checking the
    // rest of the text.
    auto emit = [&](std::uint8_t byte) {
        if (written < out.size()) out[written] = byte;
        ++written;
    };
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const std::size_t pad = last ? padding : 0;
        std::uint32_t n = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            std::uint8_t v = 0;
            // Padded places add six zero bits, keeping the real bytes at the same shifts as in a
            // full group.
            if (j < 4 - pad) {
                v = kDecode[static_cast<unsigned char>(text[i + j])];
                if (v == kInvalid) return std::nullopt;  // also catches '=' inside the text
            }
            n = (n << 6) | v;
        }
        emit(static_cast<std::uint8_t>(n >> 16));
        if (pad < 2) emit(static_cast<std::uint8_t>(n >> 8));
        if (pad < 1) emit(static_cast<std::uint8_t>(n));
    }
    return length;
}

}  // namespace dg
