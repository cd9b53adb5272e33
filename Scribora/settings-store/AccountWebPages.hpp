#pragma once

#include "Scribora/tracking/Tracker.hpp"
#include "platform/foundation/URL.hpp"

namespace Scribora {

// The host of the maker's web application: the deployment's SCRIBORA_WEB_HOST,
// else "scribora.com" (the same configuration as the application's constants).
std::string webAppHost();

// "https://<host>/desktop/login", built once.
const platform::foundation::URL& loginPageURL();
// "https://<host>/signup?returnUrl=%2Fdesktop%2Flogin", built once.
const platform::foundation::URL& signUpPageURL();

// Signing in and up happen in the user's browser: these record that the user
// asked and open the page. What happens there comes back by the login link.
void openLoginPage(Tracker::EventContext context);
void openSignUpPage(Tracker::EventContext context);
// Sends `event` with the page's address as "url", then opens the page.
void openTrackedWebPage(const platform::foundation::URL& page, Tracker::Event event, Tracker::EventContext context);

}  // namespace Scribora
