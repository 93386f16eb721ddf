/*
 * Plays UI tweens over simulated frames and checks the animated values, the finished binding and
 * the enabled flag. The fixture puts a panel with a disabled one-to-zero fade under the root
 * object, and a counter on the root that the fade's finished binding raises. Tests start that fade
 * with Replay and then step time with Frame, at 60 frames to the second. The loop, position and
 * colour tests add their own tweens, which run from the next frame without a Replay.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiTween.h"

namespace dg::test {
namespace {

class UiTweens : public UiFixture {
  protected:
    UiTweens() {
        counter = rootObject->AddComponent<UiCounter>();
        panelObject = GameObject::Create("Message", &rootObject->transform());
        panel = panelObject->AddComponent<UiPanel>();
        fade = panelObject->AddComponent<AlphaTween>();
        fade->from = 1.0f;
        fade->to = 0.0f;
        fade->duration = 0.5f;
        fade->onFinished.push_back(Bind(rootObject, "Count"));
        // Disabled here so that nothing plays before a test calls Replay; a test can still change
        // delay or easing first.
        fade->SetEnabled(false);
    }
    UiCounter* counter = nullptr;
    GameObject* panelObject = nullptr;
    UiPanel* panel = nullptr;
    AlphaTween* fade = nullptr;
};

TEST_F(UiTweens, ReplayRestartsFromTheStartValueAndTheFinishedBindingFiresOnce) {
    ASSERT_TRUE(UiTween::Replay<AlphaTween>(panelObject));
    EXPECT_EQ(panel->alpha, 1.0f);
    Frame(15);  // 0.25 s
    EXPECT_NEAR(panel->alpha, 0.5f, 0.02f);
    ASSERT_TRUE(UiTween::Replay<AlphaTween>(panelObject));
    EXPECT_EQ(panel->alpha, 1.0f);
    Frame(1);
    EXPECT_GT(panel->alpha, 0.95f);
    Frame(60);
    EXPECT_EQ(panel->alpha, 0.0f);
    // The run cut short by the second Replay adds nothing: only a run that reaches its end counts.
    EXPECT_EQ(counter->count, 1);
    EXPECT_FALSE(fade->enabled());
    Frame(60);
    EXPECT_EQ(counter->count, 1);
    // Replayed after finishing, it plays again and finishes again.
    UiTween::Replay<AlphaTween>(panelObject);
    EXPECT_EQ(panel->alpha, 1.0f);
    Frame(40);
    EXPECT_EQ(counter->count, 2);
}

TEST_F(UiTweens, FadingInAHiddenObjectStartsWhenItIsShown) {
    panelObject->SetActive(false);
    UiTween::Replay<AlphaTween>(panelObject);
    // Twice the fade's duration passes while the object is hidden, and none of it counts towards
    // the fade.
    Frame(60);
    EXPECT_EQ(counter->count, 0);
    panelObject->SetActive(true);
    Frame(40);
    EXPECT_EQ(counter->count, 1);
}

TEST_F(UiTweens, DelayEasingAndRealTime) {
    fade->delay = 0.5f;
    fade->easing = Ease::EaseInQuad;
    Time::SetTimeScale(0.0f);  // a pause menu: real-time tweens still run
    UiTween::Replay<AlphaTween>(panelObject);
    Frame(30);
    EXPECT_EQ(panel->alpha, 1.0f);
    // 45 frames make 0.75 s; less the 0.5 s delay, 0.25 s of the 0.5 s duration has played.
    Frame(15);  // a quarter of the way after the delay: 1 - 0.5^2
    EXPECT_NEAR(panel->alpha, 0.75f, 0.03f);
    // The time scale is global, so it is put back for the tests that run after this one.
    Time::SetTimeScale(1.0f);
}

TEST_F(UiTweens, LoopsAndPingPongNeverFinish) {
    GameObject* o = GameObject::Create("Vortex", &rootObject->transform());
    auto* spin = o->AddComponent<RotationTween>();
    spin->to = {0, 0, 360};
    spin->duration = 1.0f;
    spin->style = UiTweenStyle::Loop;
    auto* pulse = o->AddComponent<ScaleTween>();
    pulse->from = {1, 1, 1};
    pulse->to = {2, 2, 2};
    pulse->duration = 1.0f;
    pulse->style = UiTweenStyle::PingPong;
    pulse->onFinished.push_back(Bind(rootObject, "Count"));
    Frame(90);  // 1.5 s
    EXPECT_NEAR(o->transform().localScale().x, 1.5f, 0.03f);
    // After 1.5 s the loop is half way through its second turn, 540 - 360 = 180 degrees.
    EXPECT_NEAR(o->transform().localEulerAngles().z, 180.0f, 4.0f);
    Frame(60);  // 2.5 s: on the way back up again
    EXPECT_NEAR(o->transform().localScale().x, 1.5f, 0.03f);
    EXPECT_TRUE(pulse->enabled());
    EXPECT_EQ(counter->count, 0);
}

TEST_F(UiTweens, PositionAndColourTweens) {
    auto* w = Add("Strip", {0, 0}, {10, 10}, false);
    auto* move = w->gameObject().AddComponent<PositionTween>();
    move->from = {250, 0, 0};
    move->to = {0, 0, 0};
    move->duration = 0.5f;
    auto* tint = w->gameObject().AddComponent<ColorTween>();
    tint->from = Color(1, 0, 0, 1);
    tint->to = Color(0, 0, 1, 0);
    tint->duration = 0.5f;
    Frame(1);
    // One frame of the thirty moves it 250 / 30 = 8.3, to about 241.7.
    EXPECT_GT(w->transform().localPosition().x, 240.0f);
    Frame(40);
    EXPECT_EQ(w->transform().localPosition().x, 0.0f);
    EXPECT_EQ(w->color, Color(0, 0, 1, 0));
}

}  // namespace
}  // namespace dg::test
