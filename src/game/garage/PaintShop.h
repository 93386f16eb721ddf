#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerHandler.h"
#include "game/garage/GaragePurchase.h"
#include "game/garage/GarageRules.h"

namespace dg {

class GameObject;
class Material;
class Texture;
class Transform;
class UiLabel;
class UiSlider;
class UiSprite;

// The picker's touch areas: the saturation-brightness square and the hue strip. A press or drag at a
// point of the area sets the colour there.
class ColorPickerArea : public Component, public IPointerHandler {
  public:
    bool hue = false;
    void OnPress(bool pressed) override;
    void OnDrag(Vec2 delta) override;
    bool CapturesDrag() const override { return true; }
    static void Reflect();

  private:
    void Pick();
};

// Paint, metal plating, vinyls, the LED under-glow and window tint of an owned car: each editor
// previews on the shared car materials, and the install button asks to pay. Nothing is stored before
// the purchase; leaving unpaid shows the stored look again.
class PaintShop {
  public:
    enum class Part { Body, Hood, Roof, Spoiler, Rim, Caliper };
    enum class Editor { None, Paint, Metal, Vinyl, Led, Tint };

    // Widgets.
    Ref<GameObject> panel;      // the customisation menu (its strips and the editor)
    Ref<GameObject> mainStrip;  // PAINT, VINYLS, METAL, LEDS, TINT, RIMS, STANCE
    Ref<GameObject> paintStrip;
    Ref<GameObject> metalStrip;
    Ref<GameObject> vinylStrip;
    Ref<GameObject> picker;         // the colour panel
    Ref<UiSprite> pickerSquareHue;  // tinted with the pure hue
    Ref<UiSprite> squareThumb;
    Ref<UiSprite> hueThumb;
    Ref<UiSprite> swatchPreview;
    Ref<GameObject> softnessGroup;
    Ref<UiSlider> softnessSlider;
    Ref<UiLabel> softnessPercentage;
    Ref<GameObject> tintGroup;
    Ref<UiSlider> tintSlider;
    Ref<UiLabel> transparencyPercentage;
    Ref<GameObject> metalSwatches;
    Ref<GameObject> selector;
    Ref<UiLabel> selectorLabel;
    Ref<GameObject> selectorUp;
    Ref<GameObject> selectorDown;
    Ref<GameObject> costParent;
    Ref<UiLabel> costLabel;
    Ref<GameObject> installButton;
    Ref<UiLabel> installCaption;
    Ref<GameObject> installedSprite;
    Ref<UiLabel> editorTitle;
    Ref<GameObject> editorBack;  // the editor column's panel, up while an editor is open

    // Edit state.
    Editor editor = Editor::None;
    Part part = Part::Body;
    std::string name;  // "FULL BODY PAINT" ...
    garage::HSBColor color;
    Color colorToSet = Color::White();
    float softness = 0.97f;
    float metallic = 0.0f;
    float transparency = 1.0f;
    int price = 0;
    int metalBase = 0;
    bool metalChosen = false;
    std::string vinylType;
    std::vector<std::string> vinylNames;
    int vinylIndex = 0;
    int vinylInstalledIndex = -1000;

    struct Swatch {
        const char* name;
        Color color;
        float metallic;
        int priceMultiplier;
    };
    static const std::array<Swatch, 6>& Swatches();

    void Build(Transform* ui, GameObject* controller);
    void ShowMainStrip();
    void ShowSubStrip(GameObject* strip);
    void OpenPaint(Part p);
    void OpenMetal(Part p);
    void ChooseMetal(int swatch);
    void OpenVinyls(const std::string& type, int basePrice, const std::string& title);
    void StepVinyl(int direction);
    void OpenLeds();
    void OpenTint();
    void SetHue(float h);
    void SetSaturationBrightness(float s, float b);
    void OnSoftness();
    void OnTint();
    // Hides the editor's widgets (leaving an editor).
    void CloseEditor();
    // The purchase of the edit on screen, captured now; invalid (and `reason` set) when nothing would
    // change.
    garage::PendingPurchase Purchase(std::string& reason) const;
    void ApplyColor();

  private:
    void ShowEditorWidgets(bool pickerOn, bool softnessOn, bool tintOn, bool metalOn, bool selectorOn);
    void ShowPrice(int p, const char* caption);
    void PlaceThumbs();
    std::shared_ptr<Material> MaterialOf(Part p) const;
    std::vector<Ref<GameObject>> strips_;
};

}  // namespace dg
