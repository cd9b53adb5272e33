/*
 * Reads a match from the engine's JSON, writes it back under the same keys, and derives from it
 * what cards and debug output show. Reading fills a local object field by field, so a throw on the
 * way leaves no half-read match behind. The display functions fall back from one text to the next,
 * and equality looks at a chosen few fields only.
 */
#include "MXCore/TextError.hpp"

#include "MXCore/DebugText.hpp"

namespace MXCore {

namespace json = platform::foundation::json;

namespace {

// A match's position must lie in the text; `end` is the engine's and not checked.
long long requiredOffset(const json::Json& j, std::string_view key) {
    const auto value = json::required<long long>(j, key);
    // Zero is accepted, for a match at the start of the text or one of no length. The text is not
    // at hand here, so only the sign can be tested; -1 is reported as corrupted data, with the key
    // it was found under.
    if (value < 0) {
        throw json::DecodingError(json::DecodingError::Kind::dataCorrupted, "a non-negative offset",
                                  std::to_string(value))
            .nestedIn(std::string(key));
    }
    return value;
}

}  // namespace

TextError TextError::fromJson(const json::Json& j) {
    TextError error;
    error.id = json::required<std::string>(j, "id");
    error.isParagraphLevelCheck = json::required<bool>(j, "isParagraphLevelCheck");
    error.rule = json::required<CheckerRule>(j, "rule");
    error.isCustomError = json::required<bool>(j, "isCustomError");
    error.isSpellingError = json::required<bool>(j, "isSpellingError");
    error.isStyleError = json::required<bool>(j, "isStyleError");
    error.isPunctuationError = json::required<bool>(j, "isPunctuationError");
    error.isPicky = json::required<bool>(j, "isPicky");
    error.contextForSureMatch = json::required<long long>(j, "contextForSureMatch");
    error.language = json::required<LanguageInfo>(j, "language");
    error.description = json::required<std::string>(j, "description");
    error.shortDescription = json::required<std::string>(j, "shortDescription");
    error.start = requiredOffset(j, "start");
    // Read without the sign test, as ranges are built from start and length and not from this
    // value.
    error.end = json::required<long long>(j, "end");
    error.length = requiredOffset(j, "length");
    error.originalPhrase = json::required<std::string>(j, "originalPhrase");
    error.contextPhrase = json::required<std::string>(j, "contextPhrase");
    error.longContextPhrase = json::required<std::string>(j, "longContextPhrase");
    // The order of the fixes is kept, and it matters to operator==, which compares them place by
    // place.
    error.fixes = json::required<std::vector<CoreReplacementProposal>>(j, "fixes");
    return error;
}

json::Json TextError::toJson() const {
    json::Json j = json::Json::object();
    // The keys must stay the same as those in fromJson, or a match written here could not be read
    // back.
    json::set(j, "id", id);
    json::set(j, "isParagraphLevelCheck", isParagraphLevelCheck);
    json::set(j, "rule", rule);
    json::set(j, "isCustomError", isCustomError);
    json::set(j, "isSpellingError", isSpellingError);
    json::set(j, "isStyleError", isStyleError);
    json::set(j, "isPunctuationError", isPunctuationError);
    json::set(j, "isPicky", isPicky);
    json::set(j, "contextForSureMatch", contextForSureMatch);
    json::set(j, "language", language);
    json::set(j, "description", description);
    json::set(j, "shortDescription", shortDescription);
    json::set(j, "start", start);
    json::set(j, "end", end);
    json::set(j, "length", length);
    json::set(j, "originalPhrase", originalPhrase);
    json::set(j, "contextPhrase", contextPhrase);
    json::set(j, "longContextPhrase", longContextPhrase);
    json::set(j, "fixes", fixes);
    return j;
}

std::optional<std::string> TextError::displayTitle() const {
    if (!shortDescription.empty()) return shortDescription;
    // A category is optional, and one with an empty name counts as none, so a card never gets an
    // empty title: it gets a text or nullopt.
    if (rule.category && !rule.category->name.empty()) return rule.category->name;
    return std::nullopt;
}

std::optional<std::string> TextError::displayMessage() const {
    // Uses the same rule as displayTitle: an empty string means absent, and with both texts empty
    // there is no message.
    if (!description.empty()) return description;
    if (!contextPhrase.empty()) return contextPhrase;
    return std::nullopt;
}

bool TextError::isRecommendation() const {
    // The comparison is exact, including case; any other issue type counts as not a
    // recommendation.
    return rule.issueType == "RECOMMENDATION" || rule.issueType == "PHRASAL_RECOMMENDATION";
}

std::string TextError::debugText(int indent) const {
    // Shows the range in both forms: start 4, end 9 and length 5 give "4 to 9 -> {4, 5}". The end
    // is printed as the engine sent it and is not worked out from the length, so a disagreement
    // between the two can be seen.
    const std::string rangeText = std::to_string(start) + " to " + std::to_string(end) + " -> {" +
                                  std::to_string(start) + ", " + std::to_string(length) + "}";
    std::string text = debug::line(indent, "ID", id) + debug::line(indent, "originalPhrase", originalPhrase) +
                       debug::line(indent, "range", rangeText) + debug::line(indent, "isPicky", isPicky) +
                       debug::line(indent, "isSpellingError", isSpellingError) +
                       debug::line(indent, "isPunctuationError", isPunctuationError) +
                       debug::line(indent, "isStyleError", isStyleError) +
                       debug::line(indent, "isCustomError", isCustomError) +
                       debug::line(indent, "isParagraphLevelCheck", isParagraphLevelCheck);
    // Nested parts print one level deeper, under a label of their own.
    text += debug::label(indent, "rule") + rule.debugText(indent + 1);
    text += debug::line(indent, "contextForSureMatch", contextForSureMatch) +
            debug::line(indent, "language", language.description()) +
            debug::line(indent, "description", description) +
            debug::line(indent, "shortDescription", shortDescription) +
            debug::line(indent, "originalPhrase", originalPhrase) + debug::line(indent, "contextPhrase", contextPhrase) +
            debug::line(indent, "longContextPhrase", longContextPhrase);
    text += debug::label(indent, "fixes");
    // With no fixes the label stands alone.
    for (const auto& fix : fixes) text += fix.debugText(indent + 1);
    return text;
}

bool operator==(const TextError& a, const TextError& b) {
    // The cheap fields are compared before the fixes. Matches that differ only in description, end
    // or a flag such as isPicky are equal, so equality does not mean that one can stand in for the
    // other everywhere.
    if (a.id != b.id || a.start != b.start || a.length != b.length || a.originalPhrase != b.originalPhrase) {
        return false;
    }
    // Equal sizes keep the shared index below within both lists.
    if (a.fixes.size() != b.fixes.size()) return false;
    for (std::size_t index = 0; index < a.fixes.size(); ++index) {
        // Only the value of a fix counts, and its place: "a", "b" is not equal to "b", "a".
        if (a.fixes[index].value != b.fixes[index].value) return false;
    }
    return true;
}

}  // namespace MXCore
