#pragma once

// A URL taken apart into editable parts. Plain accessors give decoded text and
// setters take unencoded text, percent-encoding what the part may not hold;
// the percentEncoded... members work on the text as it stands in the URL.

#include "platform/foundation/URL.hpp"
#include "platform/foundation/URLParts.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::foundation {

struct URLQueryItem {
    std::string name;
    // None for an item written without "=" ("?flag"); empty for "?flag=".
    std::optional<std::string> value;

    bool operator==(const URLQueryItem&) const = default;
};

class URLComponents {
public:
    URLComponents() = default;
    // nullopt when `text` is not a valid URL reference.
    static std::optional<URLComponents> parse(std::string_view text);
    // The parts of `url`; of its absolute form unless told not to resolve it
    // (then only the relative reference is kept).
    explicit URLComponents(const URL& url, bool resolvingAgainstBaseURL = true);

    const std::optional<std::string>& scheme() const { return parts_.scheme; }
    // False, and nothing changed, for a text that is not a scheme.
    bool setScheme(std::optional<std::string_view> scheme);

    std::optional<std::string> user() const;
    void setUser(std::optional<std::string_view> user);
    std::optional<std::string> password() const;
    void setPassword(std::optional<std::string_view> password);
    // Without IPv6 brackets; set "::1" for an IPv6 host.
    std::optional<std::string> host() const;
    void setHost(std::optional<std::string_view> host);
    std::optional<int> port() const { return parts_.port; }
    // False, and nothing changed, for a port outside 0...65535.
    bool setPort(std::optional<long long> port);

    std::string path() const;
    void setPath(std::string_view path);
    std::optional<std::string> query() const;
    void setQuery(std::optional<std::string_view> query);
    std::optional<std::string> fragment() const;
    void setFragment(std::optional<std::string_view> fragment);

    const std::string& percentEncodedPath() const { return parts_.path; }
    // False, and nothing changed, when the text holds what the part may not.
    bool setPercentEncodedPath(std::string_view path);
    const std::optional<std::string>& percentEncodedQuery() const { return parts_.query; }
    bool setPercentEncodedQuery(std::optional<std::string_view> query);
    const std::optional<std::string>& percentEncodedFragment() const { return parts_.fragment; }

    // The query split at "&" and each item at its first "=", names and values
    // decoded, in order, duplicates kept. None without a query; empty for "?".
    std::optional<std::vector<URLQueryItem>> queryItems() const;
    // Replaces the query; none removes it. "&", "=" (in names), "#" and "+"
    // are encoded so that each item reads back as it was given.
    void setQueryItems(const std::optional<std::vector<URLQueryItem>>& items);

    // The URL these parts make; nullopt when they do not form one (a path
    // without a leading "/" next to a host, or "//" at the start of a path
    // without a host).
    std::optional<URL> url() const;
    std::optional<URL> url(const URL& base) const;
    std::optional<std::string> string() const;

    bool operator==(const URLComponents&) const = default;

private:
    detail::URLParts parts_;
};

// The query items of `items` as query text (the form setQueryItems writes).
std::string percentEncodedQuery(const std::vector<URLQueryItem>& items);

}  // namespace platform::foundation
