#pragma once

// A parsed URL reference, optionally relative to a base URL. Immutable value.
// Parts read from a URL with a base are the resolved ones.

#include "platform/foundation/URLParts.hpp"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::foundation {

class URL {
public:
    // nullopt for an empty text or one that is not a valid URL reference
    // (characters a part may not hold are not encoded on the caller's behalf).
    static std::optional<URL> parse(std::string_view text);
    // `text` resolved against `base` (relative references such as "../a?b").
    static std::optional<URL> parse(std::string_view text, const URL& base);
    // A "file://" URL for an absolute file-system path (made absolute first).
    static URL fileURL(const std::filesystem::path& path, bool isDirectory = false);

    const std::string& absoluteString() const { return absolute_; }
    // The text as given, before resolution against the base.
    const std::string& relativeString() const { return relative_; }
    const URL* baseURL() const { return base_.get(); }
    URL absoluteURL() const;

    const std::optional<std::string>& scheme() const { return parts_.scheme; }
    std::optional<std::string> user() const;
    std::optional<std::string> password() const;
    // Percent-decoded, without IPv6 brackets; none when the URL names no host.
    std::optional<std::string> host() const;
    std::optional<int> port() const { return parts_.port; }
    // Percent-decoded (given as it stands when the bytes are not UTF-8);
    // a closing slash is kept.
    std::string path() const;
    const std::string& percentEncodedPath() const { return parts_.path; }
    // Query and fragment as they stand in the URL, percent-encoded.
    const std::optional<std::string>& query() const { return parts_.query; }
    const std::optional<std::string>& fragment() const { return parts_.fragment; }

    // "/" first for an absolute path, then each non-empty segment, decoded.
    std::vector<std::string> pathComponents() const;
    std::string lastPathComponent() const;
    bool hasDirectoryPath() const { return !parts_.path.empty() && parts_.path.back() == '/'; }
    bool isFileURL() const;
    // http or https, compared without regard to case.
    bool isHTTP() const;
    // https, or http to "localhost" or "127.0.0.1" only, with a host: where
    // the user's text and tokens may be sent.
    bool isSecureOrLocalHTTP() const;

    // The path extended by `component` (unencoded; slashes inside it separate
    // segments) with exactly one slash between; `isDirectory` adds a closing
    // slash. Query and fragment are kept.
    URL appendingPathComponent(std::string_view component, bool isDirectory = false) const;

    const detail::URLParts& parts() const { return parts_; }

    // Same absolute text.
    friend bool operator==(const URL& a, const URL& b) { return a.absolute_ == b.absolute_; }
    friend std::ostream& operator<<(std::ostream& out, const URL& url);

private:
    URL(std::string relative, detail::URLParts parts, std::shared_ptr<const URL> base);
    static URL absolute(detail::URLParts parts);

    std::string relative_;
    std::string absolute_;
    detail::URLParts parts_;
    std::shared_ptr<const URL> base_;
};

}  // namespace platform::foundation

template <>
struct std::hash<platform::foundation::URL> {
    std::size_t operator()(const platform::foundation::URL& url) const noexcept {
        return std::hash<std::string>()(url.absoluteString());
    }
};
