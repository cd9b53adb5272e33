#pragma once

// The engine as this build bundled it, loaded once per test process and
// shared by the tests' text-field holders; settings on a fresh root.

#include "MXCore/tests/EngineFixture.hpp"
#include "Scribora/account/CurrentIDToken.hpp"
#include "Scribora/account/UserProfile.hpp"
#include "Scribora/checking/MXCoreTextFields.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TaskResults.hpp"
#include "testing/TemporaryHome.hpp"

namespace Scribora::testing {

inline const std::shared_ptr<MXCore::MXCoreEnvironment>& builtEngine() {
    static const auto environment = MXCore::testing::makeEnvironment(MXCore::testing::builtEngineScripts(), true);
    return environment;
}

// A signed-out user with default settings.
class SettingsScope {
public:
    SettingsScope() {
        SettingsStore::setSharedDefaults(platform::foundation::UserDefaults(kAppGroupSuiteName));
        UserProfile::store(std::nullopt);
        setCurrentIDToken(std::nullopt);
    }
    ~SettingsScope() {
        UserProfile::store(std::nullopt);
        setCurrentIDToken(std::nullopt);
        SettingsStore::setSharedDefaults(std::nullopt);
    }

    static void signIn(std::string email, std::string token, bool premium = false) {
        UserProfile profile;
        profile.email = std::move(email);
        profile.isPremium = premium;
        UserProfile::store(profile);
        setCurrentIDToken(std::move(token));
    }
};

// Runs the task to its end on the test loop; the value, or the test fails.
template <class T>
T completed(platform::runtime::TestLoop& loop, const platform::runtime::Task<T>& task) {
    EXPECT_TRUE(test_support::runUntilCompleted(loop, task));
    return task.result();
}
inline void completed(platform::runtime::TestLoop& loop, const platform::runtime::Task<void>& task) {
    EXPECT_TRUE(test_support::runUntilCompleted(loop, task));
    task.result();
}

}  // namespace Scribora::testing
