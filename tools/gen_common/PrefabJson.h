/*
 * Builds the JSON objects for nodes, components and renderers, which callers nest with Add and
 * Child.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace dg::gen {

// The pieces a generator builds prefab and scene files from.
inline nlohmann::json V(float x, float y, float z) {
    return nlohmann::json::array({x, y, z});
}
inline nlohmann::json V(const Vec3& v) {
    return V(v.x, v.y, v.z);
}
inline nlohmann::json C(const Color& c) {
    return nlohmann::json::array({c.r, c.g, c.b, c.a});
}
// An object with a name and, when given, a position.
inline nlohmann::json Node(const std::string& name, const nlohmann::json& position = nullptr) {
    nlohmann::json n = {{"name", name}};
    // Without a position the key is left out, not written as null.
    if (!position.is_null()) n["position"] = position;
    return n;
}
inline nlohmann::json& Add(nlohmann::json& node, nlohmann::json component) {
    // Indexing a missing key creates it as null, and push_back turns null into an array, so the
    // first component needs no setup.
    node["components"].push_back(std::move(component));
    return node;
}
inline nlohmann::json& Child(nlohmann::json& node, nlohmann::json child) {
    node["children"].push_back(std::move(child));
    // Refers into the children array: adding another child to the same node may move it, so finish
    // with this one first.
    return node["children"].back();
}
inline nlohmann::json Renderer(const std::string& mesh, const std::vector<std::string>& materials,
                               bool castShadows = true) {
    nlohmann::json r = {{"type", "MeshRenderer"}, {"mesh", mesh}, {"materials", materials}};
    if (!castShadows) r["castShadows"] = "Off";
    return r;
}

}  // namespace dg::gen
