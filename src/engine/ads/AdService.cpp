/*
 * Passes each video request to the one provider in use and sees that its callback is answered at
 * most once. The provider is never null, because a NullAdProvider stands in until another is
 * chosen and whenever null is plugged in, so requests need no null check.
 */
#include "engine/ads/AdService.h"

#include "engine/ads/DesktopAdProvider.h"
#include "engine/ads/NullAdProvider.h"
#include "engine/core/Log.h"

namespace dg {
namespace {

std::unique_ptr<AdProvider>& Current() {
    static std::unique_ptr<AdProvider> provider = std::make_unique<NullAdProvider>();
    return provider;
}
int requestCount = 0;

// Guards the once-per-request promise against a provider that answers twice.
std::function<void(AdResult)> Once(std::function<void(AdResult)> done) {
    // Shared between copies of the returned std::function, so an answer through one copy silences
    // the others.
    auto answered = std::make_shared<bool>(false);
    return [answered, done = std::move(done)](AdResult r) {
        if (*answered) return;
        *answered = true;
        if (done) done(r);
    };
}

}  // namespace

const char* AdResultName(AdResult result) {
    switch (result) {
        case AdResult::Shown:
            return "shown";
        case AdResult::Completed:
            return "completed";
        case AdResult::NoFill:
            return "no fill";
    }
    return "no fill";
}

bool AdService::Choose(std::string_view providerName) {
    if (providerName == "desktop") {
        Use(std::make_unique<DesktopAdProvider>());
        return true;
    }
    // Runs for "null" and for unknown names alike, so a wrong name also drops the earlier
    // provider.
    Use(nullptr);
    if (providerName == "null") return true;
    Log::Error("ads: unknown provider '" + std::string(providerName) + "', showing none");
    return false;
}

void AdService::Use(std::unique_ptr<AdProvider> provider) {
    // Assigning destroys the previous provider, so references obtained from provider() end here.
    Current() = provider ? std::move(provider) : std::make_unique<NullAdProvider>();
}

AdProvider& AdService::provider() {
    return *Current();
}

void AdService::ShowInterstitial(std::function<void(AdResult)> done) {
    // Counted before the showing check, so refused requests are included.
    ++requestCount;
    // One video at a time: a second ask while one plays has nothing to show.
    if (Current()->showing()) {
        if (done) done(AdResult::NoFill);
        return;
    }
    Current()->Show(AdKind::Interstitial, Once(std::move(done)));
}

void AdService::ShowRewarded(std::function<void(AdResult)> done) {
    ++requestCount;
    if (Current()->showing()) {
        if (done) done(AdResult::NoFill);
        return;
    }
    Current()->Show(AdKind::Rewarded, Once(std::move(done)));
}

int AdService::requests() {
    return requestCount;
}

}  // namespace dg
