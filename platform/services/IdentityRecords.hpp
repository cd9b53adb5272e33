#pragma once

// What the identity client keeps in the secret store and reads from the
// service's answers. Internal to IdentityClient; both are outside input.

#include "platform/services/IdentityClient.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace platform::services::identity {

// No lifetime the service names is taken as longer than a year.
inline constexpr std::chrono::hours kLongestLifetime{365 * 24};

// The user and its tokens: what the secret store keeps.
struct Session {
    IdentityUser user;
    std::string idToken;
    std::string refreshToken;
    runtime::WallTime expiresAt;
};

std::string encodeSession(const Session& session);
// None for a record that does not read or whose expiry the clock cannot
// hold; an expiry further out than any answer gives is brought back to that.
std::optional<Session> decodeSession(std::string_view bytes);

struct Tokens {
    std::string idToken;
    std::string refreshToken;
    runtime::WallTime expiresAt;
};

// The answers of a sign-in and of a refresh asked with `refreshToken` (kept
// when the answer names none). Throw foundation::json::DecodingError.
Session decodeSignInAnswer(std::string_view body);
Tokens decodeRefreshAnswer(std::string_view body, const std::string& refreshToken);

// When a token that lives `expiresIn` seconds from now runs out: no sooner
// than now, no later than kLongestLifetime from now.
runtime::WallTime expiryAfter(double expiresIn);

}  // namespace platform::services::identity
