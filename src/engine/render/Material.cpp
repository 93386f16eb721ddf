/*
 * Stores a shader together with the property values that override its defaults. Setters go through
 * Slot, which finds or adds the entry for an id and raises the revision; getters use Find and fall
 * back to the shader's default, or to null for textures. The shader is held by a bare pointer and
 * must outlive the material.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace dg {

Material::Material(const Shader& shader) : shader_(&shader) {}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    const Shader* s = Shader::Find(shaderName);
    if (!s) {
        Log::Error("No shader is called \"" + std::string(shaderName) + "\"");
        return nullptr;
    }
    return std::make_shared<Material>(*s);
}

std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(*shader_);
    // The entries are copied but their textures are shared, so a clone can change its own values
    // without duplicating images. The revision is not carried over.
    m->values_ = values_;
    m->renderQueue_ = renderQueue_;
    m->SetResourcePath(resourcePath());
    return m;
}

void Material::SetShader(const Shader& shader) {
    // The stored values stay, so those whose ids the new shader also uses remain in force.
    shader_ = &shader;
    ++revision_;
}

bool Material::SetShader(std::string_view shaderName) {
    const Shader* s = Shader::Find(shaderName);
    if (!s) {
        Log::Error("No shader is called \"" + std::string(shaderName) + "\"");
        return false;
    }
    SetShader(*s);
    return true;
}

Material::PropertyValue* Material::Find(int id) {
    for (auto& v : values_)
        if (v.id == id) return &v;
    return nullptr;
}

const Material::PropertyValue* Material::Find(int id) const {
    for (const auto& v : values_)
        if (v.id == id) return &v;
    return nullptr;
}

Material::PropertyValue& Material::Slot(int id, PropertyType type) {
    // Raised on each set, even when the new value equals the old one.
    ++revision_;
    if (PropertyValue* v = Find(id)) {
        // An id has a single entry, whose type follows the latest setter.
        v->type = type;
        return *v;
    }
    values_.push_back({id, type, Vec4(0.0f), nullptr});
    // Setters write through this reference at once, as a later insertion may move the entries.
    return values_.back();
}

Vec4 Material::Default(int id) const {
    const ShaderProperty* p = shader_->FindProperty(id);
    // An id the shader does not declare reads as zero.
    return p ? p->defaultValue : Vec4(0.0f);
}

void Material::SetFloat(int id, float v) {
    // Fills all four components; GetFloat reads back x.
    Slot(id, PropertyType::Float).value = Vec4(v);
}
void Material::SetColor(int id, const Color& c) {
    Slot(id, PropertyType::Color).value = Vec4(c.r, c.g, c.b, c.a);
}
void Material::SetVector(int id, const Vec4& v) {
    Slot(id, PropertyType::Vector).value = v;
}
void Material::SetTexture(int id, std::shared_ptr<Texture> t) {
    Slot(id, PropertyType::Texture).texture = std::move(t);
}

float Material::GetFloat(int id) const {
    const PropertyValue* v = Find(id);
    return v ? v->value.x : Default(id).x;
}

Color Material::GetColor(int id) const {
    const PropertyValue* v = Find(id);
    const Vec4 c = v ? v->value : Default(id);
    return {c.x, c.y, c.z, c.w};
}

Vec4 Material::GetVector(int id) const {
    const PropertyValue* v = Find(id);
    return v ? v->value : Default(id);
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    const PropertyValue* v = Find(id);
    return v ? v->texture : nullptr;
}

// Lends the texture without taking a share in it, so the pointer is good only while the material
// or another owner keeps the texture.
const Texture* Material::PeekTexture(int id) const {
    const PropertyValue* v = Find(id);
    return v ? v->texture.get() : nullptr;
}

}  // namespace dg
