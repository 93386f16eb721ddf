/*
 * Times three costs of one menu screen: a whole engine frame with pointer input, a layout refresh
 * with hit tests, and a rebuild of the draw list. Each benchmark creates an engine, resets the
 * input, builds the screen and runs three frames before its timed loop, so the set-up stays out of
 * the result. The engine must exist before the screen is built, and the event system is fetched
 * only once the screen has run.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/RegisterEngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"

namespace dg {
namespace {

// A menu of 250 buttons in 10 panels, each a sprite with a hit area and a label: 500 widgets.
void BuildScreen() {
    RegisterEngineTypes();
    UiRoot::SetScreenSize(1920, 1080);
    GameObject* ui = GameObject::Create("UI");
    ui->AddComponent<UiRoot>();
    for (int p = 0; p < 10; ++p) {
        GameObject* panel = GameObject::Create("Panel" + std::to_string(p), &ui->transform());
        panel->AddComponent<UiPanel>()->depth = p;
        for (int i = 0; i < 25; ++i) {
            GameObject* b = GameObject::Create("Button", &panel->transform());
            // Buttons of 45 by 50 on a grid of 50 by 60 leave gaps of 5 and 10, so none overlap. x
            // runs from -600 to 600, y from -300 to 240.
            b->transform().SetLocalPosition(
                {-600.0f + 50.0f * static_cast<float>(i), -300.0f + 60.0f * static_cast<float>(p), 0});
            auto* s = b->AddComponent<UiSprite>();
            s->width = 45;
            s->height = 50;
            s->hitArea = true;
            s->type = UiSpriteType::Sliced;
            b->AddComponent<UiButton>();
            GameObject* c = GameObject::Create("Caption", &b->transform());
            auto* l = c->AddComponent<UiLabel>();
            l->width = 40;
            l->height = 20;
            l->text = std::to_string(p * 25 + i);
        }
    }
}

void BM_UpdateAndHitTest500Widgets(benchmark::State& state) {
    Engine engine;
    Input::Reset();
    BuildScreen();
    engine.RunFrames(3);
    UiEventSystem& events = UiEventSystem::Active();
    int frame = 0;
    for (auto _ : state) {
        // One frame: component updates, the layout pass and the pointer pump, with two fingers moving.
        const float x = 900.0f + static_cast<float>(frame++ % 40);
        // Both fingers go down before the step and come up after the hit test, so each pass starts
        // with neither held. Finger 1 starts between x = 900 and 939, repeating every 40 frames;
        // finger 2 stays on one spot.
        events.PointerDown(1, {x, 500});
        events.PointerMove(1, {x + 20, 505});
        events.PointerDown(2, {300, 200});
        engine.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(events.HitTest({x, 520}));
        events.PointerUp(1, {x + 20, 505});
        events.PointerUp(2, {300, 200});
    }
    state.counters["widgets"] = static_cast<double>(events.widgets().size());
}
BENCHMARK(BM_UpdateAndHitTest500Widgets)->Unit(benchmark::kMicrosecond);

void BM_LayoutAndHitTest500Widgets(benchmark::State& state) {
    Engine engine;
    Input::Reset();
    BuildScreen();
    engine.RunFrames(3);
    UiEventSystem& events = UiEventSystem::Active();
    for (auto _ : state) {
        events.RefreshLayout();
        benchmark::DoNotOptimize(events.HitTest({960, 540}));
        benchmark::DoNotOptimize(events.HitTest({100, 1000}));
    }
}
BENCHMARK(BM_LayoutAndHitTest500Widgets)->Unit(benchmark::kMicrosecond);

void BM_DrawList500Widgets(benchmark::State& state) {
    Engine engine;
    Input::Reset();
    BuildScreen();
    engine.RunFrames(3);
    UiDrawList list;
    // Built once before timing, so the loop measures rebuilding a list that has already been
    // filled.
    list.Build();
    for (auto _ : state) {
        list.Build();
        benchmark::DoNotOptimize(list.quads().data());
    }
    state.counters["quads"] = static_cast<double>(list.quads().size());
}
BENCHMARK(BM_DrawList500Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dg
