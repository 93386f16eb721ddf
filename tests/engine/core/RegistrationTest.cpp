/*
 * Registers two component types by name and checks the rules that guard those names. Repeating a
 * registration must leave the type as it was, while giving a known name another member must throw
 * and add nothing. The last test goes on from there to OperationBinding, which looks a type and an
 * operation up by their registered names, checks target and arguments in Make, and calls the
 * method in Invoke.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationBinding.h"
#include "engine/core/TypeBuilder.h"
#include "support/TestEngine.h"

namespace dg {
namespace {

struct Lamp : Component {
    float brightness = 1.0f;
    float warmth = 0.5f;
    int switched = 0;
    std::string lastColour;
    // On and Off have the same signature, so registering "On" with &Lamp::Off can be refused only
    // by comparing the member itself.
    void On() { ++switched; }
    void Off() { --switched; }
    void Dim(float to) { brightness = to; }
    void Paint(std::string colour) { lastColour = std::move(colour); }
};

struct Shade : Component {};

void RegisterLamp() {
    TypeBuilder<Lamp>("RegistrationTestLamp")
        .Field("brightness", &Lamp::brightness)
        .Field("warmth", &Lamp::warmth)
        .Operation("On", &Lamp::On)
        .Operation("Off", &Lamp::Off)
        .Operation("Dim", &Lamp::Dim)
        .Operation("Paint", &Lamp::Paint);
}

class RegistrationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterLamp();
        TypeBuilder<Shade>("RegistrationTestShade");
    }
    test::TestEngine t;
};

TEST_F(RegistrationTest, RunningTheSameRegistrationAgainChangesNothing) {
    // SetUp has already registered Lamp, so this call is the repeat; counts of 4 fields or 8
    // operations would mean duplicates.
    RegisterLamp();
    const TypeInfo* lamp = TypeRegistry::Find("RegistrationTestLamp");
    // The lines below dereference the pointer, so the test has to stop here if the name is not
    // found.
    ASSERT_TRUE(lamp);
    EXPECT_EQ(lamp->fields.size(), 2u);
    EXPECT_EQ(lamp->operations.size(), 4u);
}

TEST_F(RegistrationTest, ANameRegisteredAgainForSomethingElseIsAnError) {
    // Both members are floats, so the type alone cannot tell them apart: the clash is that
    // "brightness" now points at warmth.
    EXPECT_THROW(TypeBuilder<Lamp>("RegistrationTestLamp").Field("brightness", &Lamp::warmth),
                 std::logic_error);
    EXPECT_THROW(TypeBuilder<Lamp>("RegistrationTestLamp").Operation("On", &Lamp::Off), std::logic_error);
    // Nothing was added by the refused registrations.
    const TypeInfo* lamp = TypeRegistry::Find("RegistrationTestLamp");
    EXPECT_EQ(lamp->fields.size(), 2u);
    EXPECT_EQ(lamp->operations.size(), 4u);
    EXPECT_EQ(lamp->FindOperation("On")->params.size(), 0u);
}

TEST_F(RegistrationTest, ABindingMadeInCodeIsCheckedLikeOneInAFile) {
    GameObject* o = GameObject::Create("Lamp");
    auto* lamp = o->AddComponent<Lamp>();
    GameObject* bare = GameObject::Create("Bare");
    bare->AddComponent<Shade>();
    struct Case {
        const char* what;
        GameObject* target;
        const char* component;
        const char* operation;
        std::vector<Value> arguments;
    };
    // Each row is wrong in one respect and otherwise valid, so a row that does not throw names the
    // check that failed.
    const Case refused[] = {
        {"unknown type", o, "RegistrationTestLampp", "On", {}},
        {"unknown operation", o, "RegistrationTestLamp", "Of", {}},
        {"no target", nullptr, "RegistrationTestLamp", "On", {}},
        {"target without the component", bare, "RegistrationTestLamp", "On", {}},
        {"missing argument", o, "RegistrationTestLamp", "Dim", {}},
        {"argument too many", o, "RegistrationTestLamp", "On", {Value(1)}},
        {"argument of the wrong kind", o, "RegistrationTestLamp", "Paint", {Value(2.0f)}},
    };
    for (const Case& c : refused)
        EXPECT_THROW(OperationBinding::Make(c.target, c.component, c.operation, c.arguments), ContentError)
            << c.what;

    // The value is made from an int although Dim takes a float: 3 is converted and arrives as
    // 3.0f. The float given for Paint's string above is refused instead.
    OperationBinding dim = OperationBinding::Make(o, "RegistrationTestLamp", "Dim", {Value(3)});
    OperationBinding paint =
        OperationBinding::Make(o, "RegistrationTestLamp", "Paint", {Value(std::string("red"))});
    EXPECT_TRUE(dim.Invoke());
    EXPECT_TRUE(paint.Invoke());
    EXPECT_FLOAT_EQ(lamp->brightness, 3.0f);
    EXPECT_EQ(lamp->lastColour, "red");
}

}  // namespace
}  // namespace dg
