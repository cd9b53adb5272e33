/*
 * Translates between request failures, card statuses and their log texts.
 */
#include "Scribora/selection-tools/CoreToolStatus.hpp"

#include "Scribora/selection-tools/CoreToolsError.hpp"
#include "platform/foundation/Text.hpp"

namespace Scribora {

// The pointer leads into this status and is invalid once the status is assigned or destroyed.
const std::string* CoreToolStatus::unsupportedLanguageValue() const {
    const auto* unsupported = std::get_if<UnsupportedLanguage>(&value_);
    return unsupported ? &unsupported->language : nullptr;
}

CoreToolStatus CoreToolStatus::forFailure(const CoreToolsError& error) {
    // An error that carries no language text still gives the unsupported-language status, with an
    // empty language.
    if (error.kind() == CoreToolsError::Case::unsupportedLanguage) return unsupportedLanguage(error.text().value_or(""));
    return CoreToolStatus::error();
}

std::string CoreToolStatus::description() const {
    // One overload for each alternative of Value: std::visit won't compile if a new alternative is
    // added without one here.
    struct Describe {
        std::string operator()(const Proposal& p) const {
            // Gives the length, not the text, so the user's content stays out of the status log.
            // Graphemes are counted: an "e" followed by a combining accent adds 1, not 2.
            return "Proposal text length: " + std::to_string(platform::foundation::graphemeCount(p.suggestion));
        }
        std::string operator()(const UnsupportedLanguage& u) const {
            return "Unsupported Language \u201c" + u.language + "\u201d";
        }
        std::string operator()(const Error&) const { return "Error"; }
        std::string operator()(const Loading&) const { return "Loading"; }
        std::string operator()(const TooManyRequests&) const { return "Too many requests"; }
        std::string operator()(const PremiumTeaser&) const { return "Premium Teaser"; }
        std::string operator()(const FreeUserCharactersLimitReached&) const {
            return "Character limit for non premium users.";
        }
        std::string operator()(const PremiumCharactersLimitReached&) const { return "Global character limit."; }
        std::string operator()(const AIToolsCharactersLimitReached&) const { return "Character limit for ai tools."; }
    };
    return std::visit(Describe{}, value_);
}

}  // namespace Scribora
