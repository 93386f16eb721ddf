#pragma once

#include <memory>
#include <string>

#include "engine/ui/UiFont.h"
#include "engine/ui/UiTextLayout.h"
#include "engine/ui/UiWidget.h"

namespace dg {

// Text in the widget's rectangle: font, size, colour, alignment, wrapping and what happens when it does
// not fit. Without a font it uses the bundled one (bold when `bold` is set). The layout is redone only
// when the text or a setting changes.
class UiLabel final : public UiWidget {
  public:
    std::string text;
    std::shared_ptr<UiFont> font;
    bool bold = false;
    float fontSize = 24.0f;
    float lineSpacing = 0.0f;
    UiTextAlign alignment = UiTextAlign::Center;
    UiTextVerticalAlign verticalAlignment = UiTextVerticalAlign::Middle;
    UiTextOverflow overflow = UiTextOverflow::Shrink;
    bool wrap = true;
    int maxLines = 0;

    void SetText(std::string t) { text = std::move(t); }
    const std::string& GetText() const { return text; }

    // The text as laid out by the last layout pass (or now, when asked before any).
    const UiTextResult& layout();
    const UiFont* usedFont() const;

    UiTextureKind textureKind() const override { return UiTextureKind::Font; }
    const ImageSource* texture() const override { return usedFont(); }
    void AppendGeometry(std::vector<UiLocalQuad>& out) const override;
    void PrepareLayout() override;

  private:
    UiTextSettings Settings() const;
    bool Same(const UiTextSettings& a, const UiTextSettings& b) const;

    UiTextResult result_;
    std::string laidText_;
    UiTextSettings laidSettings_;
    const UiFont* laidFont_ = nullptr;
    bool laid_ = false;
};

}  // namespace dg
