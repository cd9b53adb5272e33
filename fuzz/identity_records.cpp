// The identity client's stored sign-in (a file any process of the user can
// write) and the identity service's answers: each reads or is refused, never
// overflows the clock, and a stored sign-in that reads writes back to one
// that reads the same.
//
// Input: a selector byte (0: stored sign-in, 1: sign-in answer, else a
// refresh answer), then the bytes.

#include "fuzz/FuzzInput.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/services/IdentityRecords.hpp"

namespace identity = platform::services::identity;
namespace runtime = platform::runtime;

namespace {

void checkExpiry(runtime::WallTime expiresAt) {
    if (expiresAt > runtime::wallNow() + identity::kLongestLifetime) {
        fuzzing::violated("no expiry lies further out than the longest lifetime");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzInput input(data, size);
    const auto selector = input.byte();
    const auto bytes = input.rest();
    const auto before = runtime::wallNow();
    try {
        if (selector == 0) {
            const auto session = identity::decodeSession(bytes);
            if (!session) return 0;
            checkExpiry(session->expiresAt);
            const auto again = identity::decodeSession(identity::encodeSession(*session));
            if (!again || again->user != session->user || again->idToken != session->idToken ||
                again->refreshToken != session->refreshToken) {
                fuzzing::violated("a stored sign-in that reads writes back to one that reads the same");
            }
        } else if (selector == 1) {
            const auto session = identity::decodeSignInAnswer(bytes);
            if (session.expiresAt < before) fuzzing::violated("an answered token expires no sooner than now");
            checkExpiry(session.expiresAt);
            if (!identity::decodeSession(identity::encodeSession(session))) {
                fuzzing::violated("a sign-in that was answered can be stored and read back");
            }
        } else {
            const auto tokens = identity::decodeRefreshAnswer(bytes, "refresh-asked-with");
            if (tokens.expiresAt < before) fuzzing::violated("an answered token expires no sooner than now");
            checkExpiry(tokens.expiresAt);
        }
    } catch (const platform::foundation::json::DecodingError&) {
        // An answer that does not read: the client reports invalidResponse.
    }
    return 0;
}
