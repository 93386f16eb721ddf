/*
 * Clones part of an object tree with Resources::Instantiate and checks what the copy owns and what
 * it shares with the original. TypeBuilder first registers the fields of a test component by name
 * and member pointer. The copied component is then compared with the original for plain values,
 * references and assets.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/AssetField.h"
#include "engine/resources/Resources.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

struct Lamp : Component {
    float size = 1.0f;
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    std::shared_ptr<TextAsset> note;
    // Left out of the registered fields on which the copy is checked. The copy must end at 1, from
    // its own Awake; a count carried over from an original already awake would make it 2.
    int awakes = 0;
    void Awake() override { ++awakes; }
};

TEST(CloneTest, CopiesTheTreeRemappingInsideReferencesOnly) {
    test::TestEngine t;
    TypeBuilder<Lamp>("TestLamp")
        .Field("size", &Lamp::size)
        .Field("inside", &Lamp::inside)
        .Field("outside", &Lamp::outside)
        .Field("note", &Lamp::note);
    GameObject* world = GameObject::Create("World");
    GameObject* car = GameObject::Create("Car");
    // Shadow is the root of what gets cloned: Glow below it lies inside the tree, while Car above
    // it and World lie outside.
    GameObject* shadow = GameObject::Create("Shadow", &car->transform());
    GameObject* glow = GameObject::Create("Glow", &shadow->transform());
    glow->SetActive(false);
    shadow->SetLayer(9);
    auto* lamp = shadow->AddComponent<Lamp>();
    lamp->size = 2.5f;
    lamp->inside = glow;
    lamp->outside = world;
    lamp->note = std::make_shared<TextAsset>("made in code, never published");

    GameObject* copy =
        Resources::Instantiate(*shadow, Vec3(0, -0.1f, 0), Quat(1, 0, 0, 0), &car->transform());
    auto* copied = copy->GetComponent<Lamp>();
    ASSERT_TRUE(copied);
    EXPECT_FLOAT_EQ(copied->size, 2.5f);
    EXPECT_EQ(copy->layer(), 9);
    ASSERT_TRUE(copied->inside);
    EXPECT_NE(copied->inside.Get(), glow) << "a reference inside the tree points to the copy";
    EXPECT_EQ(copied->inside->transform().parent(), &copy->transform());
    EXPECT_FALSE(copied->inside->activeSelf());
    EXPECT_EQ(copied->outside.Get(), world) << "a reference outside the tree keeps its target";
    EXPECT_EQ(copied->note, lamp->note) << "assets are shared, even unpublished ones";
    EXPECT_EQ(copied->awakes, 1);
    EXPECT_EQ(lamp->inside.Get(), glow) << "the original is untouched";
    // Car has not been moved, so the place given to Instantiate reads the same from the car and
    // from the world.
    EXPECT_NEAR(copy->transform().position().y, -0.1f, 1e-6f);
}

}  // namespace
}  // namespace dg
