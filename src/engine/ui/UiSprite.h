#pragma once

#include <memory>
#include <string>

#include "engine/core/EnumField.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiFill.h"
#include "engine/ui/UiWidget.h"

namespace dg {

enum class UiSpriteType { Simple, Sliced, Filled };

// An image from a sprite atlas, tinted by the widget's colour: stretched, sliced by its borders, or
// partly filled (progress bars, radial timers).
class UiSprite final : public UiWidget {
  public:
    std::shared_ptr<UiAtlas> atlas;
    std::string spriteName;
    UiSpriteType type = UiSpriteType::Simple;  // "spriteType" in data files ("type" names the component)
    UiFillDirection fillDirection = UiFillDirection::Horizontal;
    float fillAmount = 1.0f;
    bool fillInvert = false;
    bool fillCenter = true;

    void Awake() override;
    // The atlas entry shown (null: none, the widget draws as a plain colour).
    const UiAtlas::Sprite* sprite() const;

    UiTextureKind textureKind() const override { return UiTextureKind::Sprite; }
    const ImageSource* texture() const override { return atlas ? atlas->texture() : nullptr; }
    void AppendGeometry(std::vector<UiLocalQuad>& out) const override;

  private:
    mutable const UiAtlas* cachedAtlas_ = nullptr;
    mutable std::string cachedName_;
    mutable const UiAtlas::Sprite* cached_ = nullptr;
};

inline constexpr std::array<std::string_view, 3> kUiSpriteTypeNames = {"simple", "sliced", "filled"};
template <>
struct FieldTraits<UiSpriteType> : NamedEnumField<UiSpriteType, 3, kUiSpriteTypeNames> {};

}  // namespace dg
