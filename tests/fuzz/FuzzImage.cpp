// Image files: any bytes decode or are refused, never past the size limit.
#include "FuzzSupport.h"
#include "engine/core/ContentError.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    dg::DecodedImage image;
    std::string error;
    if (dg::DecodeImage(bytes, image, error)) {
        // A successful decode must give sides within the limit and exactly four bytes per pixel.
        // The sides are widened before multiplying so that the product is not computed in int.
        if (image.width < 1 || image.height < 1 || image.width > dg::kMaxImageSide ||
            image.height > dg::kMaxImageSide ||
            image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4u)
            dg::fuzz::Violated();
    }
    try {
        // The same bytes also go through the texture's own decoding, which may refuse them only
        // with a ContentError.
        dg::Texture::Decode(bytes);
    } catch (const dg::ContentError&) {
    }
    return 0;
}
