/*
 * Checks that the current Process's registry makes a new object on each call for a registered name
 * and runs its init, gives null for unknown names and for a failing init, and starts empty in each
 * new Process. Counted counts its init calls; Refusing's init always fails.
 */
#include "platform/Foundation/NSClassRegistry.h"
#include "platform/process/Process.h"

#include <gtest/gtest.h>

namespace {

struct Counted final : NSObject {
    int initCalls = 0;
    bool init() override
    {
        ++initCalls;
        return true;
    }
};

struct Refusing final : NSObject {
    bool init() override { return false; }
};

TEST(ClassRegistry, MakesRegisteredClassesByNameAndRunsTheirInit)
{
    Process process;
    NSClassRegistry& registry = NSClassRegistry::current();
    registry.registerClass<Counted>("Counted");
    registry.registerClass<Refusing>("Refusing");

    auto made = std::dynamic_pointer_cast<Counted>(registry.makeInstance("Counted"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->initCalls, 1);
    EXPECT_NE(registry.makeInstance("Counted"), made) << "a new object on every call";

    struct Case {
        char const* name;
    } const absent[] = { { "Refusing" }, { "Unknown" }, { "counted" }, { "" } };
    // Refusing is registered but fails init; "Unknown", the lowercase "counted" and the empty
    // string are not registered, so lookup is by exact name.
    for (Case const& c : absent) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(registry.makeInstance(c.name), nullptr);
    }
}

TEST(ClassRegistry, IsPerProcess)
{
    {
        Process process;
        NSClassRegistry::current().registerClass<Counted>("Counted");
        EXPECT_TRUE(NSClassRegistry::current().hasClass("Counted"));
    }
    Process fresh;
    EXPECT_FALSE(NSClassRegistry::current().hasClass("Counted"));
}

TEST(ClassRegistry, AllocInitGivesNoneWhenInitFails)
{
    Process process;
    EXPECT_TRUE(alloc_init<Counted>());
    EXPECT_EQ(alloc_init<Refusing>(), nullptr);
}

} // namespace
