/*
 * Checks looking up types and reading their members by name at run time. Each sample class lists
 * its members in a table, the fixture registers the classes, and Utils then finds a type by its
 * registered name and a value through that table. Properties are tried before fields, and a method
 * is called last, on the instance the type publishes as afInstance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/TypeOf.h"
#include "platform/engine/log/Log.h"
#include "sdk/Utils.h"

namespace sdk_test {

// A tracker in the maker's style: a static instance, static settings and a value on the instance.
class Tracker : public engine::Behaviour {
public:
    // Static, so it keeps its value from one test to the next unless it is reset.
    static inline engine::Ref<Tracker> s_afInstance;
    static inline int s_SendLimit = 40;
    static std::string Version() { return "6.2"; }

    int pending = 3;
    int PendingCount() const { return pending; }

    // Lookups use the names given here, not the C++ ones: s_SendLimit is found as "SendLimit". The
    // entry "afInstance" is the one GetFieldValue needs in order to call PendingCount.
    static void Members(engine::MemberTable& table) {
        table.AddStaticProperty("Version", &Tracker::Version);
        table.AddStaticField("SendLimit", &s_SendLimit);
        table.AddStaticField("afInstance", &s_afInstance);
        table.AddMethod("PendingCount", &Tracker::PendingCount);
    }
};

// A property and a field of one name: the property is read first.
class Shadowed : public engine::Behaviour {
public:
    static inline int s_Field = 1;
    static int Property() { return 2; }

    // The field is added first on purpose: reading "Value" must still give the property's 2 and
    // not the field's 1, so the order in the table does not decide.
    static void Members(engine::MemberTable& table) {
        table.AddStaticField("Value", &s_Field);
        table.AddStaticProperty("Value", &Shadowed::Property);
    }
};

}  // namespace sdk_test

namespace {

using BrimoSDKSlim::Utils;

class TypesByName : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterType<sdk_test::Tracker>();
        engine::RegisterType<sdk_test::Shadowed>();
    }
    engine::Engine engine;
};

TEST_F(TypesByName, GetTypeByStringTakesTheFirstNameTheRegistryKnows) {
    // "Nope" is passed over, and Shadowed wins over Tracker because it comes earlier in the list,
    // although both are registered.
    const std::vector<std::string> names = {"Nope", "sdk_test.Shadowed", "sdk_test.Tracker"};
    const engine::TypeInfo* found = Utils::GetTypeByString(names);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "sdk_test.Shadowed");
    EXPECT_TRUE(Utils::TypeExists(names));

    EXPECT_EQ(Utils::GetTypeByString({}), nullptr) << "no names";
    // An empty name is simply one more unknown name.
    const std::vector<std::string> unknown = {"Nope", ""};
    EXPECT_FALSE(Utils::TypeExists(unknown));
}

TEST_F(TypesByName, GetTypeByNameWritesTheSimpleNameToTheErrorLog) {
    engine::LogCapture log;
    const engine::TypeInfo* found = Utils::GetTypeByName("sdk_test.Tracker");
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(log.Lines().size(), 1U);
    // A successful lookup writes one line at error level, with the namespace cut off; a failed one
    // writes nothing.
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "Tracker");

    log.Clear();
    EXPECT_EQ(Utils::GetTypeByName("sdk_test.Missing"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TypesByName, GetFieldValueReadsPropertiesThenFieldsThenCallsOnTheInstance) {
    EXPECT_EQ(Utils::GetFieldValue("sdk_test.Tracker", "Version"),
              engine::MemberValue(std::string("6.2")));
    EXPECT_EQ(Utils::GetFieldValue("sdk_test.Tracker", "SendLimit"), engine::MemberValue(40));
    // Changed after registration: the table holds the variable's address, so the new value is seen
    // at once.
    sdk_test::Tracker::s_SendLimit = 50;
    EXPECT_EQ(Utils::GetFieldValue("sdk_test.Tracker", "SendLimit"), engine::MemberValue(50))
        << "a field is read where it lives";
    EXPECT_EQ(Utils::GetFieldValue("sdk_test.Shadowed", "Value"), engine::MemberValue(2));

    auto& tracker = engine.CreateGameObject("Tracker").AddComponent<sdk_test::Tracker>();
    sdk_test::Tracker::s_afInstance = tracker;
    // Differs from the default of 3, so a result of 7 proves the method ran on this very object.
    tracker.pending = 7;
    EXPECT_EQ(Utils::GetFieldValue("sdk_test.Tracker", "PendingCount"), engine::MemberValue(7));
    // The reference is static, and the next test relies on there being no instance.
    sdk_test::Tracker::s_afInstance.Reset();
}

TEST_F(TypesByName, GetFieldValueSaysWhatItCannotFind) {
    engine::LogCapture log;
    // Type found but member unknown is silent, whereas an unknown type or a missing instance is
    // logged.
    EXPECT_EQ(Utils::GetFieldValue("sdk_test.Tracker", "Nothing"), std::nullopt);
    EXPECT_TRUE(log.Lines().empty()) << "a member the type lacks gives none, without a message";

    EXPECT_EQ(Utils::GetFieldValue("sdk_test.Ghost", "Version"), std::nullopt);
    EXPECT_TRUE(log.Contains("GetFieldValue(): can't find type: sdk_test.Ghost field: Version"));

    log.Clear();
    // PendingCount is in the table, but with afInstance unset there is no object to call it on.
    EXPECT_EQ(Utils::GetFieldValue("sdk_test.Tracker", "PendingCount"), std::nullopt);
    EXPECT_TRUE(log.Contains(
        "GetFieldValue(): sdk_test.Tracker has no afInstance to call PendingCount on"));
}

}  // namespace
