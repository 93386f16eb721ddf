#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/FieldTraits.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Resources.h"

namespace dg {

namespace field_detail {
// The asset a field's resource path names, loaded; null for a null field. Fails naming the path when it is
// refused or nothing loads from it.
std::shared_ptr<Asset> LoadNamedAsset(const nlohmann::json& j);
}  // namespace field_detail

// An asset field holds a resource path; the asset is loaded (and checked to be of the right kind) when
// the file that names it loads.
template <class A>
struct FieldTraits<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static constexpr const char* kName = "asset";
    static void Read(const nlohmann::json& j, std::shared_ptr<A>& out, FieldReadContext&) {
        auto asset = field_detail::LoadNamedAsset(j);
        out = std::dynamic_pointer_cast<A>(asset);
        if (asset && !out)
            field_detail::Fail("the resource '" + asset->resourcePath() + "' is not of the expected kind");
    }
    static nlohmann::json Write(const std::shared_ptr<A>& a) {
        return a ? nlohmann::json(a->resourcePath()) : nlohmann::json();
    }
};

}  // namespace dg
