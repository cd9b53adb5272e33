/*
 * Checks that an override swaps chosen facts of the shared process environment and gives them back
 * when it goes out of scope. Overrides stack: a fact the inner one leaves unset is taken from the
 * one around it. As they all act on one shared object, an inner override has to end before the
 * outer one, which block scope ensures here.
 */
#include "platform/foundation/ProcessEnvironment.hpp"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace {

using namespace platform::foundation;
using Facts = ProcessEnvironment::Facts;

TEST(ProcessEnvironmentTest, IsTestingOnlyForTheExactValueTrue) {
    struct Case {
        std::optional<std::string> value;
        bool testing;
    };
    for (const auto& c : {Case{"true", true}, Case{"TRUE", false}, Case{"1", false}, Case{"", false},
                          Case{std::nullopt, false}}) {
        ProcessEnvironment::Variables variables{{"PATH", "/usr/bin"}};
        // An absent variable is left out of the map, which keeps it apart from the case with an
        // empty value.
        if (c.value) variables["isTesting"] = *c.value;
        ProcessEnvironment::Override replaced(Facts{.environment = variables});
        EXPECT_EQ(ProcessEnvironment::shared().isTesting(), c.testing) << c.value.value_or("<absent>");
        EXPECT_EQ(ProcessEnvironment::shared().variable("PATH"), "/usr/bin");
    }
}

TEST(ProcessEnvironmentTest, OverridesNestAndPutTheRealFactsBack) {
    auto& environment = ProcessEnvironment::shared();
    const std::string realUser = environment.userName();
    // getpwuid returns null when the user has no entry in the account database; the name is then
    // not compared.
    if (const passwd* entry = ::getpwuid(::geteuid())) {
        EXPECT_EQ(realUser, entry->pw_name);
    }
    const auto realVersion = environment.operatingSystemVersion();
    const auto realPath = environment.variable("PATH");
    {
        ProcessEnvironment::Override outer(Facts{.userName = "ada", .fullUserName = "Ada Lovelace"});
        {
            ProcessEnvironment::Override inner(
                Facts{.operatingSystemVersion = OperatingSystemVersion{12, 6, 1},
                      .operatingSystemVersionString = "Version 12.6.1 (Build 21G217)"});
            EXPECT_EQ(environment.userName(), "ada");
            EXPECT_EQ(environment.fullUserName(), "Ada Lovelace");
            EXPECT_EQ(environment.operatingSystemVersion(), (OperatingSystemVersion{12, 6, 1}));
            EXPECT_EQ(environment.operatingSystemVersionString(), "Version 12.6.1 (Build 21G217)");
            // Versions compare number by number from the left: 12.6.1 falls short of 13.0.0 on the
            // first and passes 12.6.0 on the last.
            EXPECT_FALSE(environment.isOperatingSystemAtLeast({13, 0, 0}));
            EXPECT_TRUE(environment.isOperatingSystemAtLeast({12, 6, 0}));
        }
        EXPECT_EQ(environment.operatingSystemVersion(), realVersion);
        EXPECT_EQ(environment.fullUserName(), "Ada Lovelace");
    }
    EXPECT_EQ(environment.userName(), realUser);
    EXPECT_EQ(environment.variable("PATH"), realPath);
}

}  // namespace
