/*
 * Edits a URL part by part on one URLParts value that holds the encoded form. Setters encode or
 * check their input before storing it, and getters decode a copy. Parts are checked singly when
 * set, so whether they fit together is decided only in string(), which both url() overloads go
 * through.
 */
#include "platform/foundation/URLComponents.hpp"

#include "platform/foundation/PercentEncoding.hpp"

namespace platform::foundation {
namespace {

std::optional<std::string> decoded(const std::optional<std::string>& encoded) {
    if (!encoded) return std::nullopt;
    return percentDecoded(*encoded).value_or(*encoded);
}

// None and empty text are kept apart: none removes the part, while an empty query still leaves its
// "?".
std::optional<std::string> encoded(std::optional<std::string_view> text, const CharacterSet& allowed) {
    if (!text) return std::nullopt;
    return percentEncoded(*text, allowed);
}

// "+" is encoded too: many servers read a bare "+" in a query as a space.
const CharacterSet& queryItemNameAllowed() {
    static const CharacterSet set = CharacterSet::urlQueryAllowed().removing("&=#+");
    return set;
}

const CharacterSet& queryItemValueAllowed() {
    // "=" may stay in a value because queryItems() splits at the first one only: "a=b=c" reads
    // back as name "a" and value "b=c".
    static const CharacterSet set = CharacterSet::urlQueryAllowed().removing("&#+");
    return set;
}

}  // namespace

std::optional<URLComponents> URLComponents::parse(std::string_view text) {
    auto parts = detail::URLParts::parse(text);
    if (!parts) return std::nullopt;
    URLComponents components;
    components.parts_ = std::move(*parts);
    return components;
}

URLComponents::URLComponents(const URL& url, bool resolvingAgainstBaseURL) {
    if (resolvingAgainstBaseURL || !url.baseURL()) {
        parts_ = url.parts();
    } else {
        // url.parts() are already resolved, so the unresolved reference has to be parsed again
        // from its text. For "b?x" with a base this keeps the path "b" and no host.
        parts_ = detail::URLParts::parse(url.relativeString()).value_or(detail::URLParts{});
    }
}

bool URLComponents::setScheme(std::optional<std::string_view> scheme) {
    if (scheme && !detail::isValidScheme(*scheme)) return false;
    parts_.scheme = scheme ? std::optional<std::string>(*scheme) : std::nullopt;
    return true;
}

std::optional<std::string> URLComponents::user() const { return decoded(parts_.user); }
void URLComponents::setUser(std::optional<std::string_view> user) {
    parts_.user = encoded(user, CharacterSet::urlUserAllowed());
}

std::optional<std::string> URLComponents::password() const { return decoded(parts_.password); }
void URLComponents::setPassword(std::optional<std::string_view> password) {
    parts_.password = encoded(password, CharacterSet::urlPasswordAllowed());
}

// Unlike URL::host(), an empty host is returned as empty text and not as none.
std::optional<std::string> URLComponents::host() const { return decoded(parts_.host); }
void URLComponents::setHost(std::optional<std::string_view> host) {
    // Brackets belong to the written form, not to the host.
    if (host && host->size() >= 2 && host->front() == '[' && host->back() == ']') host = host->substr(1, host->size() - 2);
    parts_.host = encoded(host, CharacterSet::urlHostAllowed().removing("[]"));
}

bool URLComponents::setPort(std::optional<long long> port) {
    // The range is checked on the wide type before narrowing; 4294967376 would otherwise become
    // port 80 where int has 32 bits.
    if (port && (*port < 0 || *port > 65535)) return false;
    parts_.port = port ? std::optional<int>(static_cast<int>(*port)) : std::nullopt;
    return true;
}

std::string URLComponents::path() const { return decoded(parts_.path).value_or(""); }
// A missing leading "/" is accepted here, since the host may be set later; string() checks the two
// together.
void URLComponents::setPath(std::string_view path) { parts_.path = percentEncoded(path, CharacterSet::urlPathAllowed()); }

std::optional<std::string> URLComponents::query() const { return decoded(parts_.query); }
void URLComponents::setQuery(std::optional<std::string_view> query) {
    parts_.query = encoded(query, CharacterSet::urlQueryAllowed());
}

std::optional<std::string> URLComponents::fragment() const { return decoded(parts_.fragment); }
void URLComponents::setFragment(std::optional<std::string_view> fragment) {
    parts_.fragment = encoded(fragment, CharacterSet::urlFragmentAllowed());
}

bool URLComponents::setPercentEncodedPath(std::string_view path) {
    // Needed before the probe, which would accept "a?b" as a path followed by a query.
    if (path.find_first_of("?#") != std::string_view::npos) return false;
    auto probe = detail::URLParts::parse(std::string("/") + std::string(path));
    if (!probe) return false;
    parts_.path = std::string(path);
    return true;
}

bool URLComponents::setPercentEncodedQuery(std::optional<std::string_view> query) {
    if (query) {
        // A "#" would pass the probe as the start of a fragment and, once written out, cut the
        // query short.
        if (query->find('#') != std::string_view::npos) return false;
        auto probe = detail::URLParts::parse("?" + std::string(*query));
        if (!probe) return false;
    }
    parts_.query = query ? std::optional<std::string>(*query) : std::nullopt;
    return true;
}

std::optional<std::vector<URLQueryItem>> URLComponents::queryItems() const {
    if (!parts_.query) return std::nullopt;
    std::vector<URLQueryItem> items;
    const std::string& query = *parts_.query;
    // Without this the loop would report one item with an empty name for a bare "?".
    if (query.empty()) return items;
    std::size_t start = 0;
    // Items are split while still encoded, so "%26" in a value does not end it. "a=1&b&&c==2"
    // gives a with "1", b without a value, an item with an empty name and no value, and c with
    // "=2".
    for (;;) {
        auto end = query.find('&', start);
        std::string_view item = std::string_view(query).substr(start, end == std::string::npos ? end : end - start);
        auto equals = item.find('=');
        URLQueryItem parsed;
        std::string_view name = item.substr(0, equals);
        parsed.name = percentDecoded(name).value_or(std::string(name));
        if (equals != std::string_view::npos) {
            std::string_view value = item.substr(equals + 1);
            parsed.value = percentDecoded(value).value_or(std::string(value));
        }
        items.push_back(std::move(parsed));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return items;
}

void URLComponents::setQueryItems(const std::optional<std::vector<URLQueryItem>>& items) {
    // The qualified name is required: inside the class, percentEncodedQuery finds the member that
    // returns the current query. An empty list leaves an empty query, while none removes it.
    parts_.query = items ? std::optional<std::string>(platform::foundation::percentEncodedQuery(*items)) : std::nullopt;
}

std::string percentEncodedQuery(const std::vector<URLQueryItem>& items) {
    std::string query;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) query += '&';
        query += percentEncoded(items[i].name, queryItemNameAllowed());
        // The "=" is written only when there is a value, even an empty one: a with "x&y", b with
        // none and c with "" give "a=x%26y&b&c=".
        if (items[i].value) query += "=" + percentEncoded(*items[i].value, queryItemValueAllowed());
    }
    return query;
}

std::optional<URL> URLComponents::url() const {
    auto text = string();
    if (!text) return std::nullopt;
    // Empty text, as from components with nothing set, gets through string() but is refused by
    // this parse, so the result is none.
    return URL::parse(*text);
}

std::optional<URL> URLComponents::url(const URL& base) const {
    auto text = string();
    if (!text) return std::nullopt;
    return URL::parse(*text, base);
}

std::optional<std::string> URLComponents::string() const {
    // The path would run into the host: host "h" with path "p" would be written as "//hp".
    if (parts_.hasAuthority() && !parts_.path.empty() && parts_.path.front() != '/') return std::nullopt;
    // Written without a host, the path "//x/y" would read back as host "x" and path "/y".
    if (!parts_.hasAuthority() && parts_.path.substr(0, 2) == "//") return std::nullopt;
    std::string text = parts_.serialized();
    // The parts were encoded on the way in; what still fails to parse is a
    // combination no URL can hold (a colon in a first relative segment, ...).
    if (!text.empty() && !detail::URLParts::parse(text)) return std::nullopt;
    return text;
}

}  // namespace platform::foundation
