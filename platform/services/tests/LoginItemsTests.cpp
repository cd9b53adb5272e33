/*
 * Builds a main bundle with one helper inside it and checks which identifiers can be enabled as
 * login items and what a simulated login then starts. Starts go to a recording runner, so no
 * helper process runs. The main bundle is set for the whole process, so the fixture sets it and
 * clears it again around each test.
 */
#include "platform/services/LoginItems.hpp"

#include "platform/foundation/Bundle.hpp"
#include "testing/RecordingProcessRunner.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/TestBundle.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

namespace foundation = platform::foundation;
namespace fs = std::filesystem;
using platform::services::enabledLoginItems;
using platform::services::simulateLogIn;
using platform::services::SMLoginItemSetEnabled;
using testing::ElementsAre;

class LoginItemsTest : public testing::Test {
protected:
    // `runner` is declared before `scopedRunner`, so it exists when it is handed over and outlives
    // the scope that uses it.
    LoginItemsTest() : scopedRunner(runner) {
        test_support::makeBundle(mainBundle / "Contents", {{"CFBundleIdentifier", "com.example.main"}});
        test_support::makeBundle(item() / "Contents",
                                 {{"CFBundleIdentifier", "com.example.main.helper"}, {"CFBundleExecutable", "Helper"}});
        test_support::writeFile(item() / "Contents/MacOS/Helper", "");
        foundation::Bundle::setMain(foundation::Bundle::open(mainBundle));
    }
    // Without this, later tests in the process would find a main bundle whose folder has been
    // removed.
    ~LoginItemsTest() override { foundation::Bundle::setMain(std::nullopt); }

    fs::path item() const { return mainBundle / "Contents/Library/LoginItems/Helper.app"; }

    test_support::TemporaryHome home;
    fs::path mainBundle = home.root() / "system/Applications/Main.app";
    test_support::RecordingProcessRunner runner;
    test_support::ScopedProcessRunner scopedRunner;
};

TEST_F(LoginItemsTest, OnlyAnItemTheMainBundleCarriesIsEnabledAndStartsAtLogIn) {
    EXPECT_FALSE(SMLoginItemSetEnabled("com.example.other", true));
    // An identifier shaped like a path is refused too.
    EXPECT_FALSE(SMLoginItemSetEnabled("../escape", true));
    EXPECT_TRUE(enabledLoginItems().empty());

    EXPECT_TRUE(SMLoginItemSetEnabled("com.example.main.helper", true));
    // Enabling twice succeeds both times and still leaves one entry.
    EXPECT_TRUE(SMLoginItemSetEnabled("com.example.main.helper", true));
    EXPECT_THAT(enabledLoginItems(), ElementsAre("com.example.main.helper"));
    EXPECT_EQ(simulateLogIn().size(), 1u);
    ASSERT_EQ(runner.detachedStarts().size(), 1u);
    EXPECT_EQ(runner.detachedStarts()[0].executable, item() / "Contents/MacOS/Helper");

    // A bundle gone since: nothing starts.
    fs::remove_all(item());
    EXPECT_TRUE(simulateLogIn().empty());

    // Disabling works although the helper's bundle no longer exists, so a stale entry can be
    // cleared.
    EXPECT_TRUE(SMLoginItemSetEnabled("com.example.main.helper", false));
    EXPECT_TRUE(enabledLoginItems().empty());
}

}  // namespace
