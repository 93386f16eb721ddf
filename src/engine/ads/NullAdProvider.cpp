/*
 * Answers at once, before Show returns, and accepts an empty callback.
 */
#include "engine/ads/NullAdProvider.h"

namespace dg {

void NullAdProvider::Show(AdKind, std::function<void(AdResult)> done) {
    if (done) done(AdResult::NoFill);
}

}  // namespace dg
