#include "platform/services/IdentityClient.hpp"

#include "platform/foundation/Json.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/SecretStore.hpp"
#include "platform/foundation/URLSession.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/services/IdentityRecords.hpp"

#include <map>
#include <mutex>

namespace platform::services {

namespace foundation = platform::foundation;
namespace json = foundation::json;
using foundation::SecretStore;
using foundation::SecretStoreError;
using runtime::Task;
using Code = IdentityError::Code;
using identity::Session;
using identity::Tokens;

namespace {

constexpr const char* kSignInPath = "v1/sign-in/custom-token";
constexpr const char* kRefreshPath = "v1/token/refresh";
constexpr const char* kAPIKeyHeader = "X-API-Key";

foundation::Logger& log() {
    static foundation::Logger logger("IdentityService", "IdentityClient");
    return logger;
}

// The stored session of `group`; a record that does not read is no session.
std::optional<Session> loadSession(const std::string& group) {
    const auto bytes = SecretStore(group).read(IdentityClient::kStoredUserItem);
    if (!bytes) return std::nullopt;
    auto session = identity::decodeSession(*bytes);
    if (!session) log().error("The stored sign-in of access group %{public}s does not read; signed out", group);
    return session;
}

std::string defaultAccessGroup() {
    auto identifier = foundation::Bundle::main().bundleIdentifier();
    return identifier && SecretStore::isValidGroupName(*identifier) ? *identifier : "default";
}

bool isRefusal(int status) { return status == 400 || status == 401 || status == 403; }

}  // namespace

struct IdentityClient::State {
    State(std::optional<IdentityConfiguration> configuration, std::string accessGroup)
        : configuration(std::move(configuration)), accessGroup(std::move(accessGroup)) {}

    static IdentityClient handle(std::shared_ptr<State> state) { return IdentityClient(std::move(state)); }

    const std::optional<IdentityConfiguration> configuration;
    const foundation::URLSession urlSession;

    mutable std::mutex mutex;
    std::string accessGroup;
    std::optional<Session> session;
    // Changes with every sign-in and sign-out, so that a refresh that ends
    // after them leaves the new state alone.
    std::uint64_t sessionSerial = 0;
    struct Refresh {
        std::uint64_t id;
        Task<std::string> task;
    };
    std::optional<Refresh> refresh;
    std::uint64_t nextRefreshId = 1;
    std::map<ListenerHandle, Listener> listeners;
    ListenerHandle nextListener = 1;
};

namespace {

using State = IdentityClient::State;
using Listener = IdentityClient::Listener;
using ListenerHandle = IdentityClient::ListenerHandle;

void deliver(const std::shared_ptr<State>& state, ListenerHandle handle, std::optional<IdentityUser> user) {
    runtime::Executor::main().post([state, handle, user = std::move(user)] {
        Listener listener;
        {
            std::lock_guard lock(state->mutex);
            auto found = state->listeners.find(handle);
            if (found == state->listeners.end()) return;  // removed meanwhile
            listener = found->second;
        }
        auto client = State::handle(state);
        listener(client, user);
    });
}

void notifyListeners(const std::shared_ptr<State>& state, const std::optional<IdentityUser>& user) {
    std::vector<ListenerHandle> handles;
    {
        std::lock_guard lock(state->mutex);
        for (const auto& [handle, listener] : state->listeners) handles.push_back(handle);
    }
    for (auto handle : handles) deliver(state, handle, user);
}

const IdentityConfiguration& requireConfiguration(const State& state) {
    if (!state.configuration) throw IdentityError(Code::notConfigured, "the client has no configuration");
    return *state.configuration;
}

// POSTs `body` to the service; a request that gets no answer is a networkError.
Task<foundation::HTTPResult> post(std::shared_ptr<State> state, std::string path, json::Json body,
                                  std::string operation) {
    const auto& configuration = requireConfiguration(*state);
    foundation::URLRequest request(configuration.serviceURL.appendingPathComponent(path));
    request.setHTTPMethod("POST");
    request.setValue("application/json", "Content-Type");
    request.setValue("application/json", "Accept");
    request.setValue(configuration.apiKey, kAPIKeyHeader);
    request.markSecret(kAPIKeyHeader);
    // Custom and refresh tokens: an answer that sends them elsewhere is not followed.
    request.setHTTPBody(json::serialize(body));
    request.markBodySecret();

    auto loading = state->urlSession.data(std::move(request));
    std::optional<foundation::HTTPResult> result;
    std::optional<foundation::URLError> failure;
    try {
        result.emplace(co_await loading);
    } catch (const foundation::URLError& error) {
        failure = error;
    }
    if (failure) {
        throw IdentityError(Code::networkError, operation + " did not reach the service: " + failure->what(),
                            std::nullopt, failure->code());
    }
    co_return std::move(*result);
}

Task<IdentitySignInResult> signInWith(std::shared_ptr<State> state, std::string customToken) {
    auto posting = post(state, kSignInPath, json::Json{{"token", customToken}}, "custom-token sign-in");
    const auto result = co_await posting;
    const int status = result.response.statusCode();
    if (isRefusal(status)) throw IdentityError(Code::invalidCustomToken, "the custom token was refused", status);
    if (status < 200 || status > 299) {
        throw IdentityError(Code::serverError, "custom-token sign-in answered " + std::to_string(status), status);
    }

    std::optional<Session> session;
    try {
        session = identity::decodeSignInAnswer(result.data);
    } catch (const json::DecodingError&) {
        throw IdentityError(Code::invalidResponse, "the sign-in answer does not read");
    }

    std::string group;
    {
        std::lock_guard lock(state->mutex);
        group = state->accessGroup;
    }
    try {
        SecretStore(group).write(IdentityClient::kStoredUserItem, identity::encodeSession(*session));
    } catch (const SecretStoreError&) {
        throw IdentityError(Code::secretStoreFailure, "the signed-in user could not be stored");
    }
    {
        std::lock_guard lock(state->mutex);
        state->session = session;
        ++state->sessionSerial;
        state->refresh.reset();
    }
    notifyListeners(state, session->user);
    co_return IdentitySignInResult{session->user};
}

// Clears the refresh slot when the refresh that holds it ends, however it ends.
class RefreshSlotRelease {
public:
    RefreshSlotRelease(std::shared_ptr<State> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
    ~RefreshSlotRelease() {
        std::lock_guard lock(state_->mutex);
        if (state_->refresh && state_->refresh->id == id_) state_->refresh.reset();
    }
    RefreshSlotRelease(const RefreshSlotRelease&) = delete;
    RefreshSlotRelease& operator=(const RefreshSlotRelease&) = delete;

private:
    std::shared_ptr<State> state_;
    std::uint64_t id_;
};

Task<std::string> refreshSession(std::shared_ptr<State> state, std::uint64_t refreshId, std::uint64_t serial,
                                 std::string refreshToken) {
    RefreshSlotRelease release(state, refreshId);
    auto posting = post(state, kRefreshPath, json::Json{{"refreshToken", refreshToken}}, "token refresh");
    const auto result = co_await posting;
    const int status = result.response.statusCode();

    if (isRefusal(status)) {
        std::string group;
        bool signedOut = false;
        {
            std::lock_guard lock(state->mutex);
            if (state->sessionSerial == serial && state->session) {
                state->session.reset();
                ++state->sessionSerial;
                group = state->accessGroup;
                signedOut = true;
            }
        }
        if (signedOut) {
            try {
                SecretStore(group).remove(IdentityClient::kStoredUserItem);
            } catch (const SecretStoreError&) {
                // Its refresh token is refused anyway: after a restart the next refresh ends the same way.
                log().error("The refused sign-in could not be removed from access group %{public}s", group);
            }
            notifyListeners(state, std::nullopt);
        }
        throw IdentityError(Code::userTokenExpired, "the refresh token was refused; signed out", status);
    }
    if (status < 200 || status > 299) {
        throw IdentityError(Code::serverError, "token refresh answered " + std::to_string(status), status);
    }

    Tokens tokens;
    try {
        tokens = identity::decodeRefreshAnswer(result.data, refreshToken);
    } catch (const json::DecodingError&) {
        throw IdentityError(Code::invalidResponse, "the refresh answer does not read");
    }

    std::optional<Session> updated;
    std::string group;
    {
        std::lock_guard lock(state->mutex);
        if (state->sessionSerial == serial && state->session) {
            state->session->idToken = tokens.idToken;
            state->session->refreshToken = tokens.refreshToken;
            state->session->expiresAt = tokens.expiresAt;
            updated = state->session;
            group = state->accessGroup;
        }
    }
    if (updated) {
        try {
            SecretStore(group).write(IdentityClient::kStoredUserItem, identity::encodeSession(*updated));
        } catch (const SecretStoreError&) {
            // Kept in memory; after a restart the stored refresh token is asked again.
            log().error("The refreshed tokens could not be stored in access group %{public}s", group);
        }
    }
    co_return tokens.idToken;
}

Task<std::string> idTokenOf(std::shared_ptr<State> state, IdentityUser user) {
    requireConfiguration(*state);
    std::optional<std::string> fresh;
    Task<std::string> refresh;
    {
        std::lock_guard lock(state->mutex);
        if (!state->session || state->session->user.uid != user.uid) {
            throw IdentityError(Code::userMismatch, "the user is not signed in");
        }
        if (state->session->expiresAt - runtime::wallNow() > IdentityClient::kRefreshMargin) {
            fresh = state->session->idToken;
        } else {
            if (!state->refresh) {
                const auto id = state->nextRefreshId++;
                state->refresh = State::Refresh{
                    id, refreshSession(state, id, state->sessionSerial, state->session->refreshToken)};
            }
            refresh = state->refresh->task;
        }
    }
    if (fresh) co_return *fresh;
    co_return co_await runtime::awaitShared(refresh);
}

std::mutex sharedMutex;
std::shared_ptr<State>& sharedState() {
    static auto* state = new std::shared_ptr<State>();
    return *state;
}

std::shared_ptr<State> makeState(std::optional<IdentityConfiguration> configuration, std::string accessGroup) {
    if (!SecretStore::isValidGroupName(accessGroup)) {
        throw IdentityError(Code::invalidAccessGroup, "the access group name is empty or leaves its folder");
    }
    auto state = std::make_shared<State>(std::move(configuration), accessGroup);
    if (state->configuration) {
        try {
            state->session = loadSession(accessGroup);
        } catch (const SecretStoreError&) {
            log().error("The secret store of access group %{public}s does not read; signed out", accessGroup);
        }
    }
    return state;
}

}  // namespace

IdentityError::IdentityError(Code code, std::string detail, std::optional<int> httpStatus,
                             std::optional<foundation::URLError::Code> urlErrorCode)
    : code_(code),
      httpStatus_(httpStatus),
      urlErrorCode_(urlErrorCode),
      description_("Identity service: " + std::move(detail)) {}

std::optional<IdentityConfiguration> IdentityConfiguration::fromBundle(const foundation::Bundle& bundle) {
    const auto resource = bundle.urlForResource(kResourceName, kResourceExtension);
    if (!resource) return std::nullopt;
    const auto plist = foundation::readPropertyListFile(*resource);
    if (!plist || !plist->dictionary()) return std::nullopt;
    const auto& entries = *plist->dictionary();
    const auto text = [&](const char* key) -> std::optional<std::string> {
        auto found = entries.find(key);
        if (found == entries.end() || !found->second.string()) return std::nullopt;
        return *found->second.string();
    };
    auto address = foundation::ProcessEnvironment::shared().variable(kServiceURLVariable);
    if (!address || address->empty()) address = text("ServiceURL");
    const auto apiKey = text("APIKey");
    if (!address || !apiKey) return std::nullopt;
    auto url = foundation::URL::parse(*address);
    // The service receives custom and refresh tokens: https, or http to this machine only.
    if (!url || !url->isSecureOrLocalHTTP() || !url->host()) {
        log().error("The identity service address %{private}s is no https address (http only to localhost or "
                    "127.0.0.1)",
                    *address);
        return std::nullopt;
    }
    return IdentityConfiguration{std::move(*url), *apiKey};
}

IdentityClient::IdentityClient(std::optional<IdentityConfiguration> configuration, std::string accessGroup)
    : state_(makeState(std::move(configuration), std::move(accessGroup))) {}

void IdentityClient::configure() {
    auto configuration = IdentityConfiguration::fromBundle(foundation::Bundle::main());
    if (!configuration) {
        log().error("No usable %{public}s.%{public}s in the application's resources; sign-in is unavailable",
                    IdentityConfiguration::kResourceName, IdentityConfiguration::kResourceExtension);
    }
    auto state = makeState(std::move(configuration), defaultAccessGroup());
    std::lock_guard lock(sharedMutex);
    sharedState() = std::move(state);
}

IdentityClient IdentityClient::shared() {
    std::lock_guard lock(sharedMutex);
    auto& state = sharedState();
    if (!state) state = makeState(std::nullopt, defaultAccessGroup());
    return IdentityClient(state);
}

bool IdentityClient::isConfigured() const { return state_->configuration.has_value(); }

std::string IdentityClient::accessGroup() const {
    std::lock_guard lock(state_->mutex);
    return state_->accessGroup;
}

void IdentityClient::setAccessGroup(const std::string& group) {
    if (!SecretStore::isValidGroupName(group)) {
        throw IdentityError(Code::invalidAccessGroup, "the access group name is empty or leaves its folder");
    }
    std::optional<Session> stored;
    try {
        if (state_->configuration) stored = loadSession(group);
    } catch (const SecretStoreError&) {
        throw IdentityError(Code::secretStoreFailure, "the access group " + group + " could not be read");
    }
    bool changed = false;
    {
        std::lock_guard lock(state_->mutex);
        const auto uid = [](const std::optional<Session>& session) {
            return session ? std::optional(session->user.uid) : std::nullopt;
        };
        changed = uid(state_->session) != uid(stored);
        state_->accessGroup = group;
        state_->session = stored;
        ++state_->sessionSerial;
        state_->refresh.reset();
    }
    if (changed) notifyListeners(state_, stored ? std::optional(stored->user) : std::nullopt);
}

IdentityClient::ListenerHandle IdentityClient::addStateDidChangeListener(Listener listener) {
    ListenerHandle handle;
    std::optional<IdentityUser> user;
    {
        std::lock_guard lock(state_->mutex);
        handle = state_->nextListener++;
        state_->listeners.emplace(handle, std::move(listener));
        if (state_->session) user = state_->session->user;
    }
    deliver(state_, handle, std::move(user));
    return handle;
}

void IdentityClient::removeStateDidChangeListener(ListenerHandle handle) {
    std::lock_guard lock(state_->mutex);
    state_->listeners.erase(handle);
}

Task<IdentitySignInResult> IdentityClient::signIn(std::string customToken) {
    return signInWith(state_, std::move(customToken));
}

std::optional<IdentityUser> IdentityClient::currentUser() const {
    std::lock_guard lock(state_->mutex);
    if (!state_->session) return std::nullopt;
    return state_->session->user;
}

Task<std::string> IdentityClient::idToken(IdentityUser user) { return idTokenOf(state_, std::move(user)); }

void IdentityClient::signOut() {
    std::string group;
    {
        // Forgotten here first: a store that cannot be written must not keep
        // the user signed in for the next refresh to find.
        std::lock_guard lock(state_->mutex);
        if (!state_->session) return;
        group = state_->accessGroup;
        state_->session.reset();
        ++state_->sessionSerial;
        state_->refresh.reset();
    }
    notifyListeners(state_, std::nullopt);
    try {
        SecretStore(group).remove(kStoredUserItem);
    } catch (const SecretStoreError&) {
        throw IdentityError(Code::secretStoreFailure,
                            "the signed-in user could not be removed from the store; signed out until the next start");
    }
}

}  // namespace platform::services
