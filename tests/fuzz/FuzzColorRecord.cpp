// The stored colour record: any text decodes to a status; a record that decodes re-encodes to the same
// bits.
#include <bit>
#include <cstring>

#include "FuzzSupport.h"
#include "engine/prefs/ColorRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = dg::fuzz::Text(data, size);
    const dg::DecodedColor decoded = dg::DecodeColorRecord(text);
    if (decoded.status != dg::ColorRecordStatus::Ok) {
        if (std::bit_cast<std::uint32_t>(decoded.color.r) || std::bit_cast<std::uint32_t>(decoded.color.a))
            dg::fuzz::Violated();  // a failed read is (0, 0, 0, 0)
        return 0;
    }
    const std::string again = dg::EncodeColorRecord(decoded.color);
    if (again.size() != 24) dg::fuzz::Violated();
    const dg::DecodedColor back = dg::DecodeColorRecord(again);
    if (back.status != dg::ColorRecordStatus::Ok ||
        std::memcmp(&back.color, &decoded.color, sizeof(decoded.color)) != 0)
        dg::fuzz::Violated();
    return 0;
}
