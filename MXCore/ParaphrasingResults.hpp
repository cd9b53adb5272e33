/*
 * Holds plain values that are filled by the fromJson functions, together with the codec that lets
 * a Uuid stand as a field among them. The types keep no links to each other beyond the result
 * owning its proposals.
 */
#pragma once

// The engine's answers to paraphrasing calls.

#include "MXCore/TextSuggestion.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/Uuid.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace MXCore {

// The answer to a multi-sentence paraphrase; a status below 300 is success.
struct MultiSentenceParaphraserResponse {
    using Suggestion = TextSuggestion;

    std::vector<Suggestion> suggestions;
    // Nothing here ties the message to statusCode, so test the status and not the presence of a
    // message.
    std::optional<std::string> errorMessage;
    int statusCode = 0;

    static MultiSentenceParaphraserResponse fromJson(const platform::foundation::json::Json& json);
    platform::foundation::json::Json toJson() const;
    friend bool operator==(const MultiSentenceParaphraserResponse&, const MultiSentenceParaphraserResponse&) = default;
};

// One paraphrase of a sentence.
struct ParaphrasingProposalObject {
    std::string text;
    std::map<std::string, int> score;
    std::string label;
    std::string origin;
    platform::foundation::Uuid uuid;

    static ParaphrasingProposalObject fromJson(const platform::foundation::json::Json& json);
    platform::foundation::json::Json toJson() const;
    // Compares all five fields, uuid included: two proposals with the same text but different
    // identifiers are unequal.
    friend bool operator==(const ParaphrasingProposalObject&, const ParaphrasingProposalObject&) = default;
};

// The paraphrases of a sentence.
struct ParaphrasingProposalResult {
    std::vector<ParaphrasingProposalObject> rephrases;
    std::optional<std::string> previousSentence;

    static ParaphrasingProposalResult fromJson(const platform::foundation::json::Json& json);
    platform::foundation::json::Json toJson() const;
};

struct MultiSentenceParaphrasingError {
    int code = 0;
    std::optional<std::string> message;
};

}  // namespace MXCore

// This specialization must be declared before any code that would instantiate the codec for Uuid,
// so code reading or writing such a field needs this header.
template <>
struct platform::foundation::json::Codec<platform::foundation::Uuid> {
    static platform::foundation::Uuid decode(const Json& value);
    static Json encode(const platform::foundation::Uuid& uuid) { return uuid.uuidString(); }
};
