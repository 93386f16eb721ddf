#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace dg {

enum class AdKind { Interstitial, Rewarded };

// What a provider answers: the video was shown (an interstitial, or a rewarded one left early), watched to
// the end (a rewarded video earns its reward only then), or there was nothing to show.
enum class AdResult { Shown, Completed, NoFill };

const char* AdResultName(AdResult result);

// A source of videos. `done` runs exactly once per request, possibly before Show returns.
class AdProvider {
  public:
    virtual ~AdProvider() = default;
    virtual const char* name() const = 0;
    virtual void Show(AdKind kind, std::function<void(AdResult)> done) = 0;
    // True while a video is on screen.
    virtual bool showing() const { return false; }
};

// The game's one door to the videos. Until a provider is chosen it answers "no fill".
class AdService {
  public:
    // "null" or "desktop"; false (and the null provider) for any other name.
    static bool Choose(std::string_view providerName);
    // Plugs a provider in (null: back to the null provider).
    static void Use(std::unique_ptr<AdProvider> provider);
    static AdProvider& provider();

    static void ShowInterstitial(std::function<void(AdResult)> done = {});
    static void ShowRewarded(std::function<void(AdResult)> done);
    static int requests();
};

}  // namespace dg
