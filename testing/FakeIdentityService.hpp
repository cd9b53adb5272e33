#pragma once

// The hosted identity service on the loopback server, speaking the protocol
// of platform/services/README.md: users by custom token, ID tokens with a
// lifetime the test sets, refusals, refresh tokens the test can revoke,
// answer delays and the record of every request.

#include "testing/LoopbackServer.hpp"

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace test_support {

class FakeIdentityService {
public:
    // What the application's configuration resource must name (unless the
    // service is made to take another key).
    static constexpr const char* kAPIKey = "test-identity-api-key";

    struct User {
        std::string uid;
        std::optional<std::string> email;
        std::optional<std::string> photoURL;
    };
    struct Request {
        enum class Kind { signIn, refresh };
        Kind kind;
        // The custom or refresh token asked with; empty when none was sent.
        std::string token;
        std::optional<std::string> apiKey;
    };

    explicit FakeIdentityService(std::string apiKey = kAPIKey);

    // The service's base address, ending in "/".
    std::string url() const { return server_.url("/"); }

    // Signs `customToken` in as `user`; any other custom token is refused (400).
    void addUser(const std::string& customToken, User user);
    // How long the ID tokens issued from now on live (an hour unless set).
    void setTokenLifetime(std::chrono::seconds lifetime);
    // Refuses every refresh with a token issued so far to `uid` (400).
    void revokeRefreshTokens(const std::string& uid);
    // Answers every request with this status and no body; none goes back to normal.
    void setOutage(std::optional<int> status);
    // Real time each answer waits before it goes out.
    void setAnswerDelay(std::chrono::milliseconds delay);

    std::vector<Request> requests() const;
    std::size_t count(Request::Kind kind) const;
    // Every custom, ID and refresh token the service has seen or issued.
    std::vector<std::string> tokens() const;
    // The ID token issued last, none before the first.
    std::optional<std::string> lastIDToken() const;

    LoopbackServer& server() { return server_; }

private:
    struct Issued {
        std::string uid;
        bool revoked = false;
    };
    ScriptedResponse signIn(const RecordedRequest& request);
    ScriptedResponse refresh(const RecordedRequest& request);
    ScriptedResponse issue(const User& user, bool withUser);
    ScriptedResponse finish(ScriptedResponse response) const;
    void record(Request::Kind kind, const RecordedRequest& request, const std::string& token);

    const std::string apiKey_;
    mutable std::mutex mutex_;
    std::map<std::string, User> usersByCustomToken_;
    std::map<std::string, Issued> refreshTokens_;
    std::set<std::string> seenTokens_;
    std::optional<std::string> lastIDToken_;
    std::vector<Request> requests_;
    std::chrono::seconds lifetime_{3600};
    std::optional<int> outage_;
    std::chrono::milliseconds delay_{0};
    int serial_ = 0;
    // Last: its handlers use the fields above.
    LoopbackServer server_;
};

}  // namespace test_support
