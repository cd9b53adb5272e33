/*
 * Answers the sign-in and refresh routes of a loopback server with made-up tokens and keeps what a
 * test wants to look at afterwards. A request is recorded, its key and token are checked, and the
 * result is a refusal or a new token pair; finish() then applies the outage and delay settings.
 * Request handlers and test calls share the fields under one mutex. The handlers hold it from
 * start to end, so record(), issue() and finish() expect it locked and must not lock it again.
 */
#include "testing/FakeIdentityService.hpp"

#include "platform/foundation/Json.hpp"

namespace test_support {

namespace json = platform::foundation::json;

namespace {

// A body that does not parse ends up as an empty string, the same as a missing value, so the
// handlers need no separate path for it.
std::string bodyString(const RecordedRequest& request, const char* key) {
    try {
        const auto body = json::parse(request.body);
        if (auto value = json::optional<std::string>(body, key)) return *value;
    } catch (const std::exception&) {
    }
    return {};
}

ScriptedResponse refusal(const char* code) {
    return ScriptedResponse::json(json::serialize(json::Json{{"error", {{"code", code}}}}), 400);
}

}  // namespace

FakeIdentityService::FakeIdentityService(std::string apiKey) : apiKey_(std::move(apiKey)) {
    server_.respond("POST", "/v1/sign-in/custom-token", [this](const RecordedRequest& r) { return signIn(r); });
    server_.respond("POST", "/v1/token/refresh", [this](const RecordedRequest& r) { return refresh(r); });
}

void FakeIdentityService::addUser(const std::string& customToken, User user) {
    std::lock_guard lock(mutex_);
    // Adding the same token again replaces its user. tokens() lists the token from here on, even
    // before a sign-in uses it.
    usersByCustomToken_[customToken] = std::move(user);
    seenTokens_.insert(customToken);
}

void FakeIdentityService::setTokenLifetime(std::chrono::seconds lifetime) {
    std::lock_guard lock(mutex_);
    lifetime_ = lifetime;
}

void FakeIdentityService::revokeRefreshTokens(const std::string& uid) {
    std::lock_guard lock(mutex_);
    // The map is keyed by token, so finding a uid's tokens means walking all of it. They stay in
    // the map marked as revoked; tokens issued later start unrevoked.
    for (auto& [token, issued] : refreshTokens_) {
        if (issued.uid == uid) issued.revoked = true;
    }
}

void FakeIdentityService::setOutage(std::optional<int> status) {
    std::lock_guard lock(mutex_);
    outage_ = status;
}

void FakeIdentityService::setAnswerDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    delay_ = delay;
}

void FakeIdentityService::record(Request::Kind kind, const RecordedRequest& request, const std::string& token) {
    requests_.push_back(Request{kind, token, request.header("X-API-Key")});
    if (!token.empty()) seenTokens_.insert(token);
}

ScriptedResponse FakeIdentityService::finish(ScriptedResponse response) const {
    // The status replaces an answer already worked out, so a refresh during an outage still spends
    // its token. The delay is set afterwards and so holds for outage answers too.
    if (outage_) response = ScriptedResponse{*outage_, {}, {}, {}};
    response.delay = delay_;
    return response;
}

ScriptedResponse FakeIdentityService::issue(const User& user, bool withUser) {
    // The serial keeps one user's tokens apart: two issues in a row for uid u1 on a new service
    // end in u1.1 and u1.2.
    ++serial_;
    const std::string suffix = user.uid + "." + std::to_string(serial_);
    const std::string idToken = "fake-id-token." + suffix;
    const std::string refreshToken = "fake-refresh-token." + suffix;
    refreshTokens_[refreshToken] = Issued{user.uid, false};
    seenTokens_.insert(idToken);
    seenTokens_.insert(refreshToken);
    lastIDToken_ = idToken;

    // The lifetime is only reported, as a number of seconds (3600 by default); nothing here
    // expires a token by the clock.
    json::Json answer{{"idToken", idToken}, {"refreshToken", refreshToken}, {"expiresIn", lifetime_.count()}};
    if (withUser) {
        json::Json described{{"uid", user.uid}};
        if (user.email) described["email"] = *user.email;
        if (user.photoURL) described["photoURL"] = *user.photoURL;
        answer["user"] = described;
    }
    return ScriptedResponse::json(json::serialize(answer));
}

ScriptedResponse FakeIdentityService::signIn(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    const std::string token = bodyString(request, "token");
    // Recorded before the checks, so refused requests show up in requests() and count() as well.
    record(Request::Kind::signIn, request, token);
    // A missing header compares unequal to the key and is refused like a wrong one.
    if (request.header("X-API-Key") != apiKey_) return finish(refusal("INVALID_API_KEY"));
    auto user = usersByCustomToken_.find(token);
    if (user == usersByCustomToken_.end()) return finish(refusal("INVALID_CUSTOM_TOKEN"));
    return finish(issue(user->second, true));
}

ScriptedResponse FakeIdentityService::refresh(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    const std::string token = bodyString(request, "refreshToken");
    record(Request::Kind::refresh, request, token);
    if (request.header("X-API-Key") != apiKey_) return finish(refusal("INVALID_API_KEY"));
    auto issued = refreshTokens_.find(token);
    if (issued == refreshTokens_.end() || issued->second.revoked) return finish(refusal("TOKEN_EXPIRED"));
    issued->second.revoked = true;  // each refresh token is good once
    User user{issued->second.uid, std::nullopt, std::nullopt};
    return finish(issue(user, false));
}

std::vector<FakeIdentityService::Request> FakeIdentityService::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t FakeIdentityService::count(Request::Kind kind) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& request : requests_) n += request.kind == kind;
    return n;
}

std::vector<std::string> FakeIdentityService::tokens() const {
    std::lock_guard lock(mutex_);
    // Copied out of a set: sorted, each token once, not in order of issue.
    return {seenTokens_.begin(), seenTokens_.end()};
}

std::optional<std::string> FakeIdentityService::lastIDToken() const {
    std::lock_guard lock(mutex_);
    return lastIDToken_;
}

}  // namespace test_support
