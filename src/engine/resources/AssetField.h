#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/FieldTraits.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Resources.h"

namespace dg {

// An asset field holds a resource path; the asset is loaded (and checked to be of the right kind) when
// the file that names it loads.
template <class A>
struct FieldTraits<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static constexpr const char* kName = "asset";
    static void Read(const nlohmann::json& j, std::shared_ptr<A>& out, FieldReadContext&) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) field_detail::Fail("expected a resource path, got " + j.dump());
        const std::string path = j.get<std::string>();
        const std::string refused = Resources::CheckPath(path);
        if (!refused.empty()) field_detail::Fail("the resource path '" + path + "' is refused: " + refused);
        auto asset = Resources::Load(path);
        if (!asset) field_detail::Fail("nothing loads from the resource path '" + path + "'");
        out = std::dynamic_pointer_cast<A>(asset);
        if (!out) field_detail::Fail("the resource '" + path + "' is not of the expected kind");
    }
    static nlohmann::json Write(const std::shared_ptr<A>& a) {
        return a ? nlohmann::json(a->resourcePath()) : nlohmann::json();
    }
};

}  // namespace dg
