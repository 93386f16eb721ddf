/*
 * Turns a JSON resource path into its loaded asset, with null meaning no asset.
 */
#include "engine/resources/AssetField.h"

namespace dg::field_detail {

std::shared_ptr<Asset> LoadNamedAsset(const nlohmann::json& j) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) Fail("expected a resource path, got " + j.dump());
    const std::string path = j.get<std::string>();
    // Checking before loading lets a refused path report its reason, not merely that nothing was
    // found.
    const std::string refused = Resources::CheckPath(path);
    if (!refused.empty()) Fail("the resource path '" + path + "' is refused: " + refused);
    auto asset = Resources::Load(path);
    if (!asset) Fail("nothing loads from the resource path '" + path + "'");
    return asset;
}

}  // namespace dg::field_detail
