#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace dg {

// Standard Base64 (RFC 4648 alphabet, '=' padding).
std::string EncodeBase64(std::span<const std::uint8_t> bytes);

// Checks the whole text and copies the first out.size() decoded bytes into out (so a caller that needs
// only a prefix never allocates). Returns the full decoded length, or nothing when the text is not
// Base64 (wrong length, a character outside the alphabet, misplaced padding).
std::optional<std::size_t> DecodeBase64(std::string_view text, std::span<std::uint8_t> out);

}  // namespace dg
