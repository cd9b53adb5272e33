#pragma once

#include "platform/foundation/Json.hpp"

#include <optional>
#include <string>
#include <vector>

namespace MXCore {

// The engine's answer to a write-ahead command.
struct WriteAheadResponse {
    struct Suggestion {
        struct Text {
            std::string text;
            static Text fromJson(const platform::foundation::json::Json& json);
            platform::foundation::json::Json toJson() const;
            friend bool operator==(const Text&, const Text&) = default;
        };
        std::string id;
        std::vector<Text> texts;
        static Suggestion fromJson(const platform::foundation::json::Json& json);
        platform::foundation::json::Json toJson() const;
        friend bool operator==(const Suggestion&, const Suggestion&) = default;
    };

    std::vector<Suggestion> suggestions;
    std::optional<std::string> errorMessage;
    int statusCode = 0;
    std::optional<int> usageLeft;

    static WriteAheadResponse fromJson(const platform::foundation::json::Json& json);
    platform::foundation::json::Json toJson() const;
    friend bool operator==(const WriteAheadResponse&, const WriteAheadResponse&) = default;
};

}  // namespace MXCore
