#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Bounds.h"
#include "game/dev/SceneFlowStubs.h"
#include "support/TestEngine.h"

namespace dg::test {

// The open world loaded headless with one physics step per frame; the stand-in flow stays in the world.
class WorldFixture : public ::testing::Test {
  protected:
    static constexpr float kStep = 0.02f;
    void SetUp() override { MainGarageFlow::autoAdvance = false; }
    void TearDown() override { MainGarageFlow::autoAdvance = true; }
    void LoadWorld() { te.Load("Freeroam"); }
    void Steps(int n) { te.Frames(n, kStep); }
    // The world-space boxes of every building's collider.
    static std::vector<Bounds> BuildingBoxes();
    static std::string PathOf(const GameObject& o);

    TestEngine te;
};

}  // namespace dg::test
