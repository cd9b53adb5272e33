#include "Scribora/account/Alerts.hpp"

#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/settings-store/AccountWebPages.hpp"
#include "Scribora/settings-store/AppKitExtensions.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/appkit/Workspace.hpp"

namespace Scribora {

namespace appkit = platform::appkit;

namespace {

platform::foundation::Logger& log() {
    static platform::foundation::Logger logger = appLogger("Alerts");
    return logger;
}

// Holds the modal-prompt flag for one alert; false when another one shows.
class ShowingAlert {
public:
    explicit ShowingAlert(const char* method) : taken_(!Alerts::isShowingAlert) {
        if (!taken_) {
            log().error("%s > already showing modal alert", method);
            return;
        }
        Alerts::isShowingAlert = true;
    }
    ~ShowingAlert() {
        if (taken_) Alerts::isShowingAlert = false;
    }
    ShowingAlert(const ShowingAlert&) = delete;
    ShowingAlert& operator=(const ShowingAlert&) = delete;
    explicit operator bool() const { return taken_; }

private:
    bool taken_;
};

const std::string& loginDescription(LoginRequiredFeature feature) {
    switch (feature) {
    case LoginRequiredFeature::dictionary: return Strings::AlertDictionaryLoginDescription();
    case LoginRequiredFeature::editor: return Strings::AlertEditorLoginDescription();
    case LoginRequiredFeature::sidebar: return Strings::AlertSidebarLoginDescription();
    }
    return Strings::AlertDictionaryLoginDescription();
}

}  // namespace

void Alerts::showLoginRequired(LoginRequiredFeature feature) {
    ShowingAlert showing("showLoginRequired(for:)");
    if (!showing) return;

    appkit::Alert alert;
    alert.alertStyle = appkit::AlertStyle::informational;
    alert.messageText = Strings::AlertLoginTitle();
    alert.informativeText = loginDescription(feature);
    alert.addButton(Strings::GeneralLogin());
    alert.addButton(Strings::GeneralSignUp());
    alert.addButton(Strings::GeneralCancel());
    // Interface tests find the alert among the application's elements.
    if (auto* content = alert.window().contentView()) addToAppAccessibilityChildren(*content);

    const auto response = alert.runModal();
    if (response == appkit::ModalResponse::alertFirstButtonReturn) {
        openLoginPage(Tracker::EventContext::suggestion_card);
    } else if (response == appkit::ModalResponse::alertSecondButtonReturn) {
        openSignUpPage(Tracker::EventContext::suggestion_card);
    }
}

void Alerts::showLoginError() {
    ShowingAlert showing("showLoginError()");
    if (!showing) return;

    appkit::Alert alert;
    alert.alertStyle = appkit::AlertStyle::warning;
    alert.messageText = Strings::AlertLoginErrorTitle();
    alert.informativeText = Strings::AlertLoginErrorDescription();
    alert.addButton(Strings::GeneralOK());
    alert.addButton(Strings::AlertLoginErrorSupportButton());
    alert.setCancelButton(0);
    if (alert.runModal() == appkit::ModalResponse::alertSecondButtonReturn) {
        appkit::Workspace::shared().open(AppConstants::helpCenterURL());
    }
}

bool Alerts::confirmLoginLink() {
    ShowingAlert showing("confirmLoginLink()");
    if (!showing) return false;

    appkit::Alert alert;
    alert.alertStyle = appkit::AlertStyle::warning;
    alert.messageText = replacingPlaceholder(Strings::AlertLoginLinkConfirmationTitle(), kProductName);
    alert.informativeText = replacingPlaceholder(Strings::AlertLoginLinkConfirmationDescription(), kProductName);
    alert.addButton(Strings::GeneralLogin());
    alert.addButton(Strings::GeneralCancel());
    return alert.runModal() == appkit::ModalResponse::alertFirstButtonReturn;
}

}  // namespace Scribora
