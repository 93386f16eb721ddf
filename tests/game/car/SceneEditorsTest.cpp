#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/SceneEditors.h"
#include "support/TestEngine.h"

namespace dg::test {
namespace {

// A switched-off tree (object, child, grandchild, each with a renderer) whose root carries a shadow
// editor that works on Awake; switching the root on must reach every renderer under it.
struct EditedTree {
    GameObject* root = nullptr;
    MeshRenderer* renderers[3] = {};

    EditedTree() {
        root = GameObject::Create("Car");
        root->SetActive(false);
        GameObject* child = GameObject::Create("Body", &root->transform());
        GameObject* grandchild = GameObject::Create("Door", &child->transform());
        GameObject* objects[] = {root, child, grandchild};
        for (int i = 0; i < 3; ++i)
            renderers[i] = objects[i]->AddComponent<MeshRenderer>();
        auto* editor = root->AddComponent<MeshShadowEditor>();
        editor->editCastingShadows = true;
        editor->castShadows = false;
    }
};

TEST(MeshShadowEditorTest, SwitchedOnWithItsObjectItEditsTheChildrensRenderersToo) {
    TestEngine te;
    EditedTree tree;
    for (MeshRenderer* r : tree.renderers)
        ASSERT_EQ(r->castShadows, ShadowCasting::On);
    tree.root->SetActive(true);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tree.renderers[i]->castShadows, ShadowCasting::Off) << "renderer " << i;
}

TEST(MeshShadowEditorTest, AChildSwitchedOffStaysOutOfTheEdit) {
    TestEngine te;
    EditedTree tree;
    tree.renderers[1]->gameObject().SetActive(false);
    tree.root->SetActive(true);
    EXPECT_EQ(tree.renderers[0]->castShadows, ShadowCasting::Off);
    EXPECT_EQ(tree.renderers[1]->castShadows, ShadowCasting::On);
    EXPECT_EQ(tree.renderers[2]->castShadows, ShadowCasting::On);
}

}  // namespace
}  // namespace dg::test
