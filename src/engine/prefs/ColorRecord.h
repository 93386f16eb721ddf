#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace dg {

// The stored form of a colour: a 17-byte record (byte 0 = 0, the float-array kind, then r, g, b, a as
// IEEE-754 singles, least significant byte first on every host) in Base64: always 24 characters.
std::string EncodeColorRecord(const Color& color);

enum class ColorRecordStatus {
    Ok,
    Corrupt,        // not Base64, or a byte count that is not kind + whole floats
    NotFloatArray,  // a well-formed record of another array kind
    TooShort,       // a float array of fewer than four floats
};

struct DecodedColor {
    ColorRecordStatus status = ColorRecordStatus::Corrupt;
    Color color;  // (0, 0, 0, 0) unless status is Ok
};

// Never allocates.
DecodedColor DecodeColorRecord(std::string_view text);

}  // namespace dg
