/*
 * Holds one decoded write-ahead answer as a plain value, compared member by member.
 */
#pragma once

#include "MXCore/TextSuggestion.hpp"
#include "platform/foundation/Json.hpp"

#include <optional>
#include <string>
#include <vector>

namespace MXCore {

// The engine's answer to a write-ahead command.
struct WriteAheadResponse {
    using Suggestion = TextSuggestion;

    // fromJson initialises these members by position, so reordering them means reordering the
    // values there too.
    std::vector<Suggestion> suggestions;
    std::optional<std::string> errorMessage;
    int statusCode = 0;
    std::optional<int> usageLeft;

    static WriteAheadResponse fromJson(const platform::foundation::json::Json& json);
    platform::foundation::json::Json toJson() const;
    friend bool operator==(const WriteAheadResponse&, const WriteAheadResponse&) = default;
};

}  // namespace MXCore
