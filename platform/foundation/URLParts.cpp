/*
 * Splits a URL reference into parts, writes parts back as text, and resolves one reference against
 * another, leaving percent escapes undecoded. Parsing runs left to right over a shrinking view:
 * scheme, authority, path, query and fragment are cut off in that order, and the first part that
 * breaks its grammar ends the parse with no result. Small character predicates state what each
 * part may hold, and one template applies them together with the escape check. Resolution picks
 * parts from the reference or the base and then removes dot segments from the paths it takes or
 * merges from the reference.
 */
#include "platform/foundation/URLParts.hpp"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform::foundation::detail {
namespace {

// The cast matters because the ctype functions are undefined for negative values other than EOF,
// which a plain char holding a byte above 0x7F may be.
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool isAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isUnreserved(char c) {
    return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

bool isSubDelim(char c) {
    switch (c) {
        case '!': case '$': case '&': case '\'': case '(': case ')':
        case '*': case '+': case ',': case ';': case '=':
            return true;
        default:
            return false;
    }
}

// True when `text` holds only characters `allowed` accepts and well-formed escapes.
template <class Allowed>
bool holdsOnly(std::string_view text, Allowed allowed) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // A "%" needs two more characters inside the text: in "a%4" the sign is at 1 and 1 + 2
            // reaches the size 3, so it fails before text[i + 2] is read.
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
            // Skips the two digits; the loop's own increment then steps past the last one.
            i += 2;
        } else if (!allowed(c)) {
            return false;
        }
    }
    // Empty text gets here too, so an empty part is accepted by this check.
    return true;
}

// The sets build on each other: a query takes what a path takes plus "?", while "#", "[" and "]"
// are in none of them and must be written as escapes.
bool isPathChar(char c) { return isUnreserved(c) || isSubDelim(c) || c == ':' || c == '@' || c == '/'; }
bool isQueryChar(char c) { return isPathChar(c) || c == '?'; }
bool isUserInfoChar(char c) { return isUnreserved(c) || isSubDelim(c) || c == ':'; }
bool isRegNameChar(char c) { return isUnreserved(c) || isSubDelim(c); }

bool isValidIPv6Literal(std::string_view literal) {
    std::string_view address = literal;
    if (auto zone = literal.find('%'); zone != std::string_view::npos) {
        // A zone identifier is written "%25" and then its own characters.
        std::string_view zoneId = literal.substr(zone);
        // A size of 3 means "%25" with nothing after it, an empty zone. For "fe80::1%25eth0" the
        // zone characters are "eth0" and the address left to check is "fe80::1".
        if (zoneId.substr(0, 3) != "%25" || zoneId.size() == 3) return false;
        if (!holdsOnly(zoneId.substr(3), isUnreserved)) return false;
        address = literal.substr(0, zone);
    }
    in6_addr parsed{};
    // inet_pton needs a terminated string, which a view into the middle of a URL is not, hence the
    // copy. It returns 1 for a well-formed address.
    return inet_pton(AF_INET6, std::string(address).c_str(), &parsed) == 1;
}

bool parsePort(std::string_view digits, std::optional<int>& port) {
    if (digits.empty()) return true;  // "host:" names no port
    int value = 0;
    // from_chars reports a number too large for int as an error, so a very long run of digits
    // fails instead of wrapping.
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value > 65535) return false;
    // from_chars accepts a leading minus: "-1" becomes -1, which passes the upper limit above, and
    // it is this test that rejects it.
    if (!std::all_of(digits.begin(), digits.end(), isDigit)) return false;
    port = value;
    return true;
}

// Fills parts as it goes, so on false some fields may already be set; parse then drops the whole
// object.
bool parseAuthority(std::string_view authority, URLParts& parts) {
    std::string_view hostPort = authority;
    // The last "@" ends the user information. In "a@b@host" that leaves "a@b", which fails because
    // isUserInfoChar does not take "@".
    if (auto at = authority.rfind('@'); at != std::string_view::npos) {
        std::string_view userInfo = authority.substr(0, at);
        if (!holdsOnly(userInfo, isUserInfoChar)) return false;
        // The first colon separates the two, so "u:p:q" gives user "u" and password "p:q". "u:"
        // sets an empty password, while "u" leaves it unset.
        if (auto colon = userInfo.find(':'); colon != std::string_view::npos) {
            parts.user = std::string(userInfo.substr(0, colon));
            parts.password = std::string(userInfo.substr(colon + 1));
        } else {
            parts.user = std::string(userInfo);
        }
        hostPort = authority.substr(at + 1);
    }
    std::string_view portText;
    // Brackets are handled first because the colons inside them do not introduce a port. For
    // "[::1]:8080" the closing bracket is at 4, the literal is "::1" and the port text is "8080";
    // anything but a colon after the bracket is an error.
    if (!hostPort.empty() && hostPort.front() == '[') {
        auto close = hostPort.find(']');
        if (close == std::string_view::npos) return false;
        std::string_view literal = hostPort.substr(1, close - 1);
        if (!isValidIPv6Literal(literal)) return false;
        parts.host = std::string(literal);
        std::string_view rest = hostPort.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return false;
            portText = rest.substr(1);
        }
    } else {
        // Cutting at the first colon refuses an address without brackets: "::1" would give an
        // empty host and the port text ":1", which parsePort rejects.
        auto colon = hostPort.find(':');
        std::string_view host = hostPort.substr(0, colon);
        if (!holdsOnly(host, isRegNameChar)) return false;
        parts.host = std::string(host);
        if (colon != std::string_view::npos) portText = hostPort.substr(colon + 1);
    }
    return parsePort(portText, parts.port);
}

}  // namespace

bool isValidScheme(std::string_view scheme) {
    if (scheme.empty() || !isAlpha(scheme.front())) return false;
    return std::all_of(scheme.begin(), scheme.end(), [](char c) {
        return isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.';
    });
}

std::optional<URLParts> URLParts::parse(std::string_view text) {
    // Empty text is refused, although a reference consisting of "#" alone is accepted with an
    // empty path.
    if (text.empty()) return std::nullopt;
    URLParts parts;
    std::string_view rest = text;

    // A colon counts as the end of a scheme when it comes before any "/", "?" or "#", so "a/b:c"
    // has none. For "1a:b" the scheme test fails, the text falls through as a path, and the
    // first-segment check below rejects it.
    if (auto colon = rest.find_first_of(":/?#"); colon != std::string_view::npos && rest[colon] == ':' &&
                                                 isValidScheme(rest.substr(0, colon))) {
        parts.scheme = std::string(rest.substr(0, colon));
        rest.remove_prefix(colon + 1);
    }
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        auto end = rest.find_first_of("/?#");
        if (!parseAuthority(rest.substr(0, end), parts)) return std::nullopt;
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    }
    auto pathEnd = rest.find_first_of("?#");
    std::string_view path = rest.substr(0, pathEnd);
    if (!holdsOnly(path, isPathChar)) return std::nullopt;
    // Without scheme or authority, a colon in the first segment would read as a scheme.
    if (!parts.scheme && !parts.hasAuthority() && path.substr(0, path.find('/')).find(':') != std::string_view::npos)
        return std::nullopt;
    // "/." before "//" is how a path without an authority is written so that it does not
    // read as one; reading it back gives the path itself.
    if (parts.scheme && !parts.hasAuthority() && path.starts_with("/.//")) path.remove_prefix(2);
    parts.path = std::string(path);
    rest = pathEnd == std::string_view::npos ? std::string_view() : rest.substr(pathEnd);

    if (!rest.empty() && rest.front() == '?') {
        auto end = rest.find('#');
        // The count is end - 1 because the view starts after the "?": for "?a#b" end is 2 and one
        // character is taken. A lone "?" gives a query that is set but empty, which differs from
        // no query and is kept by serialized.
        std::string_view query = rest.substr(1, end == std::string_view::npos ? end : end - 1);
        if (!holdsOnly(query, isQueryChar)) return std::nullopt;
        parts.query = std::string(query);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    }
    if (!rest.empty() && rest.front() == '#') {
        std::string_view fragment = rest.substr(1);
        // "#" is not a query character, so a second one inside the fragment makes the parse fail.
        if (!holdsOnly(fragment, isQueryChar)) return std::nullopt;
        parts.fragment = std::string(fragment);
    }
    return parts;
}

std::string URLParts::serialized() const {
    std::string out;
    if (scheme) out += *scheme + ":";
    if (hasAuthority()) {
        out += "//";
        // A password without a user still needs this section and is written as ":password@".
        if (user || password) {
            out += user.value_or("");
            if (password) out += ":" + *password;
            out += "@";
        }
        // The conditional yields a temporary string in both cases; binding it to the reference
        // keeps it alive to the end of the block.
        const std::string& hostText = host ? *host : std::string();
        // A parsed host name cannot hold a colon, so a colon marks an IPv6 literal, whose brackets
        // parse removed.
        if (hostText.find(':') != std::string::npos)
            out += "[" + hostText + "]";
        else
            out += hostText;
        if (port) out += ":" + std::to_string(*port);
    } else if (path.starts_with("//")) {
        // Without an authority, "//" would start one.
        out += "/.";
    } else if (!scheme && path.substr(0, path.find('/')).find(':') != std::string::npos) {
        // A colon in the first segment would make it a scheme.
        out += "./";
    }
    out += path;
    if (query) out += "?" + *query;
    if (fragment) out += "#" + *fragment;
    return out;
}

std::string removeDotSegments(std::string_view input) {
    std::string output;
    // Each pass shortens input, so the loop ends. For "/a/b/../c" the output grows to "/a/b", the
    // "/../" cuts it back to "/a", and the result is "/a/c".
    while (!input.empty()) {
        if (input.substr(0, 3) == "../") {
            input.remove_prefix(3);
        } else if (input.substr(0, 2) == "./") {
            input.remove_prefix(2);
        } else if (input.substr(0, 3) == "/./") {
            input.remove_prefix(2);
        } else if (input == "/.") {
            input = "/";
        } else if (input.substr(0, 4) == "/../" || input == "/..") {
            // One slash must stay at the front of what remains, since it begins the next segment;
            // size 3 is the bare "/..", which ends the path with "/".
            input = input.size() == 3 ? std::string_view("/") : input.substr(3);
            auto lastSlash = output.rfind('/');
            // With no slash in the output there is no parent to go back to, so it is emptied;
            // "/../a" therefore gives "/a".
            output.erase(lastSlash == std::string::npos ? 0 : lastSlash);
        } else if (input == "." || input == "..") {
            input = {};
        } else {
            // A leading slash belongs to its segment, so the search starts after it. An empty
            // segment is kept: "//a" moves "/" across and leaves "/a".
            auto next = input.find('/', input.front() == '/' ? 1 : 0);
            output.append(input.substr(0, next));
            input = next == std::string_view::npos ? std::string_view() : input.substr(next);
        }
    }
    return output;
}

URLParts URLParts::resolvedAgainst(const URLParts& base) const {
    // A reference with its own scheme takes nothing from the base.
    if (scheme) {
        URLParts target = *this;
        target.path = removeDotSegments(path);
        return target;
    }
    URLParts target;
    target.scheme = base.scheme;
    if (hasAuthority()) {
        target.user = user;
        target.password = password;
        target.host = host;
        target.port = port;
        target.path = removeDotSegments(path);
        target.query = query;
    } else {
        target.user = base.user;
        target.password = base.password;
        target.host = base.host;
        target.port = base.port;
        if (path.empty()) {
            target.path = base.path;
            target.query = query ? query : base.query;
        } else {
            if (path.front() == '/') {
                target.path = removeDotSegments(path);
            } else if (base.hasAuthority() && base.path.empty()) {
                target.path = removeDotSegments("/" + path);
            } else {
                // The base's last segment is replaced: "../d" against "/a/b/c" merges to
                // "/a/b/../d", which reduces to "/a/d".
                auto lastSlash = base.path.rfind('/');
                std::string merged =
                    lastSlash == std::string::npos ? path : base.path.substr(0, lastSlash + 1) + path;
                target.path = removeDotSegments(merged);
            }
            target.query = query;
        }
    }
    // The fragment comes from the reference in each case; that of the base is not inherited.
    target.fragment = fragment;
    return target;
}

}  // namespace platform::foundation::detail
