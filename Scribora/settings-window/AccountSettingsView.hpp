#pragma once

// The account section at the top of the General tab: the signed-in user's
// card or the sign-up teaser, the account links, and while a custom checking
// server is chosen a banner that leads back to the cloud server, above the
// section dimmed and disabled.

#include "Scribora/settings-store/AppSetting.hpp"
#include "platform/runtime/Task.hpp"
#include "platform/ui/View.hpp"

#include <string>

namespace Scribora {

class AccountController;

struct AccountCardView {
    std::string username;
    bool hasPremiumSubscription = false;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

struct AccountSettingsView {
    AccountSettingsView();

    AccountController& accountController;
    AppSetting<std::string> serverTypeRawValue;

    // "local" and "other" are custom servers; anything else is the cloud.
    static bool isCustomServer(const std::string& serverType);

    // Back to the cloud server: the store and the copy, the login page, then
    // the engine's text fields made again. Runs on the main executor.
    platform::runtime::Task<void> disableCustomServer() const;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
