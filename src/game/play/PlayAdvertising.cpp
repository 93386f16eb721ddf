#include "game/play/PlayAdvertising.h"

#include "engine/ads/AdService.h"

namespace dg {
namespace {
// The game's advertising service, whichever provider it was started with.
class ServicePlayAdvertising final : public PlayAdvertising {
  public:
    void ShowInterstitial() override { AdService::ShowInterstitial(); }
};
ServicePlayAdvertising defaultService;
PlayAdvertising* service = &defaultService;
}  // namespace

PlayAdvertising& PlayAdvertising::Service() {
    return *service;
}

void PlayAdvertising::SetService(PlayAdvertising* s) {
    service = s ? s : &defaultService;
}

}  // namespace dg
