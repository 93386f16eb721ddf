/*
 * Checks that the shared render lists follow the life of components as they are enabled and
 * disabled, as their object is switched or destroyed, and as scenes change. The lists are reached
 * through RenderWorld::Get and need no call to add or remove an item.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

// Compares pointers, so it finds this very component and not one like it.
template <class T>
bool Listed(const RenderWorld::List<T>& list, T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(RenderWorld, ComponentsAreListedWhileEnabledAndActive) {
    test::TestEngine t;
    RenderWorld& w = RenderWorld::Get();
    GameObject* o = GameObject::Create("Thing");
    auto* r = o->AddComponent<MeshRenderer>();
    auto* l = o->AddComponent<Light>();
    auto* f = o->AddComponent<LensFlare>();
    EXPECT_TRUE(Listed(w.renderers, r));
    EXPECT_TRUE(Listed(w.lights, l));
    EXPECT_TRUE(Listed(w.lensFlares, f));
    r->SetEnabled(false);
    EXPECT_FALSE(Listed(w.renderers, r));
    // Enabled again first, so that the next absence is owed to the inactive object alone.
    r->SetEnabled(true);
    o->SetActive(false);
    EXPECT_FALSE(Listed(w.renderers, r));
    EXPECT_FALSE(Listed(w.lights, l));
    o->SetActive(true);
    EXPECT_TRUE(Listed(w.lights, l));
    const size_t before = w.renderers.size();
    GameObject::Destroy(o);
    // From here on l is just an address to compare with the list; its object has been destroyed,
    // so it must not be followed.
    t.Frames(1);
    EXPECT_EQ(w.renderers.size(), before - 1);
    EXPECT_FALSE(Listed(w.lights, l));
}

TEST(RenderWorld, ObjectsKeptAcrossSceneLoadsStayListed) {
    test::TestEngine t;
    SceneManager::Register("RenderWorldA",
                           [](Scene&) { GameObject::Create("Local")->AddComponent<Camera>(); });
    SceneManager::Register("RenderWorldB", [](Scene&) {});
    t.Load("RenderWorldA");
    GameObject* kept = GameObject::Create("Kept");
    auto* cam = kept->AddComponent<Camera>();
    GameObject::DontDestroyOnLoad(kept);
    // One camera comes from the builder of scene A, the other is the kept one.
    ASSERT_EQ(RenderWorld::Get().cameras.size(), 2u);
    t.Load("RenderWorldB");
    // Has to be an ASSERT, since the next line reads the first item.
    ASSERT_EQ(RenderWorld::Get().cameras.size(), 1u) << "the scene's own camera went with it";
    EXPECT_EQ(RenderWorld::Get().cameras.items()[0], cam);
}

}  // namespace
}  // namespace dg
