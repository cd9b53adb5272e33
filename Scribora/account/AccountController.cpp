#include "Scribora/account/AccountController.hpp"

#include "Scribora/account/CurrentIDToken.hpp"
#include "Scribora/account/LocalAccountData.hpp"
#include "Scribora/account/LoginLinkToken.hpp"
#include "Scribora/account/UserProfile.hpp"
#include "Scribora/backend-service/SRBackendService.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/NotificationNames.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/runtime/Lazy.hpp"
#include "platform/runtime/Race.hpp"
#include "platform/runtime/Sleep.hpp"
#include "platform/runtime/Timer.hpp"

namespace Scribora {

namespace foundation = platform::foundation;
namespace runtime = platform::runtime;
using platform::services::IdentityClient;
using platform::services::IdentitySignInResult;
using platform::services::IdentityUser;
using runtime::Task;

namespace {

constexpr const char* kReportFile = "Scribora/SRAccountController";

SourceLocation at(const char* function, int line) { return SourceLocation{kReportFile, function, line}; }

bool isTesting() { return foundation::ProcessEnvironment::shared().isTesting(); }

// Moves the running task onto the main executor unless it runs there: the
// controller's state is the main thread's, whoever awaits it.
struct OnMainThread {
    bool await_ready() const noexcept { return runtime::Executor::main().isCurrent(); }
    void await_suspend(std::coroutine_handle<> handle) const {
        runtime::hopTo(runtime::Executor::main()).await_suspend(handle);
    }
    void await_resume() const noexcept {}
};

void trackUserEvent(Tracker::Event event) {
    Tracker::shared().trackEvent(event, Tracker::EventContext::user, false, Tracker::EventType::user);
}

}  // namespace

AccountController& AccountController::shared() {
    static runtime::Lazy<AccountController> instance;
    return *instance;
}

AccountController::AccountController()
    : log_(appLogger("AccountController")),
      session_(foundation::URLSessionConfiguration::ephemeral()),
      authRepository_{appLogger("SRAuthRepository"), session_, apiBaseURL()},
      weakSelf_(std::make_shared<AccountController*>(this)) {
    IdentityClient::configure();
    try {
        IdentityClient::shared().setAccessGroup(kKeychainAccessGroup);
    } catch (const std::exception& error) {
        reportAndLogError("🔑 the identity client could not be set up: its keychain access group was refused", error,
                          at("init()", __LINE__));
    }
    Tracker::shared().updateUseDates();

    // In every mode: the checker's report of rejected credentials signs out.
    foundation::NotificationCenter::defaultCenter()
        .addObserver(std::string(NotificationName::shouldLogout), nullptr, [this](const foundation::Notification&) {
            logout();
        })
        .store(cancellables_);

    if (isTesting()) {
        log_.info("🔑 %s > UI-test mode: no periodic account updates and no identity listeners", "init()");
        return;
    }
    std::weak_ptr<AccountController*> weak = weakSelf_;
    auto timer = runtime::Timer::scheduled(updateTimerInterval_, true, [weak](runtime::Timer&) {
        if (auto self = weak.lock()) (*self)->startAccountStatusUpdate();
        Tracker::shared().updateUseDates();
    });
    cancellables_.insert(platform::reactive::Cancellable([timer = std::move(timer)] { timer->invalidate(); }));

    listenedClient_ = IdentityClient::shared();
    listener_ = listenedClient_->addStateDidChangeListener([weak](IdentityClient&, const std::optional<IdentityUser>&) {
        if (auto self = weak.lock()) (*self)->startAccountStatusUpdate();
    });
}

AccountController::~AccountController() {
    weakSelf_.reset();
    if (listenedClient_) listenedClient_->removeStateDidChangeListener(listener_);
}

void AccountController::startAccountStatusUpdate() {
    static_cast<void>(runtime::spawn(runtime::Executor::main(), [this]() -> Task<void> {
        auto updating = updateAccountStatus();
        co_await updating;
    }));
}

void AccountController::refreshPublishedState() {
    const auto token = currentIDToken();
    const auto profile = UserProfile::stored();
    isLoggedIn = token && !token->empty() && profile && profile->email && !profile->email->empty();
    username = profile ? profile->email : std::nullopt;
    isPremium = profile && profile->isPremium.value_or(false);
}

Task<bool> AccountController::checkAccountStatus(std::optional<IdentityUser> user) {
    co_await OnMainThread{};
    constexpr const char* method = "checkAccountStatus(for:)";
    if (!user) {
        // UI tests keep what they put in place.
        if (!isTesting()) clearLocalAccountData();
        refreshPublishedState();
        co_return false;
    }

    auto fetching = IdentityClient::shared().idToken(*user);
    std::optional<std::string> token;
    try {
        token = co_await fetching;
    } catch (const std::exception& error) {
        reportAndLogError("🔑 getting the ID token failed > clearing the session", error, at(method, __LINE__));
    }
    if (!token) {
        clearLocalAccountData();
        refreshPublishedState();
        co_return false;
    }
    setCurrentIDToken(token);

    if (!user->email) {
        reportAndLogErrorEvent("NoEmail", "🔑 user.email is nil > clear session", at(method, __LINE__));
        clearLocalAccountData();
        refreshPublishedState();
        co_return false;
    }
    if (user->photoURL) SettingsStore::shared().setUserPhotoURL(user->photoURL);
    log_.info("🔑 %s > authentication successful for %{private}s", method, *user->email);

    auto loading = authRepository_.loadAccountDetails(*user->email);
    co_await loading;
    refreshPublishedState();
    co_return true;
}

Task<bool> AccountController::handleAuth(std::string userToken) {
    co_await OnMainThread{};
    auto signingIn = IdentityClient::shared().signIn(std::move(userToken));
    std::optional<IdentitySignInResult> result;
    try {
        result = co_await signingIn;
    } catch (const std::exception& error) {
        reportAndLogError("🔑 the custom-token sign-in failed", error, at("handleAuth(userToken:)", __LINE__));
    }
    if (!result) co_return false;
    auto checking = checkAccountStatus(result->user);
    co_return co_await checking;
}

Task<bool> AccountController::handleLoginTokenDeepLink(foundation::URL url) {
    co_await OnMainThread{};
    constexpr const char* method = "handleLoginTokenDeepLink(_:)";
    auto token = loginLinkToken(url);
    if (!token) {
        reportAndLogErrorEvent("IncompleteLoginParameters", "token parameter missing", at(method, __LINE__));
        co_return false;
    }

    auto authenticating = handleAuth(std::move(*token));
    const bool signedIn = co_await authenticating;
    Tracker::shared().updateUserProperties();
    if (signedIn) {
        trackUserEvent(Tracker::Event::login_success);
    } else {
        reportAndLogErrorEvent("InvalidLoginParameters", "handleAuth(userToken:) failed", at(method, __LINE__));
        trackUserEvent(Tracker::Event::login_failed);
    }
    co_return signedIn;
}

Task<bool> AccountController::accountStatusTimeout() {
    bool cut = false;
    try {
        co_await runtime::sleep(kAccountStatusTimeout);
    } catch (const runtime::CancellationError&) {
        cut = true;
    }
    if (cut || runtime::isCancelled()) co_return false;
    co_await runtime::hopTo(runtime::Executor::main());
    reportAndLogErrorEvent("UpdateAccountStatusTimeout",
                           "Refreshing the account status and token timed out after 4 seconds",
                           at("updateAccountStatus()", __LINE__));
    co_return false;
}

Task<void> AccountController::updateAccountStatus() {
    co_await OnMainThread{};
    auto refresh = checkAccountStatus(IdentityClient::shared().currentUser());
    auto timeout = accountStatusTimeout();
    // The loser is cancelled and awaited: a slow refresh winds down first.
    auto racing = runtime::race(std::move(refresh), std::move(timeout));
    co_await racing;
}

Task<bool> AccountController::signOutOfServices() {
    constexpr const char* method = "logout()";
    auto signingOut = authRepository_.call(authRepository_.baseURL.appendingPathComponent("api/auth/sign-out"),
                                           SRNetworking::HTTPMethod::get);
    try {
        co_await signingOut;
    } catch (const std::exception& error) {
        // Best effort: the sign-out here goes on, so no refresh signs the user back in.
        reportAndLogError("🔑 the backend sign-out failed > signing out of the identity service all the same", error,
                          at(method, __LINE__));
    }
    try {
        IdentityClient::shared().signOut();
    } catch (const std::exception& error) {
        reportAndLogError("🔑 logout failed > only clearing local data", error, at(method, __LINE__));
        co_return false;
    }
    co_return true;
}

void AccountController::logout() {
    clearLocalAccountData();
    refreshPublishedState();
    static_cast<void>(runtime::spawn(runtime::Executor::main(), [this]() -> Task<void> {
        auto signingOut = signOutOfServices();
        const bool signedOut = co_await signingOut;
        Tracker::shared().updateUserProperties();
        // Success is told only once the identity client has let the user go for good.
        if (!signedOut) co_return;
        log_.info("🔑 %s > User logged out successfully", "logout()");
        trackUserEvent(Tracker::Event::logout_success);
    }));
}

void AccountController::clearStoredUserAndPostShouldLogout() {
    clearLocalAccountData();
    foundation::NotificationCenter::defaultCenter().post(std::string(NotificationName::shouldLogout));
}

}  // namespace Scribora
