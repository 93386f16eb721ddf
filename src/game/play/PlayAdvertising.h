#pragma once

namespace dg {

// What the play scene asks of the advertising service. By default the requests go to the game's
// AdService (its provider chosen at start); tests may plug in the null one that only counts them.
class PlayAdvertising {
  public:
    virtual ~PlayAdvertising() = default;
    virtual void ShowInterstitial() = 0;

    // The service in use (never null).
    static PlayAdvertising& Service();
    // Plugs a service in (null: back to the game's AdService). The caller keeps it alive.
    static void SetService(PlayAdvertising* service);
};

class NullPlayAdvertising final : public PlayAdvertising {
  public:
    int interstitialRequests = 0;
    void ShowInterstitial() override { ++interstitialRequests; }
};

}  // namespace dg
