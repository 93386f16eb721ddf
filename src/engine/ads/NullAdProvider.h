#pragma once

#include "engine/ads/AdService.h"

namespace dg {

// Has nothing to show, ever: every request answers "no fill" at once (tests, and builds without videos).
class NullAdProvider final : public AdProvider {
  public:
    const char* name() const override { return "null"; }
    void Show(AdKind kind, std::function<void(AdResult)> done) override;
};

}  // namespace dg
