#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace dg::test {

// A fresh engine for one test: an empty scene, the types registered (the engine's, or the game's too for a
// test linking dg_test_game), the game-wide state at its initial values, and a private temporary profile.
class TestEngine {
  public:
    TestEngine();
    ~TestEngine();

    Engine& engine() { return *engine_; }
    void Frames(int n, float dt = 1.0f / 60.0f) { engine_->RunFrames(n, dt); }
    void Seconds(float s, float dt = 1.0f / 60.0f) { engine_->RunSeconds(s, dt); }
    // Loads a scene and runs until it has started.
    void Load(const std::string& scene);
    const std::filesystem::path& tempDir() const { return tempDir_; }

  private:
    std::filesystem::path tempDir_;
    std::unique_ptr<Engine> engine_;
};

// A directory removed with its content when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace dg::test
