// Vinyl pattern files: bad content is a ContentError; what parses, paints.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/core/ContentError.h"
#include "game/car/geometry/VinylPatterns.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dg::fuzz::SetUp();
    const nlohmann::json j = nlohmann::json::parse(dg::fuzz::Text(data, size), nullptr, false);
    if (j.is_discarded()) return 0;
    try {
        if (!dg::MakeVinylTexture(dg::ParseVinylSpec(j))) dg::fuzz::Violated();
    } catch (const dg::ContentError&) {
    }
    return 0;
}
