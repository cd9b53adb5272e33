/*
 * Works out the derived values of the web types: the blank address, a URL's origin, and a
 * response's MIME type and file name. Text from the URL or header fields is normalized first, so
 * origins and types compare without regard to letter case. The file name is cut down and checked
 * before it is returned.
 */
#include "platform/web/WebTypes.hpp"

#include "platform/foundation/SystemFolders.hpp"
#include "platform/foundation/Text.hpp"

#include <algorithm>
#include <cctype>

namespace platform::web {

foundation::URL blankURL() {
    // Parsed once, on the first call; later calls copy the stored value. The dereference relies on
    // this literal parsing.
    static const foundation::URL blank = *foundation::URL::parse("about:blank");
    return blank;
}

SecurityOrigin SecurityOrigin::of(const foundation::URL& url) {
    SecurityOrigin origin;
    origin.scheme = foundation::lowercased(url.scheme().value_or(""));
    origin.host = foundation::lowercased(url.host().value_or(""));
    if (url.port()) {
        origin.port = *url.port();
    } else if (origin.scheme == "http") {
        origin.port = 80;
    } else if (origin.scheme == "https") {
        origin.port = 443;
    }
    return origin;
}

std::string NavigationResponse::mimeType() const {
    std::string type = response.value("Content-Type").value_or("application/octet-stream");
    // "Text/HTML; charset=utf-8" becomes "text/html". Without a semicolon, find gives npos and
    // substr keeps the whole value.
    type = type.substr(0, type.find(';'));
    type.erase(std::remove_if(type.begin(), type.end(), [](unsigned char c) { return std::isspace(c); }), type.end());
    return foundation::lowercased(type);
}

namespace {

// The file name of a Content-Disposition field: filename="a.txt" or filename=a.txt.
std::optional<std::string> dispositionFilename(const std::string& field) {
    const auto at = field.find("filename=");
    if (at == std::string::npos) return std::nullopt;
    // 9 is the length of "filename=".
    std::string value = field.substr(at + 9);
    if (!value.empty() && value.front() == '"') {
        const auto end = value.find('"', 1);
        // For "a.txt" in quotes the closing quote is at 6, so 5 characters are taken from index 1.
        // A missing closing quote takes the rest of the field.
        return value.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    }
    return value.substr(0, value.find(';'));
}

}  // namespace

std::string NavigationResponse::suggestedFilename() const {
    std::string name;
    if (const auto field = response.value("Content-Disposition")) name = dispositionFilename(*field).value_or("");
    if (name.empty()) name = response.url().lastPathComponent();
    // A name from the server never leaves the folder it is saved in.
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    name.erase(std::remove(name.begin(), name.end(), '\0'), name.end());
    // Checked last, on the name as it will be returned, after the folder part and null characters
    // have been removed.
    if (!foundation::isPlainFileName(name)) name = "Unknown";
    return name;
}

}  // namespace platform::web
