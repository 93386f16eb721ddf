// Material files: bad content is a ContentError.
#include "FuzzSupport.h"
#include "engine/core/ContentError.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dg::fuzz::SetUp();
    try {
        // A null result counts as a failure too: bad text has to throw, and an exception of
        // another type escapes as a crash.
        if (!dg::ParseMaterial(dg::fuzz::Text(data, size))) dg::fuzz::Violated();
    } catch (const dg::ContentError&) {
    }
    return 0;
}
