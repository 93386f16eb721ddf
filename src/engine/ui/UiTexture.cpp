#include "engine/ui/UiTexture.h"

#include "engine/resources/Resources.h"
#include "engine/ui/UiFill.h"

namespace dg {

void UiTexture::AppendGeometry(std::vector<UiLocalQuad>& out) const {
    UiImageRect r;
    r.lo = localMin();
    r.hi = localMax();
    r.uvBottomLeft = {uvRect.x, uvRect.y + uvRect.w};
    r.uvTopRight = {uvRect.x + uvRect.z, uvRect.y};
    AppendSimple(r, out);
}

void FieldTraits<std::shared_ptr<ImageSource>>::Read(const nlohmann::json& j,
                                                     std::shared_ptr<ImageSource>& out, FieldReadContext&) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) field_detail::Fail("expected a resource path, got " + j.dump());
    const std::string path = j.get<std::string>();
    const std::string refused = Resources::CheckPath(path);
    if (!refused.empty()) field_detail::Fail("the resource path '" + path + "' is refused: " + refused);
    auto asset = Resources::Load(path);
    if (!asset) field_detail::Fail("nothing loads from the resource path '" + path + "'");
    out = std::dynamic_pointer_cast<ImageSource>(asset);
    if (!out) field_detail::Fail("the resource '" + path + "' is not an image");
}

nlohmann::json FieldTraits<std::shared_ptr<ImageSource>>::Write(const std::shared_ptr<ImageSource>& t) {
    const auto* asset = dynamic_cast<const Asset*>(t.get());
    return asset ? nlohmann::json(asset->resourcePath()) : nlohmann::json();
}

}  // namespace dg
