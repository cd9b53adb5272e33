#pragma once

#include "platform/foundation/Json.hpp"

#include <string>
#include <vector>

namespace MXCore {

// One suggestion in an engine answer: its id and the texts it offers, as the
// multi-sentence paraphrase and the write-ahead answers both carry them.
struct TextSuggestion {
    struct Text {
        std::string text;
        static Text fromJson(const platform::foundation::json::Json& json);
        platform::foundation::json::Json toJson() const;
        friend bool operator==(const Text&, const Text&) = default;
    };
    std::string id;
    std::vector<Text> texts;
    static TextSuggestion fromJson(const platform::foundation::json::Json& json);
    platform::foundation::json::Json toJson() const;
    friend bool operator==(const TextSuggestion&, const TextSuggestion&) = default;
};

}  // namespace MXCore
