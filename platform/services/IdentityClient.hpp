#pragma once

// The hosted identity service's client: custom-token sign-in, the signed-in
// user, its ID token kept fresh, sign-out. It speaks our own small HTTP
// protocol (README.md) to the service named by the application's
// configuration resource and keeps the user and its tokens in the secret
// store, so a sign-in survives a restart.
//
// Copies share one client; any thread may use it. Operations that wait
// resume on the caller's executor; listeners run on the main executor.
// Errors say what failed and never carry a token.

#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/foundation/URLError.hpp"
#include "platform/runtime/Task.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::services {

// Where the service is and how the application names itself to it.
struct IdentityConfiguration {
    // The resource IdentityService.plist: "ServiceURL" (http or https) and "APIKey".
    static constexpr const char* kResourceName = "IdentityService";
    static constexpr const char* kResourceExtension = "plist";
    // Overrides the resource's address (tests, the run command).
    static constexpr const char* kServiceURLVariable = "SCRIBORA_IDENTITY_SERVICE_URL";

    foundation::URL serviceURL;
    std::string apiKey;

    // The bundle's resource with the environment's address over it; none when
    // the resource is missing, lacks a key, or names no http(s) address.
    static std::optional<IdentityConfiguration> fromBundle(const foundation::Bundle& bundle);
};

// A signed-in user as the service knows it.
struct IdentityUser {
    std::string uid;
    std::optional<std::string> email;
    std::optional<foundation::URL> photoURL;

    bool operator==(const IdentityUser&) const = default;
};

struct IdentitySignInResult {
    IdentityUser user;
};

class IdentityError : public std::exception {
public:
    enum class Code {
        // No usable configuration (configure() found no resource).
        notConfigured,
        // The keychain access group is empty or would leave its folder.
        invalidAccessGroup,
        // The secret store could not be read or written.
        secretStoreFailure,
        // The service refused the custom token.
        invalidCustomToken,
        // The service refused the refresh token; the user was signed out.
        userTokenExpired,
        // The user asked about is not the signed-in user (or nobody is).
        userMismatch,
        // The request did not reach the service or got no answer.
        networkError,
        // The service answered with an unexpected status.
        serverError,
        // The service's answer could not be read.
        invalidResponse,
    };

    IdentityError(Code code, std::string detail, std::optional<int> httpStatus = std::nullopt,
                  std::optional<foundation::URLError::Code> urlErrorCode = std::nullopt);

    Code code() const { return code_; }
    std::optional<int> httpStatus() const { return httpStatus_; }
    std::optional<foundation::URLError::Code> urlErrorCode() const { return urlErrorCode_; }
    // "Identity service: <what failed>"; no token, body or address query.
    const char* what() const noexcept override { return description_.c_str(); }

private:
    Code code_;
    std::optional<int> httpStatus_;
    std::optional<foundation::URLError::Code> urlErrorCode_;
    std::string description_;
};

class IdentityClient {
public:
    using Listener = std::function<void(IdentityClient&, const std::optional<IdentityUser>&)>;
    using ListenerHandle = std::uint64_t;

    // A stored ID token is served while more of its lifetime remains.
    static constexpr std::chrono::minutes kRefreshMargin{5};
    // The secret-store item holding the signed-in user and its tokens.
    static constexpr const char* kStoredUserItem = "signed-in-user";

    // A client of the service at `configuration` (none: every call fails
    // with notConfigured) keeping its user in `accessGroup`, restored from
    // there. Throws IdentityError (invalidAccessGroup) for a bad group name.
    IdentityClient(std::optional<IdentityConfiguration> configuration, std::string accessGroup);

    // Makes the shared client anew from the main bundle's configuration
    // resource, in the access group named by the main bundle's identifier.
    // Without a usable resource it is logged and the client is unconfigured.
    // Listeners of the client it replaces are dropped.
    static void configure();
    // The shared client (unconfigured until configure()).
    static IdentityClient shared();

    bool isConfigured() const;
    std::string accessGroup() const;
    // Moves the client to the keychain access group `group`: the user stored
    // there becomes the current user (listeners hear of a change). Throws
    // IdentityError: invalidAccessGroup for an empty name or one that would
    // leave its folder, secretStoreFailure when the group cannot be read.
    void setAccessGroup(const std::string& group);

    // Runs `listener` on the main executor on a later pass with the current
    // user, then after every sign-in and sign-out.
    ListenerHandle addStateDidChangeListener(Listener listener);
    void removeStateDidChangeListener(ListenerHandle handle);

    // Signs in with a custom token the application's backend issued; the
    // user and its tokens are stored before the listeners hear of it.
    runtime::Task<IdentitySignInResult> signIn(std::string customToken);

    std::optional<IdentityUser> currentUser() const;

    // The user's ID token without forcing a refresh: the stored one while
    // more than kRefreshMargin of its lifetime remains, else a refreshed one;
    // every caller that asks during a refresh gets that refresh's outcome.
    // A refused refresh signs the user out (userTokenExpired). The waiter's
    // cancellation does not cut the refresh short.
    runtime::Task<std::string> idToken(IdentityUser user);

    // Forgets the user and its tokens here (the service is not asked) and
    // tells the listeners. Throws IdentityError (secretStoreFailure) when the
    // secret store cannot be written: the client is signed out all the same,
    // but the stored user comes back at the next start.
    void signOut();

    struct State;

private:
    friend struct State;
    explicit IdentityClient(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

}  // namespace platform::services
