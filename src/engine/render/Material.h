#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Shader.h"
#include "engine/resources/Asset.h"

namespace dg {

class Texture;

// A shader and the values of its properties. Materials loaded from the resource folder are shared: every
// renderer that names "CarMaterials/carpaint_main" draws with the same object, so setting its colour
// paints every car that uses it. Values set for a property the shader does not offer are kept (a later
// shader may use them) and otherwise ignored.
class Material : public Asset {
  public:
    explicit Material(const Shader& shader);
    // Null (with a logged error) for an unknown shader name.
    static std::shared_ptr<Material> Create(std::string_view shaderName);
    // A copy with its own values (not shared with the original).
    std::shared_ptr<Material> Clone() const;

    const Shader& shader() const { return *shader_; }
    void SetShader(const Shader& shader);
    // False (and nothing changes) for an unknown shader name.
    bool SetShader(std::string_view shaderName);

    // "_Color".
    Color color() const { return GetColor(kPropColor); }
    void SetColor(const Color& c) { SetColor(kPropColor, c); }
    // "_MainTex".
    std::shared_ptr<Texture> mainTexture() const { return GetTexture(kPropMainTex); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(kPropMainTex, std::move(t)); }

    void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    void SetColor(std::string_view name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
    void SetVector(std::string_view name, const Vec4& v) { SetVector(Shader::PropertyToID(name), v); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
        SetTexture(Shader::PropertyToID(name), std::move(t));
    }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Vec4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    std::shared_ptr<Texture> GetTexture(std::string_view name) const {
        return GetTexture(Shader::PropertyToID(name));
    }

    void SetFloat(int id, float v);
    void SetColor(int id, const Color& c);
    void SetVector(int id, const Vec4& v);
    void SetTexture(int id, std::shared_ptr<Texture> t);
    // A value never set reads as the shader's default (0 when the shader has no such property).
    float GetFloat(int id) const;
    Color GetColor(int id) const;
    Vec4 GetVector(int id) const;
    std::shared_ptr<Texture> GetTexture(int id) const;
    const Texture* PeekTexture(int id) const;

    // Whether the shader offers the property.
    bool HasProperty(std::string_view name) const { return shader_->FindProperty(name) != nullptr; }

    int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue(); }
    // -1 returns to the shader's queue.
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // Bumped by every change (backends cache per revision).
    uint32_t revision() const { return revision_; }

    struct PropertyValue {
        int id = 0;
        PropertyType type = PropertyType::Float;
        Vec4 value{0.0f};
        std::shared_ptr<Texture> texture;
    };
    const std::vector<PropertyValue>& values() const { return values_; }

  private:
    PropertyValue* Find(int id);
    const PropertyValue* Find(int id) const;
    PropertyValue& Slot(int id, PropertyType type);
    Vec4 Default(int id) const;

    const Shader* shader_;
    std::vector<PropertyValue> values_;
    int renderQueue_ = -1;
    uint32_t revision_ = 1;
};

}  // namespace dg
