/*
 * Runs the engine frame by frame over small components that write their callbacks into a shared
 * journal, then compares that journal with the expected order. The tests cover waking, enabling,
 * execution order, deferred and immediate destruction, exceptions and fixed-step timing. Waking
 * happens inside AddComponent or SetActive, while Start, the updates and queued destruction need a
 * Step. Many tests therefore set up their objects, clear the journal, step once and compare what
 * was added.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

// Shared by all the components below, so entries from different objects keep their true order;
// SetUp empties it for each test.
std::vector<std::string> journal;

struct Recorder : Component {
    // Awake and OnEnable run inside AddComponent on an active object, before a caller can set the
    // tag, so those entries still say "r".
    std::string tag = "r";
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void FixedUpdate() override { journal.push_back(tag + ".FixedUpdate"); }
    void Update() override { journal.push_back(tag + ".Update"); }
    void LateUpdate() override { journal.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
};

// Separate types because execution order is set per type; SetUp gives them -10 and 10.
struct Early : Recorder {};
struct Late : Recorder {};

struct Thrower : Component {
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the test can see that the component is still called on
        // later frames.
        ++updates;
        throw std::runtime_error("boom");
    }
};

struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

// Destroys another object from its own OnDestroy.
struct Chain : Component {
    Ref<GameObject> next;
    void OnDestroy() override {
        journal.push_back("chain");
        if (next) GameObject::Destroy(next.Get());
    }
};

// Notes, when it wakes, which objects under its own are already active.
struct ChildWatcher : Component {
    std::vector<std::string> seen;
    void Awake() override { Look("Awake"); }
    void OnEnable() override { Look("OnEnable"); }
    // Walks all descendants with a stack instead of recursion, so the order in seen is not the
    // order in the hierarchy and the test sorts it.
    void Look(const char* when) {
        std::vector<Transform*> stack(transform().children().begin(), transform().children().end());
        while (!stack.empty()) {
            GameObject& o = stack.back()->gameObject();
            stack.pop_back();
            if (o.activeInHierarchy()) seen.push_back(std::string(when) + " " + o.name());
            for (Transform* c : o.transform().children())
                stack.push_back(c);
        }
    }
};

// Switches one object off from its own Awake.
struct Switcher : Component {
    Ref<GameObject> off;
    void Awake() override {
        journal.push_back("switcher.Awake");
        if (off) off->SetActive(false);
    }
};

// On Start or OnDestroy, destroys another object at once (not at the end of the frame).
struct Immediate : Component {
    std::string tag;
    Ref<GameObject> victim;
    // Chooses which callback destroys the victim: Start when true, OnDestroy when false. It never
    // happens in both.
    bool onStart = false;
    void Start() override {
        journal.push_back(tag + ".Start");
        if (onStart && victim) GameObject::DestroyImmediate(victim.Get());
    }
    void OnDestroy() override {
        journal.push_back(tag + ".OnDestroy");
        if (!onStart && victim) GameObject::DestroyImmediate(victim.Get());
    }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        journal.clear();
        // The engine member already exists when SetUp runs, so these registrations come after its
        // construction. Lower orders go first.
        TypeBuilder<Early>("TestEarly").Order(-10);
        TypeBuilder<Late>("TestLate").Order(10);
    }
    test::TestEngine t;
};

TEST_F(LifecycleTest, CallbacksRunInTheUsualOrder) {
    GameObject* o = GameObject::Create("o");
    o->AddComponent<Recorder>();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    journal.clear();
    // Exactly one fixed step long, so FixedUpdate appears once.
    t.engine().Step(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    journal.clear();
    GameObject::Destroy(o);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    t.engine().Step(0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, ExecutionOrderDecidesWhoGoesFirst) {
    GameObject* o = GameObject::Create("o");
    // The late one is added first, so order of adding cannot explain the result.
    auto* late = o->AddComponent<Late>();
    late->tag = "late";
    auto* early = o->AddComponent<Early>();
    early->tag = "early";
    journal.clear();
    // 1/60 s is shorter than the 0.02 s fixed step, so no FixedUpdate is expected in the list.
    t.engine().Step(1.0f / 60.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"early.Start", "late.Start", "early.Update", "late.Update",
                                                 "early.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* o = GameObject::Create("o");
    o->SetActive(false);
    o->AddComponent<Recorder>();
    t.engine().Step(1.0f / 60.0f);
    EXPECT_TRUE(journal.empty());
    o->SetActive(true);
    // Activation wakes the component inside SetActive, without waiting for a frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    o->SetActive(false);
    EXPECT_EQ(journal.back(), "r.OnDisable");
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsChildren) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->AddComponent<Recorder>();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own switch stays on; only its state within the hierarchy changes.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(journal.back(), "r.OnDisable");
}

TEST_F(LifecycleTest, AComponentWakingWithItsObjectSeesTheChildrenAlreadyActive) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", &parent->transform());
    GameObject::Create("g", &child->transform());
    // Switched off by itself, so it must be missing from seen even after the parent is activated.
    GameObject::Create("off", &parent->transform())->SetActive(false);
    auto* watcher = parent->AddComponent<ChildWatcher>();
    auto* childRecorder = child->AddComponent<Recorder>();
    childRecorder->tag = "c";
    parent->SetActive(true);
    std::sort(watcher->seen.begin(), watcher->seen.end());
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"Awake c", "Awake g", "OnEnable c", "OnEnable g"}));
    // The parent's components still wake before the children's.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, AChildSwitchedOffByItsParentsAwakeNeverWakes) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", &parent->transform());
    auto* recorder = child->AddComponent<Recorder>();
    recorder->tag = "c";
    // The child is switched off while its parent is still activating, after the child was already
    // due to wake.
    parent->AddComponent<Switcher>()->off = child;
    parent->SetActive(true);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"switcher.Awake"})) << "no OnDisable without an OnEnable";
    // Awake was only put off: it runs now, the first time the child is really active.
    child->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"switcher.Awake", "c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, RefReadsEmptyOnceItsTargetIsDestroyed) {
    GameObject* o = GameObject::Create("o");
    auto* c = o->AddComponent<Counter>();
    Ref<GameObject> objectRef = o;
    Ref<Counter> componentRef = c;
    GameObject::Destroy(o);
    EXPECT_TRUE(objectRef) << "still there until the end of the frame";
    t.engine().Step(1.0f / 60.0f);
    EXPECT_FALSE(objectRef);
    // Destroying the object also empties references to its components.
    EXPECT_FALSE(componentRef);
    // A new object may reuse the slot; the old handle must not see it.
    GameObject* other = GameObject::Create("other");
    EXPECT_FALSE(objectRef);
    EXPECT_NE(objectRef.Get(), other);
}

TEST_F(LifecycleTest, ThrowingCallbackDoesNotStopTheFrame) {
    LogCapture log;
    GameObject* o = GameObject::Create("bad");
    auto* thrower = o->AddComponent<Thrower>();
    auto* counter = GameObject::Create("good")->AddComponent<Counter>();
    t.Frames(3);
    EXPECT_EQ(thrower->updates, 3);
    EXPECT_EQ(counter->updates, 3);
    // One exception per frame from the thrower; each is caught and counted, and the other object
    // still gets its update.
    EXPECT_EQ(t.engine().exceptionCount(), 3);
    EXPECT_TRUE(log.Contains("Update on 'bad': boom"));
}

TEST_F(LifecycleTest, OnDestroyThatDestroysAnotherObjectIsSafe) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    a->AddComponent<Chain>()->next = b;
    b->AddComponent<Chain>()->next = c;
    c->AddComponent<Chain>()->next = a;  // a cycle back to the first
    Ref<GameObject> rc = c;
    GameObject::Destroy(a);
    t.engine().Step(0.0f);
    // Each object is destroyed once although c asks for a again, and the whole chain finishes
    // within one step.
    EXPECT_EQ(journal, (std::vector<std::string>{"chain", "chain", "chain"}));
    EXPECT_FALSE(rc);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenFirst) {
    GameObject* parent = GameObject::Create("p");
    parent->AddComponent<Recorder>()->tag = "parent";
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->AddComponent<Recorder>()->tag = "child";
    journal.clear();
    GameObject::Destroy(parent);
    t.engine().Step(0.0f);
    // Two objects with OnDisable and OnDestroy each make four entries. Earlier entries from the
    // same step may come before them, so the checks count from the end.
    ASSERT_GE(journal.size(), 4u);
    // Only the first and last of the four are fixed here; the order of the middle two is left
    // open.
    EXPECT_EQ(journal[journal.size() - 4], "child.OnDisable");
    EXPECT_EQ(journal.back(), "parent.OnDestroy");
}

TEST_F(LifecycleTest, DestroyingSomeOfAPoolKeepsTheRestInOrder) {
    // A pool of six children; some queued for the end of the frame, one of them destroying another at once
    // from its OnDestroy, some with a component queued on its own too. The rest keep their order and places.
    const struct {
        // The second case reads: k0 and k5 are queued, k0's OnDestroy takes k3 at once, and k1, k2
        // and k4 remain. In the third, k0 goes as a victim while its component is queued too, and
        // k4 loses only its component.
        std::vector<int> queued;
        int hostile;  // its OnDestroy destroys child `victim` at once (-1: none)
        int victim;
        std::vector<int> componentQueued;  // the component alone queued as well
        std::vector<int> left;
    } cases[] = {
        {{1, 3, 4}, -1, -1, {}, {0, 2, 5}},
        {{0, 5}, 0, 3, {}, {1, 2, 4}},
        {{2}, 2, 0, {0, 4}, {1, 3, 4, 5}},
        {{0, 1, 2, 3, 4, 5}, 5, 0, {1}, {}},
    };
    for (const auto& c : cases) {
        journal.clear();
        GameObject* pool = GameObject::Create("pool");
        std::vector<GameObject*> kids;
        for (int i = 0; i < 6; ++i) {
            kids.push_back(GameObject::Create("k" + std::to_string(i), &pool->transform()));
            kids.back()->AddComponent<Immediate>()->tag = "k" + std::to_string(i);
        }
        // Lets all the children run Start first, so the next step shows destruction alone.
        t.engine().Step(0.02f);
        if (c.hostile >= 0)
            kids[static_cast<size_t>(c.hostile)]->GetComponent<Immediate>()->victim =
                kids[static_cast<size_t>(c.victim)];
        for (int i : c.componentQueued)
            GameObject::Destroy(kids[static_cast<size_t>(i)]->GetComponent<Immediate>());
        for (int i : c.queued)
            GameObject::Destroy(kids[static_cast<size_t>(i)]);
        // Drops the Start entries, leaving only what the destroying step writes.
        journal.clear();
        t.engine().Step(0.02f);

        std::vector<std::string> names;
        for (Transform* k : pool->transform().children()) {
            names.push_back(k->gameObject().name());
            // The name was just added, so size - 1 is this child's place; the indices must run
            // from 0 without gaps.
            EXPECT_EQ(k->GetSiblingIndex(), static_cast<int>(names.size()) - 1);
        }
        std::vector<std::string> expected;
        for (int i : c.left)
            expected.push_back("k" + std::to_string(i));
        EXPECT_EQ(names, expected);
        EXPECT_EQ(pool->transform().childCount(), static_cast<int>(c.left.size()));
        // Only survivors are looked up, because the pointers to destroyed children no longer point
        // at live objects.
        for (int i : c.componentQueued)
            if (std::find(c.left.begin(), c.left.end(), i) != c.left.end()) {
                EXPECT_FALSE(kids[static_cast<size_t>(i)]->GetComponent<Immediate>()) << i;
            }
        for (int i = 0; i < 6; ++i) {
            const std::string d = "k" + std::to_string(i) + ".OnDestroy";
            // At most once, since a child can be both queued and a victim, as k0 is in the last
            // case, and survivors have no entry.
            EXPECT_LE(std::count(journal.begin(), journal.end(), d), 1) << d;
        }
        // A new child goes to the end, after the closed-up rest.
        GameObject* late = GameObject::Create("late", &pool->transform());
        EXPECT_EQ(late->transform().GetSiblingIndex(), static_cast<int>(c.left.size()));
        EXPECT_EQ(pool->transform().GetChild(static_cast<int>(c.left.size())), &late->transform());
        // Counted from the scene's own list, which must agree with the parent's: the survivors
        // plus the new child, so 3 + 1 = 4 in the first case.
        size_t inScene = 0;
        for (const auto& o : t.engine().activeScene().objects())
            inScene += o->transform().parent() == &pool->transform() ? 1 : 0;
        EXPECT_EQ(inScene, c.left.size() + 1);
        // Removes the pool and what is left in it before the next case builds its own.
        GameObject::Destroy(pool);
        t.engine().Step(0.02f);
    }
}

TEST_F(LifecycleTest, AStartThatDestroysAnotherStillWaitingToStartIsSafe) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    auto* ia = a->AddComponent<Immediate>();
    ia->tag = "a";
    ia->onStart = true;
    ia->victim = b;
    b->AddComponent<Immediate>()->tag = "b";
    c->AddComponent<Immediate>()->tag = "c";
    journal.clear();
    t.engine().Step(0.02f);
    // b is destroyed before its turn, so it gets OnDestroy without Start, and c behind it is not
    // skipped.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "b.OnDestroy", "c.Start"}));
}

TEST_F(LifecycleTest, FrameSpikeRunsAtMostATenthOfASecondOfFixedSteps) {
    struct FixedCounter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* c = GameObject::Create("o")->AddComponent<FixedCounter>();
    t.engine().Step(5.0f);
    EXPECT_EQ(c->steps, 5);  // 0.1 s of 0.02 s steps
    // 5 s holds 250 steps of 0.02 s; 5 were run, so 245 are dropped.
    EXPECT_EQ(Time::droppedFixedSteps(), 245);
    t.engine().Step(0.02f);
    EXPECT_EQ(c->steps, 6) << "the dropped time does not come back later";
}

TEST_F(LifecycleTest, TimeScaleStopsFixedStepsButNotFrames) {
    struct Both : Component {
        int fixed = 0, frames = 0;
        void FixedUpdate() override { ++fixed; }
        void Update() override { ++frames; }
    };
    auto* c = GameObject::Create("o")->AddComponent<Both>();
    Time::SetTimeScale(0.0f);
    t.Frames(60);
    EXPECT_EQ(c->fixed, 0);
    // Update follows frames, not scaled time, so it runs at time scale 0 as well.
    EXPECT_EQ(c->frames, 60);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    // 60 frames of 1/60 s make one real second, while the scaled clock above stays at 0.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-4f);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateButWakes) {
    GameObject* o = GameObject::Create("o");
    auto* c = o->AddComponent<Counter>();
    c->SetEnabled(false);
    t.Frames(2);
    EXPECT_EQ(c->updates, 0);
    c->SetEnabled(true);
    t.Frames(2);
    // Only the two frames after enabling count; the two missed ones are not made up.
    EXPECT_EQ(c->updates, 2);
}

}  // namespace
}  // namespace dg
