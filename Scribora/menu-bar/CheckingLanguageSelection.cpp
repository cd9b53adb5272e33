#include "Scribora/menu-bar/CheckingLanguageSelection.hpp"

#include "Scribora/checking/Checker.hpp"
#include "Scribora/checking/CheckerTasks.hpp"
#include "Scribora/checking/MXCoreTextFields.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/TextFieldIdentity.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"

namespace Scribora {

namespace runtime = platform::runtime;

SupportedLanguageVariant selectedCheckingLanguage(const Checker& checker, const platform::foundation::Logger& log) {
    if (const auto& language = checker.language.get()) return *language;
    const auto motherTongue = SettingsStore::shared().motherTongue();
    const std::string code = motherTongue ? std::string(motherTongue->rawValue()) : std::string("none");
    const auto variants = SettingsStore::shared().languageVariants();
    if (const auto found = variants.find(code); found != variants.end()) return found->second;
    log.error("getSelectedLanguage > 🏁 > no language found > fallback to EN_US");
    return SupportedLanguageVariant::en_us;
}

void changeCheckingLanguage(SupportedLanguageVariant language, std::optional<std::string> textFieldInstanceID,
                            const AXMonitor& axMonitor, Checker& checker, CheckerTasks& checkerTasks,
                            const platform::foundation::Logger& log) {
    constexpr const char* method = "changeLanguage(to:textFieldInstanceID:)";
    const auto focus = axMonitor.focus.get();
    std::optional<std::string> instanceID = textFieldInstanceID;
    if (focus && !instanceID && focus->element) {
        instanceID = textFieldIdentifier(*focus->element, focus->app.appInfo.bundleID);
    }
    if (!focus || !instanceID) {
        log.error("🏁 %s > no instance ID found", method);
        return;
    }
    checker.language = language;
    Checker* checking = &checker;
    CheckerTasks* tasks = &checkerTasks;
    const std::string bundleID = focus->app.appInfo.bundleID;
    const std::string instance = *instanceID;
    (void)runtime::spawn(runtime::Executor::main(), [checking, tasks, language, instance, bundleID]() -> runtime::Task<void> {
        auto changing = MXCoreTextFields::shared().changeLanguage(language, instance);
        co_await changing;
        if (!checking->isCheckingEnabledForFocusedApp()) co_return;
        auto rechecking = tasks->checkText(bundleID, true);
        co_await rechecking;
    });
}

}  // namespace Scribora
