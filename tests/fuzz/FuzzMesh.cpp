// Mesh files for every registered generator (the engine's and the game's): bad parameters are a
// ContentError; what generates is a well-formed mesh.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/core/ContentError.h"
#include "engine/render/MeshGenerators.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dg::fuzz::SetUp();
    const nlohmann::json j = nlohmann::json::parse(dg::fuzz::Text(data, size), nullptr, false);
    if (j.is_discarded()) return 0;
    try {
        const auto mesh = dg::MeshGenerators::FromJson(j);
        if (!mesh) dg::fuzz::Violated();
    } catch (const dg::ContentError&) {
    }
    return 0;
}
