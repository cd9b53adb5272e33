#pragma once

// The one owner of the signed-in state: it signs the user in with a login
// link's custom token, keeps the ID token and the cached profile fresh when
// the identity client reports a change and once an hour, publishes
// isLoggedIn, isPremium and username, and signs out on request or when the
// backend rejected the credentials (shouldLogout). Main thread only.

#include "Scribora/account/ObservableAccountStatus.hpp"
#include "Scribora/account/SRAuthRepository.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/foundation/URLSession.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/runtime/Task.hpp"
#include "platform/services/IdentityClient.hpp"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace Scribora {

class AccountController final : public ObservableAccountStatus {
public:
    // Where the identity client keeps the signed-in user, shared with the helper applications.
    static constexpr const char* kKeychainAccessGroup = "4NQ7X2M5K9.com.scribora.desktop";
    // How long a refresh may take before it is reported and cancelled.
    static constexpr std::chrono::seconds kAccountStatusTimeout{4};

    // Made on first use, kept until the process ends.
    static AccountController& shared();

    // The start-up: configures the identity client, observes shouldLogout
    // and, unless isTesting, starts the hourly refresh and the sign-in
    // listener. The published values stay signed out until the first refresh.
    AccountController();
    ~AccountController() override;
    AccountController(const AccountController&) = delete;
    AccountController& operator=(const AccountController&) = delete;

    // Signs in with the "token" query item of a login link; true when the
    // sign-in worked and the account details were asked for.
    platform::runtime::Task<bool> handleLoginTokenDeepLink(platform::foundation::URL url);
    platform::runtime::Task<bool> handleAuth(std::string userToken);
    // Fetches the user's ID token and account details, or clears the local
    // account data; true when the account details were asked for.
    platform::runtime::Task<bool> checkAccountStatus(std::optional<platform::services::IdentityUser> user);
    // Refreshes the identity client's current user, given up (and reported)
    // after kAccountStatusTimeout; returns once the refresh has wound down.
    platform::runtime::Task<void> updateAccountStatus();
    // Signs out here at once; the backend is told on a later pass, best effort,
    // then the identity client. Success is logged and tracked only once the
    // identity client has forgotten the user in its store as well.
    void logout();
    // For the checker when the engine reports invalid credentials: clears the
    // local account data, then posts shouldLogout.
    static void clearStoredUserAndPostShouldLogout();
    // isLoggedIn, username and isPremium from the ID token and the stored profile.
    void refreshPublishedState();

    platform::runtime::Duration updateTimerInterval() const { return updateTimerInterval_; }
    const SRAuthRepository& authRepository() const { return authRepository_; }

private:
    platform::runtime::Task<bool> accountStatusTimeout();
    // Starts a main-thread task that awaits updateAccountStatus().
    void startAccountStatusUpdate();
    // The backend's sign-out, then the identity client's, whatever the backend
    // said; false (reported) when the identity client's store kept the user.
    platform::runtime::Task<bool> signOutOfServices();

    platform::foundation::Logger log_;
    platform::foundation::URLSession session_;
    SRAuthRepository authRepository_;
    platform::runtime::Duration updateTimerInterval_ = std::chrono::seconds(3600);
    platform::reactive::CancellableSet cancellables_;
    // What the timer and the listener hold instead of the controller itself.
    std::shared_ptr<AccountController*> weakSelf_;
    std::optional<platform::services::IdentityClient> listenedClient_;
    platform::services::IdentityClient::ListenerHandle listener_ = 0;
};

}  // namespace Scribora
