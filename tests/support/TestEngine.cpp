/*
 * Gives a test its own engine, profile and temporary directory. Shared state is reset and the
 * profile opened before the engine is made; teardown runs the other way, so the engine goes while
 * its profile is still open.
 */
#include "support/TestEngine.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "support/TestState.h"

namespace dg::test {
namespace {
std::filesystem::path MakeTemp() {
    static std::atomic<int> counter{0};
    // The process id separates test programs running at once, the counter the directories within
    // one.
    auto base = std::filesystem::temp_directory_path() /
                ("dg-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base;
}
}  // namespace

TempDir::TempDir() : path_(MakeTemp()) {}
TempDir::~TempDir() {
    // With an error code a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TestEngine::TestEngine() : tempDir_(MakeTemp()) {
    PrepareTestState();
    Application::ResetQuit();
    Prefs::Open(tempDir_ / "profile.db");
    engine_ = std::make_unique<Engine>();
}

TestEngine::~TestEngine() {
    engine_.reset();
    Prefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(tempDir_, ec);
}

void TestEngine::Load(const std::string& scene) {
    SceneManager::LoadScene(scene);
    engine_->Step(1.0f / 60.0f);
    engine_->Step(1.0f / 60.0f);
}

}  // namespace dg::test
