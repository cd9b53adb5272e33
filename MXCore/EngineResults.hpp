#pragma once

// The result documents of the engine's check, get-errors, sentence-range and
// changed-paragraph calls.

#include "MXCore/TextError.hpp"

#include "platform/foundation/Json.hpp"

#include <string>
#include <vector>

namespace MXCore {

// The four lists of matches of a check.
struct AllErrorsInterface {
    std::vector<TextError> errors;
    std::vector<TextError> pickyErrors;
    std::vector<TextError> premiumErrors;
    std::vector<TextError> premiumPickyErrors;

    static AllErrorsInterface fromJson(const platform::foundation::json::Json& json);
    platform::foundation::json::Json toJson() const;
    friend bool operator==(const AllErrorsInterface&, const AllErrorsInterface&) = default;
};

// A span of the text (a sentence), in UTF-16 code units.
struct TextOffset {
    long long start = 0;
    long long end = 0;
    long long length = 0;

    static TextOffset fromJson(const platform::foundation::json::Json& json);
    platform::foundation::json::Json toJson() const;
    friend bool operator==(const TextOffset&, const TextOffset&) = default;
};

// A paragraph of the new text and the offset at which it begins.
struct Paragraph {
    std::string text;
    long long offset = 0;

    static Paragraph fromJson(const platform::foundation::json::Json& json);
    platform::foundation::json::Json toJson() const;
};

}  // namespace MXCore
