#pragma once

#include <memory>

#include "engine/core/FieldTraits.h"
#include "engine/resources/ImageSource.h"
#include "engine/ui/UiWidget.h"

namespace dg {

// Shows any texture, a render texture included, tinted by the widget's colour. `uvRect` picks a part of
// it (x, y, w, h in texture coordinates, v = 0 at the top).
class UiTexture final : public UiWidget {
  public:
    std::shared_ptr<ImageSource> mainTexture;
    Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void SetTexture(std::shared_ptr<ImageSource> t) { mainTexture = std::move(t); }

    UiTextureKind textureKind() const override { return UiTextureKind::Texture; }
    const ImageSource* texture() const override { return mainTexture.get(); }
    void AppendGeometry(std::vector<UiLocalQuad>& out) const override;
};

// A texture field holds the resource path of anything that loads as an image.
template <>
struct FieldTraits<std::shared_ptr<ImageSource>> {
    static constexpr const char* kName = "texture";
    static void Read(const nlohmann::json& j, std::shared_ptr<ImageSource>& out, FieldReadContext& ctx);
    static nlohmann::json Write(const std::shared_ptr<ImageSource>& t);
};

}  // namespace dg
