#include "Scribora/settings-store/AccountWebPages.hpp"

#include "Scribora/app-shell/AppConstants.hpp"
#include "platform/appkit/Workspace.hpp"

namespace Scribora {

void openLoginPage(Tracker::EventContext context) {
    openTrackedWebPage(AppConstants::loginURL(), Tracker::Event::clicked_login_button, context);
}

void openSignUpPage(Tracker::EventContext context) {
    openTrackedWebPage(AppConstants::signUpURL(), Tracker::Event::clicked_sign_up_button, context);
}

void openTrackedWebPage(const platform::foundation::URL& page, Tracker::Event event, Tracker::EventContext context) {
    Tracker::shared().trackEvent(event, context, false, Tracker::EventType::user, std::nullopt, std::nullopt,
                                 Tracker::Properties{{"url", page.absoluteString()}});
    // Whether a browser opened it is not ours to know.
    platform::appkit::Workspace::shared().open(page);
}

}  // namespace Scribora
