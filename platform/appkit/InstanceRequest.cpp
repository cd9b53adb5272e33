/*
 * Turns a request into text and back. Each address is a line of its own, a request without
 * addresses is a single reopen line, and an empty line ends either. A reader collects bytes until
 * isComplete finds that end and then calls decode, which ignores what follows it.
 */
#include "platform/appkit/InstanceRequest.hpp"

namespace platform::appkit {

namespace {

constexpr std::string_view kEnd = "\n\n";
constexpr std::string_view kOpen = "open ";
constexpr std::string_view kReopen = "reopen";

}  // namespace

std::string InstanceRequest::encoded() const {
    std::string text;
    for (const auto& url : urls) text += std::string(kOpen) + url.absoluteString() + "\n";
    if (urls.empty()) text += std::string(kReopen) + "\n";
    return text + "\n";
}

bool InstanceRequest::isComplete(std::string_view text) { return text.find(kEnd) != std::string_view::npos; }

std::optional<InstanceRequest> InstanceRequest::decode(std::string_view text) {
    const auto end = text.find(kEnd);
    if (end == std::string_view::npos) return std::nullopt;
    InstanceRequest request;
    // Up to and with the last line's line feed.
    std::string_view lines = text.substr(0, end + 1);
    while (!lines.empty()) {
        const auto lineEnd = lines.find('\n');
        const auto line = lines.substr(0, lineEnd);
        // The line feed kept above means find always succeeds, so this never removes more than is
        // there.
        lines.remove_prefix(lineEnd + 1);
        if (line == kReopen) continue;
        // One unknown line or unreadable address rejects the whole request, so no partial list
        // gets through.
        if (line.substr(0, kOpen.size()) != kOpen) return std::nullopt;
        auto url = foundation::URL::parse(line.substr(kOpen.size()));
        if (!url) return std::nullopt;
        request.urls.push_back(std::move(*url));
    }
    return request;
}

}  // namespace platform::appkit
