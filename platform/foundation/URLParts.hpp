#pragma once

// The parsed parts of a URL reference, in their percent-encoded form: the one
// parser, serialiser and resolver behind URL and URLComponents.

#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation::detail {

struct URLParts {
    std::optional<std::string> scheme;
    std::optional<std::string> user;
    std::optional<std::string> password;
    // Without the brackets of an IPv6 literal; empty for "file:///...".
    std::optional<std::string> host;
    std::optional<int> port;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;

    bool hasAuthority() const { return host || user || password || port; }

    // Strict reference syntax: nullopt for a character a part may not hold,
    // a "%" without two hex digits, a bad IPv6 literal or a port above 65535.
    static std::optional<URLParts> parse(std::string_view text);

    // The reference as text. A path that would read as an authority or a
    // scheme gets a "/." or "./" prefix (RFC 3986, sections 3.3 and 4.2).
    std::string serialized() const;

    // This reference resolved against an absolute `base`, dot segments removed.
    URLParts resolvedAgainst(const URLParts& base) const;

    bool operator==(const URLParts&) const = default;
};

bool isValidScheme(std::string_view scheme);
std::string removeDotSegments(std::string_view path);

}  // namespace platform::foundation::detail
