#include "Scribora/app-shell/application/LoginLinkConsent.hpp"

#include "Scribora/account/Alerts.hpp"
#include "Scribora/settings-store/AccountWebPages.hpp"

namespace Scribora {

bool isExpectedLoginLink(std::optional<platform::runtime::Instant> pageOpenedAt, platform::runtime::Instant now) {
    return pageOpenedAt && now >= *pageOpenedAt && now - *pageOpenedAt <= kLoginLinkTrustWindow;
}

LoginLinkConsent consentToLoginLink() {
    LoginLinkConsent consent;
    if (isExpectedLoginLink(lastAccountPageOpening(), platform::runtime::now())) {
        consent = LoginLinkConsent::expected;
    } else if (Alerts::isShowingAlert) {
        return LoginLinkConsent::refusedWhileAlertShows;
    } else {
        consent = Alerts::confirmLoginLink() ? LoginLinkConsent::confirmedByUser : LoginLinkConsent::declinedByUser;
    }
    // One page opening vouches for one link: a later one within the window
    // could switch the account the user just signed in to.
    if (allowsSignIn(consent)) forgetAccountPageOpening();
    return consent;
}

}  // namespace Scribora
