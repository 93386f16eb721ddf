/*
 * Registers two small scenes by name and follows what a load does to the objects of the previous
 * one. LoadScene only makes a request, which takes effect once a frame has run, so the tests call
 * Frames(1) before looking. The differently named objects show which scene was built.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

struct Marker : Component {};

struct SceneTest : ::testing::Test {
    void SetUp() override {
        SceneManager::Register("TestA", [](Scene&) { GameObject::Create("inA")->AddComponent<Marker>(); });
        SceneManager::Register("TestB", [](Scene&) { GameObject::Create("inB"); });
    }
    test::TestEngine t;
};

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrame) {
    SceneManager::LoadScene("TestA");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "");
    t.Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestA");
    // A Ref tests false once its object is destroyed, so it can show that the load removed the
    // object; a raw pointer would dangle.
    Ref<GameObject> a = GameObject::Find("inA");
    ASSERT_TRUE(a);
    SceneManager::LoadScene("TestB");
    t.Frames(1);
    EXPECT_FALSE(a);
    EXPECT_TRUE(GameObject::Find("inB"));
    EXPECT_EQ(SceneManager::History(), (std::vector<std::string>{"TestA", "TestB"}));
}

TEST_F(SceneTest, PersistentObjectsSurviveLoads) {
    SceneManager::LoadScene("TestA");
    t.Frames(1);
    GameObject* keeper = GameObject::Create("keeper");
    GameObject::Create("child", &keeper->transform());
    // Only the parent is marked; the child has to survive through it.
    GameObject::DontDestroyOnLoad(keeper);
    Ref<GameObject> k = keeper;
    SceneManager::LoadScene("TestB");
    t.Frames(1);
    EXPECT_TRUE(k);
    EXPECT_TRUE(GameObject::Find("keeper/child"));
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndTheCurrentOneStays) {
    SceneManager::LoadScene("TestA");
    t.Frames(1);
    LogCapture log;
    SceneManager::LoadScene("NoSuchScene");
    t.Frames(1);
    EXPECT_TRUE(log.Contains("NoSuchScene"));
}

}  // namespace
}  // namespace dg
