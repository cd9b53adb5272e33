// The delegate's handling of what reaches the running application from
// outside: addresses, files, the Services request and Dock-icon clicks.

#include "Scribora/account/AccountController.hpp"
#include "Scribora/account/Alerts.hpp"
#include "Scribora/app-shell/application/AppDelegate.hpp"
#include "Scribora/app-shell/application/DeepLinkRoute.hpp"
#include "Scribora/app-shell/application/LoginLinkConsent.hpp"
#include "Scribora/app-shell/application/RunMainActorTask.hpp"
#include "Scribora/checking/MXCoreTextFields.hpp"
#include "Scribora/onboarding/LaunchWindowController.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-store/URLExtensions.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "Scribora/web-editor/EditorController.hpp"

#include <chrono>

namespace Scribora {

namespace runtime = platform::runtime;

namespace {

// How long a sign-in may have kept the editor from opening and still open it.
constexpr std::chrono::seconds kLoginPreventedOpenWindow{300};

void trackOpenedEditor(Tracker::EventContext context) {
    Tracker::shared().trackEvent(Tracker::Event::opened_editor, context, false, Tracker::EventType::user);
}

}  // namespace

void AppDelegate::applicationOpenURLs(Application&, const std::vector<URL>& urls) {
    if (urls.empty()) {
        log.error("❌ appOpenURL > no valid URL");
        return;
    }
    const auto& url = urls.front();
    if (url.scheme() == std::string(kDeepLinkScheme)) {
        log.info("appOpenURL > with deep link scheme");
        handleDeepLinkURL(url);
    } else if (url.isFileURL()) {
        log.info("appOpenURL > file: %s", url.absoluteString());
        EditorController::shared().handleOpenFileURL(url);
    } else {
        log.error("appOpenURL > scheme or file not supported: %{public}s", url.scheme().value_or(""));
    }
}

void AppDelegate::handleDeepLinkURL(const URL& url) {
    if (url.scheme() != std::string(kDeepLinkScheme)) {
        log.error("❌ handleDeepLinkURL > scheme not supported: %{public}s", url.scheme().value_or(""));
        return;
    }
    log.info("handleDeepLinkURL > host: %{public}spath: %{public}squery: %{sensitive,mask.hash}s",
             url.host().value_or(""), url.path(), queryTableDescription(queryParameters(url)));
    Application::shared().activate(true);

    const auto route = DeepLinkRoute::of(url);
    if (std::holds_alternative<DeepLinkRoute::Login>(route.action)) {
        runMainActorTask([this, url]() { return runLoginFlow(url); });
    } else if (const auto* settings = std::get_if<DeepLinkRoute::Settings>(&route.action)) {
        runMainActorTask([tab = settings->tab]() { return SettingsController::shared().showSettings(tab); });
    } else if (const auto* editor = std::get_if<DeepLinkRoute::Editor>(&route.action)) {
        trackOpenedEditor(Tracker::EventContext::share_extension);
        EditorController::shared().openEditor(editor->text);
    } else {
        log.info("handleDeepLinkURL > unspecific host name: %{public}s > opening app",
                 std::get<DeepLinkRoute::Unspecific>(route.action).host);
    }
}

runtime::Task<void> AppDelegate::runLoginFlow(URL url) {
    // Signing in with a link nobody asked for would let any page choose the
    // account the user works in.
    switch (consentToLoginLink()) {
    case LoginLinkConsent::expected:
    case LoginLinkConsent::confirmedByUser: break;
    case LoginLinkConsent::declinedByUser:
        log.info("handleDeepLinkURL > login link declined by the user");
        co_return;
    case LoginLinkConsent::refusedWhileAlertShows:
        log.info("handleDeepLinkURL > login link ignored while an alert shows");
        co_return;
    }

    auto reset = MXCoreTextFields::shared().resetTextFields();
    co_await reset;
    auto signingIn = AccountController::shared().handleLoginTokenDeepLink(url);
    const bool signedIn = co_await signingIn;
    if (!signedIn) {
        log.error("❌ handleDeepLinkURL > invalid login credentials");
        Alerts::showLoginError();
        co_return;
    }
    log.info("handleDeepLinkURL > login successful");
    auto& editor = EditorController::shared();
    if (editor.loginPreventedOpenAt && *editor.loginPreventedOpenAt - runtime::wallNow() > -kLoginPreventedOpenWindow) {
        editor.openEditor(editor.tempHTMLText);
        SettingsStore::shared().setOnboardingCompleted(true);
    } else {
        runMainActorTask([] { return SettingsController::shared().showSettings(SettingsTab::general); });
    }
}

void AppDelegate::handleOpenInEditorServiceRequest(const platform::appkit::Pasteboard& pasteboard,
                                                   const std::string&, std::string*) {
    std::vector<std::string> texts;
    for (const auto& item : pasteboard.items()) {
        if (auto text = item.string(platform::appkit::PasteboardType::string)) texts.push_back(std::move(*text));
    }
    if (texts.empty()) return;
    trackOpenedEditor(Tracker::EventContext::service);
    EditorController::shared().openEditor(texts.front());
}

platform::appkit::ServiceMethod AppDelegate::serviceMethod(const std::string& message) {
    if (message != "handleOpenInEditorServiceRequest") return nullptr;
    return [weak = platform::appkit::WeakRef<AppDelegate>(this)](platform::appkit::Pasteboard& pasteboard,
                                                                  const std::string& userData, std::string& error) {
        if (auto* self = weak.get()) self->handleOpenInEditorServiceRequest(pasteboard, userData, &error);
    };
}

bool AppDelegate::applicationShouldHandleReopen(Application&, bool) {
    if (!isUserLaunch) {
        // The first reopen request of a process is the launch itself.
        isUserLaunch = true;
        return true;
    }
    if (SettingsStore::shared().showMenuBarExtrasIcon() && AccountController::shared().isLoggedIn.get()) {
        EditorController::shared().openEditor();
        trackOpenedEditor(Tracker::EventContext::lifecycle);
        return true;
    }
    LaunchWindowController::shared().showWindow(true, "dock_icon");
    return true;
}

}  // namespace Scribora
