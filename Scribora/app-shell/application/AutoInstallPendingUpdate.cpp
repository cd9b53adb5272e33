#include "Scribora/app-shell/application/AutoInstallPendingUpdate.hpp"

#include "Scribora/installation/UpdateController.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/runtime/Executor.hpp"

namespace Scribora {

namespace runtime = platform::runtime;
using namespace std::chrono_literals;

namespace {
constexpr const char* kFunction = "autoInstallPendingUpdate()";
}  // namespace

void autoInstallPendingUpdate(const platform::foundation::Logger& log) {
    autoInstallPendingUpdate(log, UpdateController::shared());
}

void autoInstallPendingUpdate(const platform::foundation::Logger& log, UpdateController& updates) {
    const auto now = runtime::wallNow();
    const auto last = SettingsStore::shared().lastCheckedForAutoUpdateInstall();
    if (last && now - *last < 24h) {
        log.info("💾 %s > Last auto update check is less than 24 hours ago > do nothing", kFunction);
        return;
    }
    (void)runtime::spawn(runtime::Executor::main(), [log, now, &updates]() -> runtime::Task<void> {
        auto check = updates.checkForUpdatesAndInstallImmediately();
        if (co_await check) {
            SettingsStore::shared().setDate(SettingsKey::lastCheckedForAutoUpdateInstall, now);
            co_return;
        }
        log.info("💾 %s > update check failed > checking for installable update", kFunction);
        updates.checkIfReadyToInstallAndRestart();
    });
}

}  // namespace Scribora
