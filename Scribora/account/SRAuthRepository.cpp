#include "Scribora/account/SRAuthRepository.hpp"

#include "Scribora/account/AccountDetailsResponse.hpp"
#include "Scribora/account/LocalAccountData.hpp"
#include "Scribora/account/UserProfile.hpp"
#include "backend/networking/CommonHeaders.hpp"
#include "backend/networking/StatusHandling.hpp"
#include "platform/runtime/Sleep.hpp"
#include "platform/services/IdentityClient.hpp"

namespace Scribora {

namespace foundation = platform::foundation;
namespace json = foundation::json;
namespace runtime = platform::runtime;
namespace headers = SRNetworking::CommonHeaders;
using runtime::Task;
using SRNetworking::HTTPMethod;
using APIError = SRAuthRepository::APIError;

namespace {

constexpr const char* kCallMethod = "call(url:httpMethod:httpHeaders:payload:)";
constexpr const char* kSpamCheckPath = "api/auth/spam-check";
constexpr auto kRequestTimeout = std::chrono::seconds(60);

std::string describe(APIError::Kind kind, std::optional<int> statusCode) {
    switch (kind) {
    case APIError::Kind::unauthorized: return "Not authorized: " + std::to_string(statusCode.value_or(0));
    case APIError::Kind::httpCode: return "Unexpected HTTP code: " + std::to_string(statusCode.value_or(0));
    case APIError::Kind::invalidURL: return "Invalid URL";
    case APIError::Kind::unexpectedResponse: return "Unexpected response from the server";
    case APIError::Kind::serverInMaintenanceMode: return "Server is under maintenance, please try after some time";
    }
    return "Unexpected response from the server";
}

struct Call {
    foundation::URL url;
    HTTPMethod method;
    std::optional<SRAuthRepository::HTTPHeaders> headers;
    std::optional<json::Json> payload;
    // Repeats after 408 and 429 so far.
    int repeats = 0;
    // The spam check's own 408 does not start another spam check.
    bool isSpamCheck = false;
};

// The request with the common headers; the ID token is asked for when a user
// is signed in, and its failure fails the call before anything is sent.
Task<foundation::URLRequest> makeRequest(Call call) {
    foundation::URLRequest request(call.url, kRequestTimeout);
    request.setHTTPMethod(call.method == HTTPMethod::post ? "POST" : "GET");
    if (call.headers) {
        for (const auto& [name, value] : *call.headers) request.setValue(value, name);
    }
    request.setValue("desktop-active", headers::platformType);
    request.setValue(headers::productValue, headers::product);
    if (const auto profile = UserProfile::stored(); profile && profile->isPremium) {
        request.setValue(*profile->isPremium ? "true" : "false", headers::premium);
    }
    auto identity = platform::services::IdentityClient::shared();
    if (auto user = identity.currentUser()) {
        auto fetching = identity.idToken(*user);
        const std::string idToken = co_await fetching;
        request.setValue(idToken, headers::userIDToken);
    }
    if (call.method == HTTPMethod::post) {
        request.addValue(headers::jsonContentType, headers::contentType);
        request.addValue(headers::jsonContentType, headers::accept);
    }
    if (call.payload) request.setHTTPBody(json::serialize(*call.payload));
    co_return request;
}

Task<std::string> perform(SRAuthRepository repository, Call call) {
    auto making = makeRequest(call);
    const foundation::URLRequest request = co_await making;
    auto loading = repository.session.data(request);
    auto result = co_await loading;
    const int status = result.response.statusCode();

    if (status >= 200 && status <= 299) co_return std::move(result.data);
    switch (status) {
    case 401:
    case 403:
    case 720: repository.clearSessionData(); throw APIError::unauthorized(status);
    case 404:
        repository.log.error("%s > 404 %s not found", kCallMethod, call.url.absoluteString());
        throw APIError::httpCode(404);
    case 408:
    case 429: break;
    case 712: throw APIError::serverInMaintenanceMode();
    default: throw APIError::httpCode(status);
    }

    if (call.repeats >= SRAuthRepository::kMaxRepeats || (status == 408 && call.isSpamCheck)) {
        throw APIError::httpCode(status);
    }
    if (status == 408) {
        // Its body is dropped; its failure is the call's.
        Call spamCheck{repository.baseURL.appendingPathComponent(kSpamCheckPath), HTTPMethod::get,
                       SRAuthRepository::HTTPHeaders{{headers::accept, headers::lenientContentType}}, std::nullopt, 0,
                       true};
        auto checking = perform(repository, std::move(spamCheck));
        co_await checking;
    } else {
        // A cancelled wait ends the call with the cancellation.
        const auto wait = SRNetworking::retryAfterDelay(result.response.value("retry-after"));
        if (wait > runtime::Duration::zero()) co_await runtime::sleep(wait);
    }
    ++call.repeats;
    auto repeating = perform(repository, std::move(call));
    co_return co_await repeating;
}

Task<void> loadDetails(SRAuthRepository repository, std::string email) {
    constexpr const char* method = "loadAccountDetails(for:)";
    auto calling = repository.call(repository.baseURL.appendingPathComponent("api/auth/get-account-details"),
                                   HTTPMethod::post, std::nullopt, json::Json{{"email", email}});
    try {
        const std::string body = co_await calling;
        UserProfile::store(UserProfile(AccountDetailsResponse::decode(body)));
    } catch (const std::exception& error) {
        // Nothing stored: the cached profile stays as it was.
        repository.log.error("%s > failed: %{public}@", method, error);
    }
    repository.log.info("%s > loaded", method);
}

}  // namespace

APIError::APIError(Kind kind, std::optional<int> statusCode)
    : kind_(kind), statusCode_(statusCode), description_(describe(kind, statusCode)) {}

Task<std::string> SRAuthRepository::call(foundation::URL url, HTTPMethod httpMethod,
                                         std::optional<HTTPHeaders> httpHeaders,
                                         std::optional<json::Json> payload) const {
    return perform(*this, Call{std::move(url), httpMethod, std::move(httpHeaders), std::move(payload)});
}

Task<void> SRAuthRepository::loadAccountDetails(std::string email) const {
    return loadDetails(*this, std::move(email));
}

void SRAuthRepository::clearSessionData() const {
    try {
        platform::services::IdentityClient::shared().signOut();
    } catch (const std::exception& error) {
        log.error("%s > the identity client's sign-out failed, clearing only the local data: %{public}@",
                  "clearSessionData()", error);
    }
    clearLocalAccountData();
}

}  // namespace Scribora
