/*
 * Gives the UI tests a running engine, a UI root and helpers that build widgets and feed them
 * pointer events. Add hangs a widget under the root or a given parent, Tap turns a virtual point
 * into screen pixels and hands a press and a release to the event system, and the two components
 * record what came out. Screen size and input are static state that outlives a test, so the
 * constructor sets both and the destructor puts them back.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/RegisterEngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationBinding.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiWidget.h"
#include "support/TestEngine.h"

namespace dg::test {

// Counts the calls of its operations (the target of click, change and finished bindings).
struct UiCounter : Component {
    int count = 0;
    float last = 0.0f;
    void Count() { ++count; }
    void Take(float v) {
        ++count;
        last = v;
    }
};

// Writes down every pointer event it gets.
struct PointerRecorder : Component, IPointerHandler {
    std::vector<std::string> events;
    Vec2 dragged{0.0f};
    bool captures = false;
    void OnPress(bool p) override { events.push_back(p ? "press" : "release"); }
    void OnClick() override { events.push_back("click"); }
    void OnDrag(Vec2 d) override {
        // A run of drag calls leaves one entry while the distances add up: (3, 0) then (4, 0)
        // gives a single "drag" and dragged = (7, 0).
        if (events.empty() || events.back() != "drag") events.push_back("drag");
        dragged += d;
    }
    void OnDragEnd() override { events.push_back("dragEnd"); }
    bool CapturesDrag() const override { return captures; }
    bool Got(const std::string& e) const {
        for (const auto& x : events)
            if (x == e) return true;
        return false;
    }
};

inline void RegisterUiTestTypes() {
    // Bindings look the type up by this registered name, not by the C++ name UiCounter, so Bind
    // has to pass the same string.
    TypeBuilder<UiCounter>("UiTestCounter")
        .Operation("Count", &UiCounter::Count)
        .Operation("Take", &UiCounter::Take);
}

// A fresh engine with one UI root on a 1280 x 720 screen: one virtual pixel is one screen pixel and the
// screen centre is virtual (0, 0).
class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        RegisterEngineTypes();
        RegisterUiTestTypes();
        Input::Reset();
        UiRoot::SetScreenSize(1280, 720);
        rootObject = GameObject::Create("UI");
        root = rootObject->AddComponent<UiRoot>();
    }
    ~UiFixture() override {
        Input::Reset();
        UiRoot::SetScreenSize(1280, 720);
    }

    template <class W = UiWidget>
    W* Add(const std::string& name, Vec2 position, Vec2 size, bool hitArea = true,
           GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, &(parent ? parent : rootObject)->transform());
        o->transform().SetLocalPosition({position.x, position.y, 0.0f});
        W* w = o->AddComponent<W>();
        w->width = size.x;
        w->height = size.y;
        w->hitArea = hitArea;
        return w;
    }

    static OperationBinding Bind(GameObject* target, const char* operation, std::vector<Value> args = {}) {
        return OperationBinding::Make(target, "UiTestCounter", operation, std::move(args));
    }

    // Screen pixels of a virtual point (1280 x 720: offset by the screen centre).
    static Vec2 Screen(Vec2 virtualPoint) { return virtualPoint + Vec2(640, 360); }
    void Frame(int n = 1) { t.Frames(n); }
    // Refreshes the layout first, so corners and final colours match whatever the test has just
    // changed; several tests call it only for that effect.
    UiEventSystem& events() {
        UiEventSystem& e = UiEventSystem::Active();
        e.RefreshLayout();
        return e;
    }
    void Tap(Vec2 virtualPoint, int id = 1) {
        events().PointerDown(id, Screen(virtualPoint));
        events().PointerUp(id, Screen(virtualPoint));
    }

    // As a member it is built before the constructor body, which already creates objects, and is
    // destroyed after the destructor body.
    TestEngine t;
    GameObject* rootObject = nullptr;
    UiRoot* root = nullptr;
};

}  // namespace dg::test
