#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dg {

// One exchange of the market: `diamonds` taken, `cash` given.
struct MarketOffer {
    std::string id;
    int diamonds = 0;
    int cash = 0;
};

// What a watched rewarded video pays, by where it was watched.
struct VideoReward {
    int cash = 0;
    int diamonds = 0;
};

// The market's configuration ("Market/MarketOffers"): its exchange offers, in the order shown, and the
// rewards of its videos. An offer with no price or no reward is left out (and logged), as is one that
// is not an object with whole numbers; so is a video reward that gives nothing.
struct MarketConfig {
    std::vector<MarketOffer> offers;
    VideoReward freeroamVideo;
    VideoReward garageVideo;
    std::vector<std::string> rejected;  // why each left-out entry was left out

    static MarketConfig Parse(std::string_view json);
    // The stored configuration, read once and kept.
    static const MarketConfig& Loaded();
    // Forgets the kept one (tests).
    static void Reload();
};

}  // namespace dg
