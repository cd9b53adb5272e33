#pragma once

#include "platform/foundation/Json.hpp"
#include "platform/foundation/Uuid.hpp"

#include <functional>
#include <string>

namespace SRServices {

// A translated sentence as the application keeps it. All sentences of one
// translation share their submission identifier.
struct TranslatedText {
    std::string text;
    std::string translation;
    platform::foundation::Uuid submissionId;

    // A fresh identity at every read (for lists), never the submission identifier.
    platform::foundation::Uuid id() const { return platform::foundation::Uuid::random(); }

    // "text", "translation" and "submissionId" (the 36-character form), all required.
    static TranslatedText fromJson(const platform::foundation::json::Json& json);

    bool operator==(const TranslatedText&) const = default;
};

}  // namespace SRServices

template <>
struct std::hash<SRServices::TranslatedText> {
    std::size_t operator()(const SRServices::TranslatedText& value) const noexcept {
        std::size_t hash = std::hash<std::string>()(value.text);
        hash = hash * 31 + std::hash<std::string>()(value.translation);
        return hash * 31 + std::hash<platform::foundation::Uuid>()(value.submissionId);
    }
};
