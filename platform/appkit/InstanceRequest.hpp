#pragma once

// What a later start hands to the running instance, and how it reads on the
// instance channel: "open <address>" per address, or "reopen", then an empty
// line.

#include "platform/foundation/URL.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::appkit {

struct InstanceRequest {
    // The longest request a listener reads; a peer sending more is dropped.
    static constexpr std::size_t kMaximumBytes = 64 * 1024;

    std::vector<foundation::URL> urls;
    bool isReopen() const { return urls.empty(); }

    std::string encoded() const;
    // The request `text` begins with; none until its empty line has come, or
    // when a line is neither form or names no address. Bytes after the empty
    // line are ignored.
    static std::optional<InstanceRequest> decode(std::string_view text);
    // Whether `text` holds a whole request (read no further).
    static bool isComplete(std::string_view text);
};

}  // namespace platform::appkit
