#pragma once

// The account's own backend calls: the account details, the sign-out and,
// for itself, the spam check. They bypass the HTTP client: the repository
// sets the common headers itself, sends through the session it was given and
// judges the status with its own error. A rejected request (401, 403, 720)
// clears the session: the identity client signs out and the local account
// data goes. Calls run on the executor of the task that awaits them, so the
// controller's calls write the account state on the main thread.

#include "backend/networking/HTTPMethod.hpp"
#include "backend/networking/HTTPNetworking.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/foundation/URLSession.hpp"
#include "platform/runtime/Task.hpp"

#include <exception>
#include <map>
#include <optional>
#include <string>

namespace Scribora {

struct SRAuthRepository {
    class APIError : public std::exception {
    public:
        enum class Kind { unauthorized, httpCode, invalidURL, unexpectedResponse, serverInMaintenanceMode };

        static APIError unauthorized(int statusCode) { return APIError(Kind::unauthorized, statusCode); }
        static APIError httpCode(int statusCode) { return APIError(Kind::httpCode, statusCode); }
        static APIError invalidURL() { return APIError(Kind::invalidURL, std::nullopt); }
        static APIError unexpectedResponse() { return APIError(Kind::unexpectedResponse, std::nullopt); }
        static APIError serverInMaintenanceMode() { return APIError(Kind::serverInMaintenanceMode, std::nullopt); }

        Kind kind() const { return kind_; }
        // The status of unauthorized and httpCode.
        std::optional<int> statusCode() const { return statusCode_; }
        // "Not authorized: 403", "Unexpected HTTP code: 500", ...
        const std::string& description() const { return description_; }
        const char* what() const noexcept override { return description_.c_str(); }
        bool operator==(const APIError& other) const {
            return kind_ == other.kind_ && statusCode_ == other.statusCode_;
        }

    private:
        APIError(Kind kind, std::optional<int> statusCode);
        Kind kind_;
        std::optional<int> statusCode_;
        std::string description_;
    };

    using HTTPHeaders = std::map<std::string, std::string>;

    // Repeats of one call after 408 and 429 answers, together, as the HTTP
    // client allows; then the call fails with httpCode and the last status.
    static constexpr int kMaxRepeats = SRNetworking::HTTPNetworking::kMaxRepeats;

    platform::foundation::Logger log;
    platform::foundation::URLSession session;
    platform::foundation::URL baseURL;

    // The body of a successful answer. Fails with an APIError from the
    // status, or the underlying error unchanged (the ID token's, the URL
    // session's, a cancelled wait's). Only `post` sends a POST.
    platform::runtime::Task<std::string> call(
        platform::foundation::URL url, SRNetworking::HTTPMethod httpMethod,
        std::optional<HTTPHeaders> httpHeaders = std::nullopt,
        std::optional<platform::foundation::json::Json> payload = std::nullopt) const;

    // Replaces the cached user profile with the one the backend describes;
    // never fails: a failure is logged and the cached profile stays.
    platform::runtime::Task<void> loadAccountDetails(std::string email) const;

    // Signs out of the identity client and clears the local account data.
    void clearSessionData() const;
};

}  // namespace Scribora
