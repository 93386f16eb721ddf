/*
 * Draws a chosen part of an image as one simple rectangle, and reads and writes image fields as
 * resource paths.
 */
#include "engine/ui/UiTexture.h"

#include "engine/resources/AssetField.h"
#include "engine/ui/UiFill.h"

namespace dg {

void UiTexture::AppendGeometry(std::vector<UiLocalQuad>& out) const {
    UiImageRect r;
    r.lo = localMin();
    r.hi = localMax();
    // v grows downwards, so the bottom edge has the larger v: y 0.25 with height 0.5 gives 0.75 at
    // the bottom and 0.25 at the top.
    r.uvBottomLeft = {uvRect.x, uvRect.y + uvRect.w};
    r.uvTopRight = {uvRect.x + uvRect.z, uvRect.y};
    AppendSimple(r, out);
}

void FieldTraits<std::shared_ptr<ImageSource>>::Read(const nlohmann::json& j,
                                                     std::shared_ptr<ImageSource>& out, FieldReadContext&) {
    auto asset = field_detail::LoadNamedAsset(j);
    out = std::dynamic_pointer_cast<ImageSource>(asset);
    if (asset && !out) field_detail::Fail("the resource '" + asset->resourcePath() + "' is not an image");
}

nlohmann::json FieldTraits<std::shared_ptr<ImageSource>>::Write(const std::shared_ptr<ImageSource>& t) {
    // An image that is not an Asset has no path and is written as null.
    const auto* asset = dynamic_cast<const Asset*>(t.get());
    return asset ? nlohmann::json(asset->resourcePath()) : nlohmann::json();
}

}  // namespace dg
