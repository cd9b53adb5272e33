#pragma once

// A login link signs into the account its token names, so a page the user
// did not ask could sign them into someone else's account. One link is taken
// without asking shortly after this application opened the login or sign-up
// page; otherwise the user is asked first, and with nobody there to answer
// the link is declined.

#include "platform/runtime/Clock.hpp"

#include <chrono>
#include <optional>

namespace Scribora {

inline constexpr std::chrono::minutes kLoginLinkTrustWindow{10};

enum class LoginLinkConsent {
    expected,          // the login or sign-up page was opened moments ago
    confirmedByUser,   // the user agreed in the alert
    declinedByUser,
    refusedWhileAlertShows,
};

// Whether the page opening makes a link at `now` expected.
bool isExpectedLoginLink(std::optional<platform::runtime::Instant> pageOpenedAt, platform::runtime::Instant now);
// Decides, asking the user when the link was not expected; a link let through
// uses the page opening up.
LoginLinkConsent consentToLoginLink();
inline bool allowsSignIn(LoginLinkConsent consent) {
    return consent == LoginLinkConsent::expected || consent == LoginLinkConsent::confirmedByUser;
}

}  // namespace Scribora
