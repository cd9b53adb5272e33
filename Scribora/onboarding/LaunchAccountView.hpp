#pragma once

// The launch window's account box: an invitation to sign up or log in while
// signed out; who is signed in, the plan and a few shortcuts once signed in.

#include "platform/appkit/WeakRef.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <string>

namespace Scribora {

class AccountController;
class AppDelegate;
class SettingsController;

// One clickable row of the box: icon, label, and a grey highlight under the pointer.
struct LaunchAccountViewShortcut {
    std::string icon;
    std::string text;
    std::function<void()> action;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

struct LaunchAccountView {
    // Takes the application delegate (when the application's services
    // provider is one) and the shared controllers.
    LaunchAccountView();

    // The name shown for a user name: the first non-empty piece between at
    // signs; the user name itself when there is none.
    static std::string displayName(const std::string& username);

    platform::appkit::WeakRef<AppDelegate> appDelegate;
    SettingsController& settingsController;
    AccountController& userAccountController;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }

private:
    platform::ui::View signedOutContent() const;
    platform::ui::View signedInContent() const;
};

}  // namespace Scribora
