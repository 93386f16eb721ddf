#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/LensFlare.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

// The flare fades itself: the renderer only says what it saw, so a backend that never looks (the null
// renderer, headless runs) needs to do nothing for flares to show.
TEST(LensFlare, FadesTowardsWhatTheRendererLastSaw) {
    test::TestEngine t;
    auto* flare = GameObject::Create("Flare")->AddComponent<LensFlare>();
    flare->fadeSpeed = 2.0f;
    t.Frames(2);
    EXPECT_NEAR(flare->visibility(), 2.0f * (2.0f / 60.0f), 1e-4f) << "unjudged, it fades in at its speed";
    t.Frames(40);
    EXPECT_FLOAT_EQ(flare->visibility(), 1.0f) << "and stops at fully seen";
    for (int i = 0; i < 6; ++i) {
        flare->ReportSeen(false);
        t.Frames(1);
    }
    EXPECT_NEAR(flare->visibility(), 1.0f - 6.0f * 2.0f / 60.0f, 1e-4f) << "hidden, it fades out";
    t.Frames(3);
    EXPECT_GT(flare->visibility(), 1.0f - 6.0f * 2.0f / 60.0f) << "a verdict frames old no longer hides it";
    flare->gameObject().SetActive(false);
    flare->gameObject().SetActive(true);
    EXPECT_EQ(flare->visibility(), 0.0f) << "switched off and on, it starts hidden";
}

}  // namespace
}  // namespace dg
