#pragma once

#include "Scribora/tracking/Tracker.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/runtime/Clock.hpp"

#include <optional>

namespace Scribora {

// Signing in and up happen in the user's browser: these record that the user
// asked and open the page (AppConstants::loginURL / signUpURL). What happens
// there comes back by the login link.
void openLoginPage(Tracker::EventContext context);
void openSignUpPage(Tracker::EventContext context);
// When this process last opened the login or sign-up page: a login link is
// only taken without asking shortly after (main thread).
std::optional<platform::runtime::Instant> lastAccountPageOpening();
// A login link taken uses the opening up: the next one is asked about.
void forgetAccountPageOpening();
// Sends `event` with the page's address as "url", then opens the page.
void openTrackedWebPage(const platform::foundation::URL& page, Tracker::Event event, Tracker::EventContext context);

}  // namespace Scribora
