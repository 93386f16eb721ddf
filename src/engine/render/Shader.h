#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace dg {

// How the renderer draws a material's surface.
enum class ShaderKind {
    Lit,               // "Standard": diffuse and specular light, shadows
    CarPaint,          // gloss, reflection gloss, metalness, a vinyl overlay with its tint, sky reflections
    BrakeLight,        // emissive: glows by "_Intensity"
    Diffuse,           // lit diffuse with a texture (the city by day)
    SelfIllumDiffuse,  // lit diffuse that also glows where the texture's alpha is high (the city by night)
    Unlit,             // colour times texture, no light
    Glass,             // transparent, tinted by the colour's alpha, with reflections
    ProjectorShadow,   // projected blob shadow: darkens what it falls on
    ProjectorLight,    // projected light (LED under-glow): brightens what it falls on
    ParticleAlpha,     // smoke, sand
    ParticleAdditive,  // sparks
    Skidmark,          // tyre marks laid on the ground
    UI,                // UI quads
};

enum class BlendMode { Opaque, Alpha, Additive, Multiply };

enum class PropertyType { Float, Color, Vector, Texture };

// Property names known to the built-in shaders, with fixed ids (Shader::PropertyToID returns these).
enum ShaderPropertyId : int {
    kPropColor = 0,             // "_Color"
    kPropMainTex,               // "_MainTex"
    kPropGlossiness,            // "_Glossiness"
    kPropReflectionGlossiness,  // "_ReflectionGlossiness"
    kPropMetallic,              // "_Metallic"
    kPropOverlayMainTex,        // "_OverlayMainTex"
    kPropOverlayColor,          // "_OverlayColor"
    kPropIntensity,             // "_Intensity"
    kPropEmissionColor,         // "_EmissionColor"
    kPropShadowTex,             // "_ShadowTex"
    kPropAlpha,                 // "_Alpha"
    kPropTintColor,             // "_TintColor"
    kPropCutoff,                // "_Cutoff"
    kPropMainTexScale,          // "_MainTex_ST": xy tiling, zw offset
    kPropCount
};

struct ShaderProperty {
    std::string name;
    int id = 0;
    PropertyType type = PropertyType::Float;
    Vec4 defaultValue{0.0f};  // textures: 1 = white, 0 = black when unset
};

// A shader by name: which surface it draws, how it blends, and the properties a material of it offers.
// The built-in names:
//   "Standard", "DriftGarage/CarPaint", "DriftGarage/BrakeLight", "Mobile/DiffuseCustom",
//   "Mobile/Diffuse", "Legacy Shaders/Diffuse", "Legacy Shaders/Self-Illumin/Diffuse", "Unlit/Color",
//   "Unlit/Texture", "Unlit/Transparent", "DriftGarage/Glass", "Projector/Shadow", "Projector/Light",
//   "Particles/Alpha Blended", "Particles/Additive", "DriftGarage/Skidmark", "UI/Default".
class Shader {
  public:
    // Null for an unknown name.
    static const Shader* Find(std::string_view name);
    static std::vector<const Shader*> All();
    // The id of a property name; names never seen before get new ids.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    const std::string& name() const { return name_; }
    ShaderKind kind() const { return kind_; }
    BlendMode blend() const { return blend_; }
    // Opaque 2000, transparent 3000 and above: drawn in this order.
    int renderQueue() const { return renderQueue_; }
    bool transparent() const { return blend_ != BlendMode::Opaque; }
    bool castsShadows() const { return !transparent(); }
    const std::vector<ShaderProperty>& properties() const { return properties_; }
    const ShaderProperty* FindProperty(int id) const;
    const ShaderProperty* FindProperty(std::string_view name) const;

    Shader(std::string name, ShaderKind kind, BlendMode blend, int queue, std::vector<ShaderProperty> props);

  private:
    std::string name_;
    ShaderKind kind_;
    BlendMode blend_;
    int renderQueue_;
    std::vector<ShaderProperty> properties_;
};

}  // namespace dg
