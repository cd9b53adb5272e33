/*
 * Turns a session into the JSON text kept between runs and back, and reads the service's sign-in
 * and refresh answers into the same structures. The two answers share one token reader, while the
 * stored record has its own layout. A bad stored record yields no session, whereas a bad answer
 * throws to the caller.
 */
#include "platform/services/IdentityRecords.hpp"

#include "platform/foundation/Json.hpp"

#include <algorithm>
#include <cmath>

namespace platform::services::identity {

namespace json = platform::foundation::json;

namespace {

using Seconds = std::chrono::duration<double>;

std::optional<foundation::URL> photoURLFrom(const std::optional<std::string>& text) {
    // An address that does not parse leaves the user without a photo rather than failing the whole
    // record.
    return text ? foundation::URL::parse(*text) : std::nullopt;
}

IdentityUser decodeUser(const json::Json& j) {
    return IdentityUser{json::required<std::string>(j, "uid"), json::optional<std::string>(j, "email"),
                        photoURLFrom(json::optional<std::string>(j, "photoURL"))};
}

runtime::WallTime::duration wallDuration(double seconds) {
    return std::chrono::duration_cast<runtime::WallTime::duration>(Seconds(seconds));
}

Tokens decodeTokens(const json::Json& j, const std::optional<std::string>& fallbackRefreshToken) {
    // Without a fallback, as at sign-in, a missing refresh token throws; with one, as at refresh,
    // the token already held stays in use.
    auto refreshToken = fallbackRefreshToken ? json::optional<std::string>(j, "refreshToken")
                                             : std::optional(json::required<std::string>(j, "refreshToken"));
    return Tokens{json::required<std::string>(j, "idToken"), refreshToken.value_or(fallbackRefreshToken.value_or("")),
                  expiryAfter(json::required<double>(j, "expiresIn"))};
}

}  // namespace

std::string encodeSession(const Session& session) {
    json::Json j = json::Json::object();
    j["uid"] = session.user.uid;
    json::setIfPresent(j, "email", session.user.email);
    if (session.user.photoURL) j["photoURL"] = session.user.photoURL->absoluteString();
    j["idToken"] = session.idToken;
    j["refreshToken"] = session.refreshToken;
    // Written as seconds since the clock's epoch, fraction included, so the record does not depend
    // on the clock's tick; decodeSession reads the same unit.
    j["expiresAt"] = Seconds(session.expiresAt.time_since_epoch()).count();
    return json::serialize(j);
}

std::optional<Session> decodeSession(std::string_view bytes) {
    try {
        const auto j = json::parse(bytes);
        const double expiresAt = json::required<double>(j, "expiresAt");
        // Half the clock's range either way: what lies beyond is no time this
        // client wrote, and converting it would overflow.
        const double representable = Seconds(runtime::WallTime::duration::max()).count() / 2;
        // The finite check is needed on its own: NaN compares false with everything and would pass
        // the range test.
        if (!std::isfinite(expiresAt) || std::abs(expiresAt) > representable) return std::nullopt;
        const auto latest = runtime::wallNow() + kLongestLifetime;
        return Session{decodeUser(j), json::required<std::string>(j, "idToken"),
                       json::required<std::string>(j, "refreshToken"),
                       std::min(runtime::WallTime(wallDuration(expiresAt)), latest)};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

Session decodeSignInAnswer(std::string_view body) {
    const auto j = json::parse(body);
    auto tokens = decodeTokens(j, std::nullopt);
    // Here the user sits under its own "user" key, unlike the flat record encodeSession writes.
    return Session{decodeUser(json::required<json::Json>(j, "user")), std::move(tokens.idToken),
                   std::move(tokens.refreshToken), tokens.expiresAt};
}

Tokens decodeRefreshAnswer(std::string_view body, const std::string& refreshToken) {
    return decodeTokens(json::parse(body), refreshToken);
}

runtime::WallTime expiryAfter(double expiresIn) {
    const double longest = Seconds(kLongestLifetime).count();
    // NaN, infinity and negative lifetimes count as already expired. So -5 gives now, 3600 gives
    // an hour from now, and 1e12 is cut to 31,536,000 seconds.
    if (!std::isfinite(expiresIn) || expiresIn < 0) expiresIn = 0;
    return runtime::wallNow() + wallDuration(std::min(expiresIn, longest));
}

}  // namespace platform::services::identity
