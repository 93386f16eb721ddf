#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/resources/Asset.h"

namespace dg {

class ImageSource;

// A sprite atlas (.atlas): one image and the named rectangles in it.
// {"texture": "UI/MainAtlas", "size": [w, h], "sprites": {"Button": {"rect": [x, y, w, h],
//  "border": [left, bottom, right, top]}}} — pixels, y from the image's top. "size" may be left out when
// the texture knows its size.
class UiAtlas final : public Asset {
  public:
    struct Sprite {
        std::string name;
        Vec4 rect{0.0f};    // x, y, w, h
        Vec4 border{0.0f};  // left, bottom, right, top
        // Texture coordinates of the rectangle's bottom-left and top-right corners.
        Vec2 uvBottomLeft{0.0f};
        Vec2 uvTopRight{0.0f};
    };

    // Throws ContentError naming the file.
    static std::shared_ptr<UiAtlas> Parse(const std::string& json, const std::string& file);

    const Sprite* Find(std::string_view name) const;
    const std::vector<Sprite>& sprites() const { return sprites_; }
    const ImageSource* texture() const { return source_; }
    Vec2 size() const { return size_; }

  private:
    std::vector<Sprite> sprites_;
    std::shared_ptr<Asset> textureAsset_;
    const ImageSource* source_ = nullptr;
    Vec2 size_{1.0f};
};

}  // namespace dg
