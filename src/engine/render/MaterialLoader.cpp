/*
 * Turns JSON text into materials and ties file extensions to the code that decodes them.
 * ParseMaterial settles the shader first, because the shader says which properties exist, what
 * type each has and under which id its value is stored. It then converts the values one by one,
 * loading textures through Resources on the way, so reading one material can load other assets. A
 * mismatch throws before the material is returned, so a caller never receives one that is half
 * filled.
 */
#include "engine/render/MaterialLoader.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace dg {
namespace {

// The limit is tested on the double, before narrowing to float; 1e9 itself still passes. `what`
// names the value in the error text.
float Number(const nlohmann::json& j, const std::string& what) {
    if (!j.is_number()) throw ContentError(what + " must be a number, got " + j.dump());
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e9) throw ContentError(what + " is out of range");
    return static_cast<float>(d);
}

Vec4 Numbers(const nlohmann::json& j, const std::string& what, bool colour) {
    if (!j.is_array() || j.size() < (colour ? 3u : 2u) || j.size() > 4)
        throw ContentError(what + (colour ? " must be 3 or 4 numbers" : " must be 2 to 4 numbers") +
                           ", got " + j.dump());
    // Components the list leaves out keep these starting values: the colour [0.8, 0.1, 0.1] gets
    // alpha 1, while the vector [2, 3] becomes (2, 3, 0, 0).
    Vec4 v(0.0f, 0.0f, 0.0f, colour ? 1.0f : 0.0f);
    for (size_t i = 0; i < j.size(); ++i)
        v[static_cast<int>(i)] = Number(j[i], what);
    return v;
}

}  // namespace

std::shared_ptr<Material> ParseMaterial(std::string_view text) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(std::string("not valid JSON: ") + e.what());
    }
    if (!j.is_object()) throw ContentError("a material file must be an object");
    // Unknown keys are errors, so a misspelt "propertys" is reported instead of quietly leaving
    // every value at its default.
    for (const auto& [key, value] : j.items())
        if (key != "shader" && key != "properties" && key != "renderQueue")
            throw ContentError("unknown material key \"" + key + "\"");
    auto s = j.find("shader");
    if (s == j.end() || !s->is_string()) throw ContentError("a material needs \"shader\": a shader's name");
    const Shader* shader = Shader::Find(s->get<std::string>());
    if (!shader) throw ContentError("no shader is called \"" + s->get<std::string>() + "\"");
    auto m = std::make_shared<Material>(*shader);
    if (auto q = j.find("renderQueue"); q != j.end()) {
        // Only JSON integers pass, so 2000.0 is refused. Comparing as long long keeps a huge
        // number from being cut down to an int that happens to fit. Without the key the material
        // follows its shader's queue.
        if (!q->is_number_integer() || q->get<long long>() < 0 || q->get<long long>() > 5000)
            throw ContentError("\"renderQueue\" must be a whole number within 0 ... 5000");
        m->SetRenderQueue(q->get<int>());
    }
    auto props = j.find("properties");
    if (props == j.end()) return m;
    if (!props->is_object()) throw ContentError("\"properties\" must be an object");
    for (const auto& [name, value] : props->items()) {
        const ShaderProperty* p = shader->FindProperty(name);
        if (!p) throw ContentError("the shader \"" + shader->name() + "\" has no property \"" + name + "\"");
        const std::string what = "the property \"" + name + "\"";
        // The shader's declared type decides how the JSON is read, not the form of the JSON value:
        // a lone number for a colour throws.
        switch (p->type) {
            case PropertyType::Float:
                m->SetFloat(p->id, Number(value, what));
                break;
            case PropertyType::Color: {
                const Vec4 c = Numbers(value, what, true);
                m->SetColor(p->id, Color(c.x, c.y, c.z, c.w));
                break;
            }
            case PropertyType::Vector:
                m->SetVector(p->id, Numbers(value, what, false));
                break;
            case PropertyType::Texture: {
                if (value.is_null()) {
                    m->SetTexture(p->id, nullptr);
                    break;
                }
                if (!value.is_string()) throw ContentError(what + " must be a resource path or null");
                const std::string path = value.get<std::string>();
                // Checked ahead of the load so that the error can give the reason for the refusal,
                // not merely that nothing loaded.
                const std::string refused = Resources::CheckPath(path);
                if (!refused.empty())
                    throw ContentError(what + ": the resource path '" + path + "' is refused: " + refused);
                auto tex = Resources::Load<Texture>(path);
                if (!tex) throw ContentError(what + ": no texture loads from '" + path + "'");
                m->SetTexture(p->id, tex);
                break;
            }
        }
    }
    return m;
}

void RegisterRenderLoaders() {
    Resources::RegisterLoader(
        ".mat", [](const AssetSource& src) -> std::shared_ptr<Asset> { return ParseMaterial(src.bytes); });
    // Syntax errors are turned into ContentError here; FromJson takes parsed JSON and checks its
    // structure.
    Resources::RegisterLoader(".mesh", [](const AssetSource& src) -> std::shared_ptr<Asset> {
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(src.bytes);
        } catch (const nlohmann::json::exception& e) {
            throw ContentError(std::string("not valid JSON: ") + e.what());
        }
        return MeshGenerators::FromJson(j);
    });
    // One loader serves all five extensions and passes on only the bytes, so the extension plays
    // no part in decoding.
    auto image = [](const AssetSource& src) -> std::shared_ptr<Asset> { return Texture::Decode(src.bytes); };
    for (const char* ext : {".png", ".jpg", ".jpeg", ".tga", ".bmp"})
        Resources::RegisterLoader(ext, image);
}

}  // namespace dg
