// The settings window with each tab selected, as the desktop draws it.

#include "Scribora/account/AccountController.hpp"
#include "Scribora/settings-store/AppLists.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/ui-components/PreviewMachine.hpp"
#include "Scribora/settings-window/EnableAppsList.hpp"
#include "Scribora/settings-window/LanguagesSettingsView.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Image.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/desktop/WindowPicture.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/Preview.hpp"

#include <algorithm>
#include <chrono>

namespace Scribora {
namespace {

namespace ui = platform::ui;
namespace runtime = platform::runtime;

// The previews change settings: they do so on a home of their own, never
// the user's.
void useSettingsPreviewHome() { usePreviewHome(); }

// Mail, Pages and Word installed, with their pictures as icons.
void installSettingsPreviewApps() {
    installPreviewApplications({{"com.apple.mail", platform::appkit::Image::named("Messages")},
                                {"com.apple.iWork.Pages", platform::appkit::Image::named("Pages")},
                                {"com.microsoft.Word", platform::appkit::Image::named("Word")}});
}

void settingsPreviewAccount(bool signedIn, bool premium) {
    auto& account = AccountController::shared();
    account.isLoggedIn = signedIn;
    account.isPremium = premium;
    account.username = signedIn ? std::optional<std::string>("Anna Berger") : std::nullopt;
}

// `act` does what the user does in the shown window; the picture is drawn
// later, from the window as it is then, and work that waits on this loop
// never runs.
ui::View settingsWindowPicture(SettingsTab tab, const std::function<void(ui::ViewHost&)>& act = {}) {
    // The window comes up as it does for a user, on a clock of its own.
    runtime::TestLoop loop;
    (void)runtime::spawn(runtime::Executor::main(), [tab]() -> runtime::Task<void> {
        auto showing = SettingsController::shared().showSettings(tab);
        co_await showing;
    });
    loop.advance(std::chrono::milliseconds(100));
    loop.runUntilIdle();
    auto& window = SettingsController::shared().settingsWindow();
    if (act) {
        auto& host = window.contentViewController()->hostingView().host();
        host.update();
        act(host);
        host.update();
        // The window refits to its changed content on a later pass, which this picture does not run.
        window.setContentSize(window.contentViewController()->hostingView().fittingSize());
    }
    return ui::Image(platform::desktop::windowPicture(window));
}

// A tab in the window after `prepare` set up the store and the account.
ui::Preview settingsStatePreview(std::string name, SettingsTab tab, std::function<void(SettingsStore&)> prepare) {
    return {"settings." + name, [tab, prepare] {
                useSettingsPreviewHome();
                settingsPreviewAccount(false, false);
                prepare(SettingsStore::shared());
                return settingsWindowPicture(tab);
            }};
}

ui::Preview settingsPreview(SettingsTab tab) {
    return {"settings.window." + rawValue(tab), [tab] { return settingsWindowPicture(tab); }};
}

const ui::PreviewRegistration kSettingsGeneral{settingsPreview(SettingsTab::general)};
const ui::PreviewRegistration kSettingsLanguages{settingsPreview(SettingsTab::languages)};
const ui::PreviewRegistration kSettingsShortcuts{settingsPreview(SettingsTab::shortcuts)};
const ui::PreviewRegistration kSettingsApps{settingsPreview(SettingsTab::apps)};
const ui::PreviewRegistration kSettingsAdvanced{settingsPreview(SettingsTab::advanced)};

const ui::PreviewRegistration kSettingsGeneralSignedOut{
    settingsStatePreview("general.signed-out", SettingsTab::general, [](SettingsStore&) {})};
const ui::PreviewRegistration kSettingsGeneralBasic{settingsStatePreview(
    "general.basic", SettingsTab::general, [](SettingsStore&) { settingsPreviewAccount(true, false); })};
const ui::PreviewRegistration kSettingsGeneralPremium{settingsStatePreview(
    "general.premium", SettingsTab::general, [](SettingsStore&) { settingsPreviewAccount(true, true); })};
const ui::PreviewRegistration kSettingsGeneralCustomServer{
    settingsStatePreview("general.custom-server", SettingsTab::general, [](SettingsStore& store) {
        settingsPreviewAccount(true, false);
        store.setServerType("other");
        store.setShowMenuBarExtrasIcon(false);
    })};
const ui::PreviewRegistration kSettingsLanguagesChosen{
    settingsStatePreview("languages.chosen", SettingsTab::languages, [](SettingsStore& store) {
        store.setPreferredLanguages({PreferredUserLanguage::de, PreferredUserLanguage::en});
        store.setForcePreferredLanguages(true);
    })};
const ui::PreviewRegistration kSettingsAppsEmpty{
    settingsStatePreview("apps.empty", SettingsTab::apps, [](SettingsStore& store) { store.setBlockedApps(std::vector<std::string>{}); })};
const ui::PreviewRegistration kSettingsAppsBlocked{
    settingsStatePreview("apps.three-blocked", SettingsTab::apps, [](SettingsStore& store) {
        installSettingsPreviewApps();
        store.setBlockedApps(std::vector<std::string>{"com.apple.mail", "com.apple.iWork.Pages", "org.example.Unknown"});
    })};

// The Advanced tab with the beta switch of debug mode, and while an export
// collects the log.
const ui::PreviewRegistration kSettingsAdvancedDebug{
    settingsStatePreview("advanced.debug", SettingsTab::advanced, [](SettingsStore& store) {
        store.defaults().set(SettingsKey::debugMode, platform::foundation::PropertyValue(true));
    })};
const ui::PreviewRegistration kSettingsAdvancedPlain{
    settingsStatePreview("advanced.plain", SettingsTab::advanced, [](SettingsStore& store) {
        store.defaults().set(SettingsKey::debugMode, platform::foundation::PropertyValue(false));
    })};
const ui::PreviewRegistration kSettingsAdvancedExporting{{"settings.advanced.exporting", [] {
    useSettingsPreviewHome();
    SettingsStore::shared().defaults().set(SettingsKey::debugMode, platform::foundation::PropertyValue(false));
    return settingsWindowPicture(SettingsTab::advanced, [](ui::ViewHost& host) {
        if (auto button = host.find("AdvancedSettingsExportLogsButton")) button->tap();
    });
}}};

// The open preferred-languages menu: its headers and entries, the chosen ones checked.
const ui::PreviewRegistration kSettingsLanguagesMenu{{"settings.languages.menu", [] {
    ui::ViewList entries;
    const std::vector<PreferredUserLanguage> chosen = {PreferredUserLanguage::de, PreferredUserLanguage::en};
    const auto entry = [&](PreferredUserLanguage language) {
        const bool on = std::find(chosen.begin(), chosen.end(), language) != chosen.end();
        return ui::HStack(ui::VerticalAlignment::center, 6,
                          {ui::SystemImage("checkmark").opacity(on ? 1 : 0).frame(12, 12),
                           ui::Text(std::string(language.name()))});
    };
    entries.push_back(ui::Text("Popular languages").bold());
    for (const auto language : popularPreferredLanguages()) entries.push_back(entry(language));
    entries.push_back(ui::Divider());
    entries.push_back(ui::Text("All languages").bold());
    for (std::size_t i = 0; i < 8; ++i) entries.push_back(entry(PreferredUserLanguage::allCases()[i]));
    return ui::VStack(ui::HorizontalAlignment::leading, 4, std::move(entries))
        .padding(10)
        .frame(220, std::nullopt, ui::Alignment::leading())
        .background(ui::ShapeStyle(ui::Color::asset("color-bgnd-default")), ui::Shape::roundedRectangle(6))
        .padding(12);
}}};

// The enable list as the onboarding's app selection shows it.
const ui::PreviewRegistration kSettingsEnableList{{"settings.enable-list", [] {
    useSettingsPreviewHome();
    installSettingsPreviewApps();
    SettingsStore::shared().setEnabledApps(std::vector<std::string>{"com.apple.mail", "com.microsoft.Word"});
    static EnabledApps enabledApps;
    return ui::View(EnableAppsList{enabledApps, true})
        .frame(ui::FrameOptions{.width = 560, .minHeight = 400})
        .padding(12)
        .background(ui::Color::asset("color-bgnd-default"));
}}};

}  // namespace
}  // namespace Scribora
