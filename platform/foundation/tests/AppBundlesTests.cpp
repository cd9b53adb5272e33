/*
 * Checks the application bundles as the build laid them out on disk, so they must be built before
 * these tests run. One test walks the three top-level bundles and compares names, identifiers,
 * version texts and paths; the other opens the two helpers nested inside the main bundle.
 */
#include "platform/foundation/Bundle.hpp"

#include <gtest/gtest.h>

namespace {

using namespace platform::foundation;

// The directory comes from a macro that has to be defined when this file is compiled.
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
        // Names the application in each failure message, as all three pass through the same
        // checks.
        SCOPED_TRACE(expected.name);
        const auto bundle = Bundle::open(kApps / (expected.name + ".app"));
        ASSERT_TRUE(bundle);
        EXPECT_EQ(bundle->bundleIdentifier(), expected.identifier);
        EXPECT_EQ(bundle->objectForInfoDictionaryKey("CFBundleName"), PropertyValue(expected.name));
        const auto version = bundle->objectForInfoDictionaryKey("CFBundleShortVersionString");
        // The key must exist and hold a string before the next check dereferences it.
        ASSERT_TRUE(version && version->string());
        EXPECT_FALSE(version->string()->empty());
        // The build number reads as a whole decimal integer.
        const auto build = bundle->objectForInfoDictionaryKey("CFBundleVersion");
        ASSERT_TRUE(build && build->string());
        EXPECT_EQ(build->string()->find_first_not_of("0123456789"), std::string::npos) << *build->string();
        EXPECT_TRUE(std::filesystem::is_directory(bundle->resourcePath()));

        // Each application's own tests start it.
        const auto executable = bundle->executablePath();
        // An assertion and not an expectation, because the path is dereferenced next. It also ties
        // the name of the program file to the name of the bundle.
        ASSERT_EQ(executable, bundle->bundlePath() / "Contents/MacOS" / expected.name);
        EXPECT_TRUE(std::filesystem::exists(*executable));
    }
}

TEST(AppBundlesTest, TheMainApplicationCarriesTheUninstallHelper) {
    const auto main = Bundle::open(kApps / "Scribora.app");
    ASSERT_TRUE(main);
    // The nested copy is opened as a bundle of its own, at a path below the main one.
    const auto helper =
        Bundle::open(main->bundlePath() / "Contents/Library/LaunchAgents/Scribora Uninstall Helper.app");
    ASSERT_TRUE(helper);
    EXPECT_EQ(helper->bundleIdentifier(), "com.scribora.desktop.UninstallHelper");
    EXPECT_TRUE(std::filesystem::exists(*helper->executablePath()));
    EXPECT_EQ(helper->objectForInfoDictionaryKey("UninstallFeedbackURL").has_value(), true);
    const auto launcher = Bundle::open(main->bundlePath() / "Contents/Library/LoginItems/Scribora Launcher.app");
    ASSERT_TRUE(launcher);
    EXPECT_EQ(launcher->bundleIdentifier(), "com.scribora.desktop.launcher");
}

}  // namespace
