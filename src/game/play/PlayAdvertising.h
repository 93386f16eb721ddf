#pragma once

namespace dg {

// What the play scene asks of the advertising service. The service itself lives elsewhere; until it is
// plugged in, the null one only counts the requests.
class PlayAdvertising {
  public:
    virtual ~PlayAdvertising() = default;
    virtual void ShowInterstitial() = 0;

    // The service in use (never null).
    static PlayAdvertising& Service();
    // Plugs a service in (null: back to the one that shows nothing). The caller keeps it alive.
    static void SetService(PlayAdvertising* service);
};

class NullPlayAdvertising final : public PlayAdvertising {
  public:
    int interstitialRequests = 0;
    void ShowInterstitial() override { ++interstitialRequests; }
};

}  // namespace dg
