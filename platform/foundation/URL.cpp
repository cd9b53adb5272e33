/*
 * Builds immutable URL values from text, from text plus a base, or from a file path, and answers
 * questions about their parts. Parsing, resolving and writing out are left to URLParts; the
 * constructor then fixes the relative and absolute texts once. Accessors read the resolved, still
 * encoded parts and decode on the way out, so changing a URL means copying its parts and building
 * a new value.
 */
#include "platform/foundation/URL.hpp"

#include "platform/foundation/PercentEncoding.hpp"

#include <algorithm>
#include <cctype>
#include <ostream>

namespace platform::foundation {
namespace {

// Text that cannot be decoded is returned still encoded, so none means only that the part is
// absent.
std::optional<std::string> decodedOrNone(const std::optional<std::string>& encoded) {
    if (!encoded) return std::nullopt;
    return percentDecoded(*encoded).value_or(*encoded);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The four-iterator form makes texts of different length unequal. The casts are needed because
    // tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

URL::URL(std::string relative, detail::URLParts parts, std::shared_ptr<const URL> base)
    : relative_(std::move(relative)), parts_(std::move(parts)), base_(std::move(base)) {
    absolute_ = base_ ? parts_.serialized() : relative_;
}

URL URL::absolute(detail::URLParts parts) {
    // Written out before the move, since the order in which arguments are evaluated is not fixed.
    std::string text = parts.serialized();
    return URL(std::move(text), std::move(parts), nullptr);
}

std::optional<URL> URL::parse(std::string_view text) {
    auto parts = detail::URLParts::parse(text);
    if (!parts) return std::nullopt;
    return URL(std::string(text), std::move(*parts), nullptr);
}

std::optional<URL> URL::parse(std::string_view text, const URL& base) {
    auto parts = detail::URLParts::parse(text);
    if (!parts) return std::nullopt;
    auto resolved = parts->resolvedAgainst(base.parts_);
    // A reference that resolves to nothing at all (a dot against a relative
    // base of one segment) names no address, as the empty text names none.
    if (resolved.serialized().empty()) return std::nullopt;
    // The base is copied in its absolute form, so the new URL does not depend on the caller's
    // object and chains of bases stay one level deep.
    return URL(std::string(text), std::move(resolved), std::make_shared<const URL>(base.absoluteURL()));
}

URL URL::fileURL(const std::filesystem::path& path, bool isDirectory) {
    // Normalizing works on the text alone: "/tmp/a/../b" becomes "/tmp/b" without following links
    // or checking that the file exists.
    std::string encoded = percentEncoded(std::filesystem::absolute(path).lexically_normal().string(),
                                         CharacterSet::urlPathAllowed());
    if (isDirectory && (encoded.empty() || encoded.back() != '/')) encoded += '/';
    detail::URLParts parts;
    parts.scheme = "file";
    parts.host = "";
    parts.path = std::move(encoded);
    return absolute(std::move(parts));
}

URL URL::absoluteURL() const { return base_ ? absolute(parts_) : *this; }

std::optional<std::string> URL::user() const { return decodedOrNone(parts_.user); }
std::optional<std::string> URL::password() const { return decodedOrNone(parts_.password); }

std::optional<std::string> URL::host() const {
    if (!parts_.host || parts_.host->empty()) return std::nullopt;
    return decodedOrNone(parts_.host);
}

std::string URL::path() const { return percentDecoded(parts_.path).value_or(parts_.path); }

std::vector<std::string> URL::pathComponents() const {
    std::vector<std::string> components;
    std::string_view path = parts_.path;
    if (!path.empty() && path.front() == '/') components.emplace_back("/");
    std::size_t start = 0;
    // Splitting comes before decoding so that an encoded slash stays inside its segment:
    // "/a//b%2Fc/" gives "/", "a" and "b/c". After the last segment start becomes size + 1, which
    // ends the loop.
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) {
            std::string_view segment = path.substr(start, end - start);
            components.push_back(percentDecoded(segment).value_or(std::string(segment)));
        }
        start = end + 1;
    }
    return components;
}

std::string URL::lastPathComponent() const {
    auto components = pathComponents();
    // "/a/" gives "a", and "/" gives "/" itself.
    return components.empty() ? std::string() : components.back();
}

bool URL::isFileURL() const { return parts_.scheme && equalsIgnoringCase(*parts_.scheme, "file"); }

bool URL::isHTTP() const {
    return parts_.scheme && (equalsIgnoringCase(*parts_.scheme, "http") || equalsIgnoringCase(*parts_.scheme, "https"));
}

bool URL::isSecureOrLocalHTTP() const {
    const auto name = host();
    if (!parts_.scheme || !name) return false;
    if (equalsIgnoringCase(*parts_.scheme, "https")) return true;
    return equalsIgnoringCase(*parts_.scheme, "http") && (equalsIgnoringCase(*name, "localhost") || *name == "127.0.0.1");
}

URL URL::appendingPathComponent(std::string_view component, bool isDirectory) const {
    detail::URLParts parts = parts_;
    std::string encoded = percentEncoded(component, CharacterSet::urlPathAllowed());
    // A component made only of slashes is erased entirely and leaves the path as it was. Otherwise
    // "/b" added to "/a/" gives "/a/b", not "/a//b".
    encoded.erase(0, encoded.find_first_not_of('/'));
    if (!encoded.empty()) {
        if (parts.path.empty() || parts.path.back() != '/') parts.path += '/';
        parts.path += encoded;
    }
    if (isDirectory && (parts.path.empty() || parts.path.back() != '/')) parts.path += '/';
    return absolute(std::move(parts));
}

std::ostream& operator<<(std::ostream& out, const URL& url) { return out << url.absoluteString(); }

}  // namespace platform::foundation
