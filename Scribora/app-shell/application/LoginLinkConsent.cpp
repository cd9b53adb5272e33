#include "Scribora/app-shell/application/LoginLinkConsent.hpp"

#include "Scribora/account/Alerts.hpp"
#include "Scribora/settings-store/AccountWebPages.hpp"

namespace Scribora {

bool isExpectedLoginLink(std::optional<platform::runtime::Instant> pageOpenedAt, platform::runtime::Instant now) {
    return pageOpenedAt && now >= *pageOpenedAt && now - *pageOpenedAt <= kLoginLinkTrustWindow;
}

LoginLinkConsent consentToLoginLink() {
    if (isExpectedLoginLink(lastAccountPageOpening(), platform::runtime::now())) return LoginLinkConsent::expected;
    if (Alerts::isShowingAlert) return LoginLinkConsent::refusedWhileAlertShows;
    return Alerts::confirmLoginLink() ? LoginLinkConsent::confirmedByUser : LoginLinkConsent::declinedByUser;
}

}  // namespace Scribora
