/*
 * Builds the fixed table of shaders and the two-way table of property names and ids. Both are made
 * on first use, and the shaders look up their property names while being built, so the name table
 * is ready before the shader table is finished. Shaders are never removed or moved, so the
 * pointers from Find and All stay valid while the program runs. Property ids are indexes into a
 * name list that only grows, so an id keeps its meaning.
 */
#include "engine/render/Shader.h"

#include <map>
#include <memory>

namespace dg {
namespace {

// The position becomes the id, so the order must match ShaderPropertyId: "_MainTex" at index 1 is
// kPropMainTex. An entry left out would be a null pointer, from which no std::string can be made.
const char* const kKnownNames[kPropCount] = {
    "_Color",          "_MainTex",      "_Glossiness", "_ReflectionGlossiness", "_Metallic",
    "_OverlayMainTex", "_OverlayColor", "_Intensity",  "_EmissionColor",        "_ShadowTex",
    "_Alpha",          "_TintColor",    "_Cutoff",     "_MainTex_ST",
};

// Two directions of one mapping: ids[names[i]] == i must hold for each i. The transparent
// comparator lets a string_view be looked up without making a string.
struct PropertyNames {
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names;
    PropertyNames() {
        for (int i = 0; i < kPropCount; ++i) {
            ids.emplace(kKnownNames[i], i);
            names.emplace_back(kKnownNames[i]);
        }
    }
};

PropertyNames& Names() {
    static PropertyNames n;
    return n;
}

// Takes the name from the id table, so a property's name and id cannot disagree.
ShaderProperty P(int id, PropertyType type, Vec4 def = Vec4(0.0f)) {
    return {Shader::PropertyName(id), id, type, def};
}
ShaderProperty Col(int id, Vec4 def = Vec4(1.0f)) {
    return P(id, PropertyType::Color, def);
}
// One number fills all four parts: 1 gives opaque white, 0 gives black with zero alpha.
ShaderProperty Tex(int id, float white = 1.0f) {
    return P(id, PropertyType::Texture, Vec4(white));
}
ShaderProperty F(int id, float def) {
    return P(id, PropertyType::Float, Vec4(def));
}
ShaderProperty ST() {
    return P(kPropMainTexScale, PropertyType::Vector, Vec4(1, 1, 0, 0));
}

struct Library {
    std::vector<std::unique_ptr<Shader>> shaders;
    std::map<std::string, const Shader*, std::less<>> byName;

    void Add(std::string name, ShaderKind kind, BlendMode blend, int queue,
             std::vector<ShaderProperty> props) {
        // The name is copied here and moved only on the next line. The map can hold raw pointers
        // because each Shader has its own allocation, which stays put when the vector grows.
        shaders.push_back(std::make_unique<Shader>(name, kind, blend, queue, std::move(props)));
        byName[std::move(name)] = shaders.back().get();
    }

    Library() {
        using K = ShaderKind;
        using B = BlendMode;
        const std::vector<ShaderProperty> diffuse = {Col(kPropColor), Tex(kPropMainTex), ST()};
        Add("Standard", K::Lit, B::Opaque, 2000,
            {Col(kPropColor), Tex(kPropMainTex), ST(), F(kPropGlossiness, 0.5f), F(kPropMetallic, 0.0f),
             Col(kPropEmissionColor, Vec4(0, 0, 0, 1))});
        Add("DriftGarage/CarPaint", K::CarPaint, B::Opaque, 2000,
            {Col(kPropColor), Tex(kPropMainTex), ST(), F(kPropGlossiness, 0.8f),
             F(kPropReflectionGlossiness, 0.9f), F(kPropMetallic, 0.0f), Tex(kPropOverlayMainTex, 0.0f),
             Col(kPropOverlayColor, Vec4(1, 1, 1, 0))});
        Add("DriftGarage/BrakeLight", K::BrakeLight, B::Opaque, 2000,
            {Col(kPropColor, Vec4(1, 0.05f, 0.02f, 1)), Tex(kPropMainTex), ST(), F(kPropIntensity, 1.0f)});
        Add("Mobile/DiffuseCustom", K::Diffuse, B::Opaque, 2000, diffuse);
        Add("Mobile/Diffuse", K::Diffuse, B::Opaque, 2000, diffuse);
        Add("Legacy Shaders/Diffuse", K::Diffuse, B::Opaque, 2000, diffuse);
        Add("Legacy Shaders/Self-Illumin/Diffuse", K::SelfIllumDiffuse, B::Opaque, 2000, diffuse);
        Add("Unlit/Color", K::Unlit, B::Opaque, 2000, {Col(kPropColor)});
        Add("Unlit/Texture", K::Unlit, B::Opaque, 2000, diffuse);
        Add("Unlit/Transparent", K::Unlit, B::Alpha, 3000, diffuse);
        Add("DriftGarage/Glass", K::Glass, B::Alpha, 3000,
            {Col(kPropColor, Vec4(0.1f, 0.12f, 0.14f, 0.5f)), F(kPropGlossiness, 0.95f)});
        // Queues 2500 and 2600 fall after the opaque 2000 and before glass at 3000, so projections
        // and skid marks blend over finished opaque surfaces.
        Add("Projector/Shadow", K::ProjectorShadow, B::Multiply, 2500,
            {Tex(kPropShadowTex), F(kPropAlpha, 1.0f), Col(kPropColor, Vec4(0, 0, 0, 1))});
        Add("Projector/Light", K::ProjectorLight, B::Additive, 2500,
            {Tex(kPropShadowTex), F(kPropAlpha, 1.0f), Col(kPropColor)});
        Add("Particles/Alpha Blended", K::ParticleAlpha, B::Alpha, 3100,
            {Tex(kPropMainTex), Col(kPropTintColor, Vec4(1.0f))});
        Add("Particles/Additive", K::ParticleAdditive, B::Additive, 3100,
            {Tex(kPropMainTex), Col(kPropTintColor, Vec4(1.0f))});
        Add("DriftGarage/Skidmark", K::Skidmark, B::Alpha, 2600,
            {Col(kPropColor, Vec4(0, 0, 0, 1)), Tex(kPropMainTex)});
        Add("UI/Default", K::UI, B::Alpha, 4000, {Col(kPropColor), Tex(kPropMainTex)});
    }
};

Library& Lib() {
    static Library l;
    return l;
}

}  // namespace

Shader::Shader(std::string name, ShaderKind kind, BlendMode blend, int queue,
               std::vector<ShaderProperty> props)
    : name_(std::move(name)),
      kind_(kind),
      blend_(blend),
      renderQueue_(queue),
      properties_(std::move(props)) {}

const Shader* Shader::Find(std::string_view name) {
    auto& lib = Lib();
    auto it = lib.byName.find(name);
    return it == lib.byName.end() ? nullptr : it->second;
}

std::vector<const Shader*> Shader::All() {
    std::vector<const Shader*> out;
    for (const auto& s : Lib().shaders)
        out.push_back(s.get());
    return out;
}

int Shader::PropertyToID(std::string_view name) {
    auto& n = Names();
    auto it = n.ids.find(name);
    if (it != n.ids.end()) return it->second;
    // The next free index is the new id: with 14 built-in names, the first new one gets 14. Both
    // tables must grow together.
    const int id = static_cast<int>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

// A negative or unknown id gives an empty string. The reference points into a growing vector, so
// copy it before registering new names.
const std::string& Shader::PropertyName(int id) {
    static const std::string unknown;
    auto& n = Names();
    return id >= 0 && static_cast<size_t>(id) < n.names.size() ? n.names[static_cast<size_t>(id)] : unknown;
}

const ShaderProperty* Shader::FindProperty(int id) const {
    for (const auto& p : properties_)
        if (p.id == id) return &p;
    return nullptr;
}

const ShaderProperty* Shader::FindProperty(std::string_view name) const {
    for (const auto& p : properties_)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace dg
