#pragma once

#include "MXCore/CheckerRule.hpp"
#include "MXCore/CoreReplacementProposal.hpp"
#include "MXCore/LanguageInfo.hpp"

#include "platform/foundation/Json.hpp"
#include "platform/foundation/TextRange.hpp"

#include <optional>
#include <string>
#include <vector>

namespace MXCore {

// One match of the engine. Offsets and lengths count UTF-16 code units of the
// text last set on the engine text field.
struct TextError {
    std::string id;
    bool isParagraphLevelCheck = false;
    CheckerRule rule;
    bool isCustomError = false;
    bool isSpellingError = false;
    bool isStyleError = false;
    bool isPunctuationError = false;
    bool isPicky = false;
    long long contextForSureMatch = 0;
    LanguageInfo language;
    std::string description;
    std::string shortDescription;
    long long start = 0;
    long long end = 0;
    long long length = 0;
    std::string originalPhrase;
    std::string contextPhrase;
    std::string longContextPhrase;
    std::vector<CoreReplacementProposal> fixes;

    static TextError fromJson(const platform::foundation::json::Json& json);
    platform::foundation::json::Json toJson() const;

    // The title cards show: the short description, else the rule's category name.
    std::optional<std::string> displayTitle() const;
    // The message cards show: the description, else the context phrase.
    std::optional<std::string> displayMessage() const;
    platform::foundation::TextRange range() const { return {start, length}; }
    bool isRecommendation() const;
    std::string debugText(int indent) const;

    // Same identifier, range, phrase and fix values; nothing else counts.
    friend bool operator==(const TextError& a, const TextError& b);
};

}  // namespace MXCore
