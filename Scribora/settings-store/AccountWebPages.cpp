/*
 * Opens the account pages in the user's browser and keeps one process-wide time of the latest
 * opening. The login and sign-up functions stamp that time first, then share one helper that sends
 * the tracking event before passing the address to the workspace. Nothing here locks, so the calls
 * must stay on one thread.
 */
#include "Scribora/settings-store/AccountWebPages.hpp"

#include "Scribora/app-shell/AppConstants.hpp"
#include "platform/appkit/Workspace.hpp"

namespace Scribora {

namespace {

std::optional<platform::runtime::Instant>& accountPageOpening() {
    static std::optional<platform::runtime::Instant> opening;
    return opening;
}

}  // namespace

std::optional<platform::runtime::Instant> lastAccountPageOpening() { return accountPageOpening(); }
void forgetAccountPageOpening() { accountPageOpening().reset(); }

void openLoginPage(Tracker::EventContext context) {
    // Replaces an earlier time: login at 10:00 and sign-up at 10:05 leave just 10:05.
    accountPageOpening() = platform::runtime::now();
    openTrackedWebPage(AppConstants::loginURL(), Tracker::Event::clicked_login_button, context);
}

void openSignUpPage(Tracker::EventContext context) {
    accountPageOpening() = platform::runtime::now();
    openTrackedWebPage(AppConstants::signUpURL(), Tracker::Event::clicked_sign_up_button, context);
}

void openTrackedWebPage(const platform::foundation::URL& page, Tracker::Event event, Tracker::EventContext context) {
    Tracker::shared().trackEvent(event, context, false, Tracker::EventType::user, std::nullopt, std::nullopt,
                                 Tracker::Properties{{"url", page.absoluteString()}});
    // Whether a browser opened it is not ours to know.
    platform::appkit::Workspace::shared().open(page);
}

}  // namespace Scribora
