/*
 * Reads the market's offers and video rewards from JSON text, keeping the usable entries and
 * noting a reason for each one left out. Parse does the work without logging; Loaded runs it once
 * on the stored asset, logs the reasons and keeps the result until Reload drops it.
 */
#include "game/play/market/MarketOffers.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Resources.h"

namespace dg {
namespace {

using Json = nlohmann::json;

// Accepts integers from 0 to 1,000,000,000, which fit an int; 5.0 counts as a fraction and is
// refused. Reading as long long first lets the range be tested before narrowing.
std::optional<int> WholeNumber(const Json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number_integer()) return std::nullopt;
    const auto v = it->get<long long>();
    if (v < 0 || v > 1'000'000'000) return std::nullopt;
    return static_cast<int>(v);
}

VideoReward ParseReward(const Json& root, const char* key, std::vector<std::string>& rejected) {
    VideoReward r;
    const auto videos = root.find("rewardedVideos");
    if (videos == root.end() || !videos->is_object() || !videos->contains(key)) {
        rejected.push_back(std::string("video ") + key + ": missing");
        return r;
    }
    const Json& v = (*videos)[key];
    if (!v.is_object()) {
        rejected.push_back(std::string("video ") + key + ": not an object");
        return r;
    }
    // A missing or unusable amount counts as 0, so {"cash": 500} alone is a valid reward.
    const auto cash = WholeNumber(v, "cash").value_or(0);
    const auto diamonds = WholeNumber(v, "diamonds").value_or(0);
    if (cash <= 0 && diamonds <= 0) {
        rejected.push_back(std::string("video ") + key + ": no reward");
        return r;
    }
    r.cash = cash;
    r.diamonds = diamonds;
    return r;
}

std::optional<MarketConfig>& Kept() {
    static std::optional<MarketConfig> kept;
    return kept;
}

}  // namespace

MarketConfig MarketConfig::Parse(std::string_view text) {
    MarketConfig c;
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so ends in the rejection below.
    const Json root = Json::parse(text, nullptr, false);
    if (!root.is_object()) {
        c.rejected.push_back("not a JSON object");
        return c;
    }
    const auto offers = root.find("offers");
    if (offers != root.end() && offers->is_array()) {
        for (const Json& o : *offers) {
            // An entry without a text id is named by its position. Each earlier entry added to
            // exactly one of the two lists, so after one kept and one rejected the next is "#3".
            // This holds only while offers are read before the videos.
            const std::string id = o.is_object() && o.contains("id") && o["id"].is_string()
                                       ? o["id"].get<std::string>()
                                       : "#" + std::to_string(c.offers.size() + c.rejected.size() + 1);
            if (!o.is_object()) {
                c.rejected.push_back("offer " + id + ": not an object");
                continue;
            }
            const auto diamonds = WholeNumber(o, "diamonds");
            const auto cash = WholeNumber(o, "cash");
            if (!diamonds || *diamonds <= 0) {
                c.rejected.push_back("offer " + id + ": no price");
                continue;
            }
            if (!cash || *cash <= 0) {
                c.rejected.push_back("offer " + id + ": no reward");
                continue;
            }
            c.offers.push_back({id, *diamonds, *cash});
        }
    } else {
        c.rejected.push_back("no offers");
    }
    c.freeroamVideo = ParseReward(root, "Freeroam", c.rejected);
    c.garageVideo = ParseReward(root, "Garage", c.rejected);
    return c;
}

const MarketConfig& MarketConfig::Loaded() {
    auto& kept = Kept();
    if (!kept) {
        auto text = Resources::Load<TextAsset>("Market/MarketOffers");
        // A missing asset is kept as an empty configuration, so it is not looked up again until
        // Reload.
        kept = text ? Parse(text->text()) : MarketConfig{};
        if (!text) Log::Error("Market/MarketOffers: missing; the market has no offers");
        for (const std::string& why : kept->rejected)
            Log::Error("Market/MarketOffers: left out " + why);
    }
    return *kept;
}

void MarketConfig::Reload() {
    // Destroys the kept configuration, so references obtained from Loaded before this must not be
    // used afterwards.
    Kept().reset();
}

}  // namespace dg
