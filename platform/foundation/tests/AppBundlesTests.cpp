#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/ProcessRunner.hpp"

#include <gtest/gtest.h>

namespace {

using namespace platform::foundation;

const std::filesystem::path kApps = SCRIBORA_APPS_DIRECTORY;

TEST(AppBundlesTest, TheBuildLaysOutTheThreeApplications) {
    struct Expected {
        std::string name;
        std::string identifier;
    };
    const Expected applications[] = {
        {"Scribora", "com.scribora.desktop"},
        {"Scribora Launcher", "com.scribora.desktop.launcher"},
        {"Scribora Uninstall Helper", "com.scribora.desktop.UninstallHelper"},
    };
    for (const auto& expected : applications) {
        SCOPED_TRACE(expected.name);
        const auto bundle = Bundle::open(kApps / (expected.name + ".app"));
        ASSERT_TRUE(bundle);
        EXPECT_EQ(bundle->bundleIdentifier(), expected.identifier);
        EXPECT_EQ(bundle->objectForInfoDictionaryKey("CFBundleName"), PropertyValue(expected.name));
        const auto version = bundle->objectForInfoDictionaryKey("CFBundleShortVersionString");
        ASSERT_TRUE(version && version->string());
        EXPECT_FALSE(version->string()->empty());
        // The build number reads as a whole decimal integer.
        const auto build = bundle->objectForInfoDictionaryKey("CFBundleVersion");
        ASSERT_TRUE(build && build->string());
        EXPECT_EQ(build->string()->find_first_not_of("0123456789"), std::string::npos) << *build->string();
        EXPECT_TRUE(std::filesystem::is_directory(bundle->resourcePath()));

        const auto executable = bundle->executablePath();
        ASSERT_EQ(executable, bundle->bundlePath() / "Contents/MacOS" / expected.name);
        // The helpers only say their name so far; the main application runs
        // until it is told to quit, and its own tests start it.
        if (expected.name == "Scribora") continue;
        const auto result = PosixProcessRunner().run({*executable, {}});
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.standardOutput, expected.name + "\n");
    }
}

TEST(AppBundlesTest, TheMainApplicationCarriesTheUninstallHelper) {
    const auto main = Bundle::open(kApps / "Scribora.app");
    ASSERT_TRUE(main);
    const auto helper =
        Bundle::open(main->bundlePath() / "Contents/Library/LaunchAgents/Scribora Uninstall Helper.app");
    ASSERT_TRUE(helper);
    EXPECT_EQ(helper->bundleIdentifier(), "com.scribora.desktop.UninstallHelper");
    EXPECT_TRUE(std::filesystem::exists(*helper->executablePath()));
}

}  // namespace
