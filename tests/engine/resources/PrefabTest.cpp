/*
 * Checks how prefab and scene files become object trees. A test writes JSON into the fixture's
 * temporary asset folder, loads it through Resources or SceneManager, and inspects the objects
 * that come out. Two component types registered in SetUp give the files something to name, and
 * their Awake methods append to one shared list, which shows what woke and in what order. Types
 * and assets have to be in place before a file that names them is loaded. For malformed files the
 * tests look at a null result and the captured log instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "ResourceFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/OperationBinding.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/AssetField.h"
#include "engine/resources/Prefab.h"

namespace dg {
namespace {

// Global to the test program, so SetUp has to clear it, or a test would see the wakes of the one
// before.
std::vector<std::string> order;

struct Wheel : Component {
    float radius = 0.3f;
    void Awake() override { order.push_back("Wheel.Awake"); }
};

struct Car : Component {
    int level = 0;
    std::string id;
    Color paint;
    // In a file, references are written as paths from the car: "Body" is a child, "Wheels/FL" a
    // grandchild. For a component reference the path names the object and the field's type picks
    // the component on it.
    Ref<GameObject> body;
    Ref<Wheel> frontWheel;
    std::vector<Ref<Wheel>> wheels;
    std::shared_ptr<TextAsset> note;
    OperationBinding onHonk;
    // Counts calls per copy, so a test can tell on which car a bound operation ran.
    int honks = 0;
    void Honk() { ++honks; }
    // The entry records the state seen at wake time: " wheel" is added only when the reference is
    // already bound, so "Car.Awake level=3 wheel" shows that both the value and the reference came
    // first.
    void Awake() override {
        // Fields and every object of the file exist before anything wakes.
        order.push_back("Car.Awake level=" + std::to_string(level) + (frontWheel ? " wheel" : ""));
    }
};

class PrefabTest : public test::ResourceFixture {
  protected:
    void SetUp() override {
        order.clear();
        // JSON refers to the registered string, not the C++ type, and the error texts expected
        // below quote the same string.
        TypeBuilder<Wheel>("TestWheel").Field("radius", &Wheel::radius);
        TypeBuilder<Car>("TestCar")
            .Field("level", &Car::level)
            .Field("id", &Car::id)
            .Field("paint", &Car::paint)
            .Field("body", &Car::body)
            .Field("frontWheel", &Car::frontWheel)
            .Field("wheels", &Car::wheels)
            .Field("note", &Car::note)
            .Field("onHonk", &Car::onHonk)
            .Operation("Honk", &Car::Honk);
        Write("Misc/Note.txt", "note");
    }

    // The argument is spliced in right after the type's value, so it must be empty or start with a
    // comma: `, "level": 3` gives {"type": "TestCar", "level": 3}. FL sets a radius of 0.35 while
    // FR keeps the default 0.3, which lets a test tell the wheels apart.
    static std::string CarPrefab(const std::string& carFields) {
        return R"({"name": "Car", "components": [{"type": "TestCar")" + carFields + R"(}],
          "children": [
            {"name": "Body", "position": [0, 0.5, 0]},
            {"name": "Wheels", "children": [
              {"name": "FL", "position": [-0.8, 0, 1.3], "components": [{"type": "TestWheel", "radius": 0.35}]},
              {"name": "FR", "position": [0.8, 0, 1.3], "components": [{"type": "TestWheel"}]}]}]})";
    }
};

TEST_F(PrefabTest, BuildsTheTreeWithFieldsReferencesAndAssets) {
    Write("CarPrefabs/010_Car.prefab",
          CarPrefab(
              R"(, "level": 3, "id": "010", "paint": [1, 0, 0, 1], "body": "Body", "frontWheel": "Wheels/FL",
                     "wheels": ["Wheels/FL", "Wheels/FR"], "note": "Misc/Note",
                     "onHonk": {"target": "", "component": "TestCar", "operation": "Honk"})"));
    auto prefab = Resources::Load<Prefab>("CarPrefabs/010_Car");
    ASSERT_TRUE(prefab);
    GameObject* car = Resources::Instantiate(*prefab, Vec3(5, 0, 0), Quat(1, 0, 0, 0));
    auto* c = car->GetComponent<Car>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->level, 3);
    EXPECT_EQ(c->paint, Color(1, 0, 0, 1));
    EXPECT_EQ(c->body.Get(),
              car->transform().Find("Body") ? &car->transform().Find("Body")->gameObject() : nullptr);
    // An assertion that ends the test, because the next lines index into the list.
    ASSERT_EQ(c->wheels.size(), 2u);
    EXPECT_FLOAT_EQ(c->wheels[0]->radius, 0.35f);
    EXPECT_EQ(c->frontWheel.Get(), c->wheels[0].Get());
    EXPECT_EQ(c->note, Resources::Load<TextAsset>("Misc/Note")) << "assets are shared";
    // The Wheels object has no position of its own, so FL's x of -0.8 adds straight to the car's
    // 5, giving 4.2.
    EXPECT_NEAR(car->transform().Find("Wheels/FL")->position().x, 4.2f, 1e-5f);
    // The car sits at the root, and its entry must come ahead of those of the wheels below it.
    EXPECT_EQ(order.front(), "Car.Awake level=3 wheel");
    c->onHonk.Invoke();
    EXPECT_EQ(c->honks, 1);

    GameObject* second = Resources::Instantiate(*prefab);
    EXPECT_NE(second->GetComponent<Car>()->frontWheel.Get(), c->frontWheel.Get())
        << "references stay inside each copy";
}

TEST_F(PrefabTest, MalformedPrefabsAreRefusedNamingFileAndField) {
    struct Case {
        const char* name;
        // Holds the text by value: CarPrefab returns a temporary, and a plain pointer into it
        // would dangle once the array is built.
        std::string content;
        const char* expected;
    };
    // The misspelled names are deliberate. The numbers sit just past different limits: 4294967296
    // is 2^32, which would become 0 if cut to 32 bits; 1e300 fits a double but not a float, whose
    // largest value is about 3.4e38; 1e400 exceeds even a double.
    const Case cases[] = {
        {"NotJson", "{ nope", "not valid JSON"},
        {"UnknownComponent", R"({"components": [{"type": "NoSuchThing"}]})",
         "unknown component type \"NoSuchThing\""},
        {"UnknownField", CarPrefab(R"(, "levle": 3)"), "has no field \"levle\""},
        {"WrongKind", CarPrefab(R"(, "level": "three")"), "level"},
        {"IntTooBig", CarPrefab(R"(, "level": 4294967296)"), "does not fit"},
        {"IntFraction", CarPrefab(R"(, "level": 2.5)"), "does not fit"},
        {"FloatTooBig", R"({"components": [{"type": "TestWheel", "radius": 1e300}]})",
         "does not fit a float"},
        {"NumberBeyondDouble", R"({"components": [{"type": "TestWheel", "radius": 1e400}]})",
         "a number is out of range"},
        {"PositionBeyondDouble", R"({"position": [0, -1e400, 0]})", "a number is out of range"},
        {"BadReference", CarPrefab(R"(, "body": "Nowhere")"), "no object at the path 'Nowhere'"},
        {"WrongComponentRef", CarPrefab(R"(, "frontWheel": "Body")"), "has no TestWheel"},
        {"BadAssetPath", CarPrefab(R"(, "note": "../../etc/passwd")"), "refused"},
        {"MissingAsset", CarPrefab(R"(, "note": "Misc/Nothing")"), "nothing loads"},
        {"UnknownOperation",
         CarPrefab(R"(, "onHonk": {"target": "", "component": "TestCar", "operation": "Hnok"})"),
         "no operation \"Hnok\""},
        {"UnknownProperty", R"({"nmae": "x"})", "unknown object property"},
        {"BadLayer", R"({"layer": 99})", "layer"},
        {"SelfReference", R"({"children": [{"prefab": "Bad/SelfReference"}]})", "refers to itself"},
    };
    for (const auto& c : cases) {
        // The case name becomes the file name, so it can be searched for in the log. SelfReference
        // also spells its own path inside its JSON, and the two must be renamed together.
        Write(std::string("Bad/") + c.name + ".prefab", c.content);
        // A fresh capture per case keeps an earlier case's error from satisfying this one.
        LogCapture log;
        EXPECT_EQ(Resources::Load(std::string("Bad/") + c.name), nullptr) << c.name;
        const auto errors = log.Lines(LogLevel::Error);
        ASSERT_FALSE(errors.empty()) << c.name;
        // One error line has to hold both the reason and the file's name; finding them in separate
        // lines does not count.
        bool named = false;
        for (const auto& e : errors)
            named |= e.find(c.expected) != std::string::npos && e.find(c.name) != std::string::npos;
        EXPECT_TRUE(named) << c.name << ": " << errors.back();
    }
}

TEST_F(PrefabTest, NestingDeeperThanTheLimitIsRefused) {
    std::string deep = R"({"name": "leaf"})";
    // Wraps from the inside out: 70 wrappers around the leaf make 71 levels, past the limit of 64.
    for (int i = 0; i < 70; ++i)
        deep = R"({"name": "n", "children": [)" + deep + "]}";
    Write("Bad/Deep.prefab", deep);
    LogCapture log;
    EXPECT_EQ(Resources::Load("Bad/Deep"), nullptr);
    EXPECT_TRUE(log.Contains("nested deeper than 64"));
    // Here the depth lies in the JSON text itself, before there is any object to count. A parser
    // that recursed once per bracket without a limit could exhaust the stack, so returning at all
    // is part of what is tested.
    std::string brackets(100000, '[');
    Write("Bad/Brackets.prefab", brackets);
    EXPECT_EQ(Resources::Load("Bad/Brackets"), nullptr);
}

TEST_F(PrefabTest, SceneFilesLoadByName) {
    Write("CarPrefabs/010_Car.prefab", CarPrefab(""));
    Write("Scenes/TestTrack.scene", R"({"objects": [
        {"name": "Start", "position": [1, 2, 3]},
        {"name": "PlayerCar", "prefab": "CarPrefabs/010_Car", "position": [0, 0, 10]}]})");
    SceneManager::LoadScene("TestTrack");
    // Running a frame before the lookups means the test does not depend on the scene being
    // complete when LoadScene returns.
    t.Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestTrack");
    // The scene entry's name and position take the place of the prefab's own, so the object is
    // found as "PlayerCar" and not "Car", while its children keep their names.
    GameObject* car = GameObject::Find("PlayerCar");
    ASSERT_TRUE(car);
    EXPECT_TRUE(car->GetComponent<Car>());
    EXPECT_TRUE(GameObject::Find("PlayerCar/Wheels/FL"));
    EXPECT_FLOAT_EQ(car->transform().position().z, 10.0f);
}

TEST_F(PrefabTest, InactiveObjectsWakeWhenActivated) {
    Write("Misc/Hidden.prefab",
          R"({"name": "Hidden", "active": false, "components": [{"type": "TestWheel"}]})");
    auto prefab = Resources::Load<Prefab>("Misc/Hidden");
    ASSERT_TRUE(prefab);
    GameObject* o = Resources::Instantiate(*prefab);
    // The object exists but its component has not woken; activation below triggers the one Awake.
    EXPECT_TRUE(order.empty());
    o->SetActive(true);
    EXPECT_EQ(order, std::vector<std::string>{"Wheel.Awake"});
}

// Two builds of one prefab are two trees: each build's references point into its own tree, and a value
// changed on one copy stays there.
TEST_F(PrefabTest, EachBuildReferencesItsOwnObjects) {
    // The wheels are listed FR first, the reverse of their order in the tree, so the checks below
    // show that the list follows the field's order and that frontWheel equals the second entry.
    Write(
        "CarPrefabs/010_Car.prefab",
        CarPrefab(
            R"(, "level": 2, "body": "Body", "frontWheel": "Wheels/FL", "wheels": ["Wheels/FR", "Wheels/FL"],
                     "onHonk": {"target": "", "component": "TestCar", "operation": "Honk"})"));
    auto prefab = Resources::Load<Prefab>("CarPrefabs/010_Car");
    ASSERT_TRUE(prefab);
    GameObject* cars[] = {Resources::Instantiate(*prefab), Resources::Instantiate(*prefab)};
    for (GameObject* car : cars) {
        auto* c = car->GetComponent<Car>();
        ASSERT_TRUE(c);
        EXPECT_EQ(c->body.Get(),
                  car->transform().Find("Body") ? &car->transform().Find("Body")->gameObject() : nullptr);
        ASSERT_EQ(c->wheels.size(), 2u);
        EXPECT_EQ(&c->wheels[0]->gameObject(), &car->transform().Find("Wheels/FR")->gameObject());
        EXPECT_EQ(&c->wheels[1]->gameObject(), &car->transform().Find("Wheels/FL")->gameObject());
        EXPECT_EQ(c->frontWheel.Get(), c->wheels[1].Get());
        EXPECT_EQ(c->onHonk.target.Get(), car);
    }
    // Changes one copy after both are built; the other must still show the level of 2 from the
    // file and no honks.
    cars[0]->GetComponent<Car>()->level = 9;
    cars[0]->GetComponent<Car>()->onHonk.Invoke();
    EXPECT_EQ(cars[1]->GetComponent<Car>()->level, 2);
    EXPECT_EQ(cars[0]->GetComponent<Car>()->honks, 1);
    EXPECT_EQ(cars[1]->GetComponent<Car>()->honks, 0);
}

// The file's values and assets are resolved when it loads: a build reads nothing again, so an asset
// published under the same path afterwards does not reach copies of a prefab loaded before.
TEST_F(PrefabTest, ValuesAndAssetsAreResolvedOnceWhenTheFileLoads) {
    Write("CarPrefabs/010_Car.prefab", CarPrefab(R"(, "id": "010", "note": "Misc/Note")"));
    auto prefab = Resources::Load<Prefab>("CarPrefabs/010_Car");
    ASSERT_TRUE(prefab);
    auto first = Resources::Instantiate(*prefab)->GetComponent<Car>();
    ASSERT_TRUE(first->note);
    Resources::Add("Misc/Note", std::make_shared<TextAsset>("another note"));
    auto second = Resources::Instantiate(*prefab)->GetComponent<Car>();
    // Compares pointers, not text: the second copy must hold the very asset the first one got,
    // although the path now leads to another.
    EXPECT_EQ(second->note, first->note);
    EXPECT_EQ(second->id, "010");
    EXPECT_FLOAT_EQ(
        second->gameObject().transform().Find("Wheels/FL")->gameObject().GetComponent<Wheel>()->radius,
        0.35f);
}

}  // namespace
}  // namespace dg
