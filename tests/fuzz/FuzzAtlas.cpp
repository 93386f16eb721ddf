// Sprite atlas files: bad content is a ContentError.
#include "FuzzSupport.h"
#include "engine/core/ContentError.h"
#include "engine/ui/UiAtlas.h"

// Only ContentError is caught, so an exception of another type escapes and ends the run. A null
// atlas counts as a violation too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dg::fuzz::SetUp();
    try {
        const auto atlas = dg::UiAtlas::Parse(dg::fuzz::Text(data, size), "Fuzz/Input.atlas");
        if (!atlas) dg::fuzz::Violated();
    } catch (const dg::ContentError&) {
    }
    return 0;
}
