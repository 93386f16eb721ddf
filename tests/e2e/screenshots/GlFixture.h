#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Picture.h"
#include "support/TestEngine.h"

namespace dg {
class Window;
class Renderer;
}  // namespace dg

namespace dg::test {

// One window with the GL renderer for the whole run, on a virtual display of the process's own.
class GlEnvironment : public ::testing::Environment {
  public:
    void SetUp() override;
    void TearDown() override;
    static Window* window();
};

// A fresh engine per test, drawn by the GL renderer.
class GlTest : public ::testing::Test {
  protected:
    GlTest();
    ~GlTest() override;
    // Steps one frame and draws it.
    void Frame(float dt = 1.0f / 60.0f);
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // The picture of the last frame.
    Picture Grab();
    int width() const;
    int height() const;
    // Keeps a copy of a picture next to the test output, for a person to look at.
    void Keep(const Picture& p, const std::string& name);

    TestEngine engine;

  private:
    Picture last_;
};

}  // namespace dg::test
