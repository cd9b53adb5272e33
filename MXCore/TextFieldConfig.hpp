/*
 * Holds the settings of one text field as a plain value that can be copied, compared and turned
 * into JSON and back. Callers build it through the constructor with a typed check level, while
 * fromJson builds it from the engine's own document. Optional members keep "not set" apart from
 * every real value, both in the JSON and in comparisons.
 */
#pragma once

#include "MXCore/CheckLevel.hpp"

#include "platform/foundation/Json.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace MXCore {

// The identity and options of one engine text field, the argument of the
// engine's `createTextField`. Absent optional fields are left out of the JSON.
struct TextFieldConfig {
    // The account attached to a field; it is present as a whole or not at all.
    struct User {
        std::string email;
        std::string token;

        static User fromJson(const platform::foundation::json::Json& json);
        platform::foundation::json::Json toJson() const;
        friend bool operator==(const User&, const User&) = default;
    };

    // There is no default constructor, so the first thirteen values must be given. Neighbours of
    // the same type, such as dictionary and disabledRules, can be swapped without a compile error.
    TextFieldConfig(std::string instanceId, std::optional<User> user, std::optional<std::string> apiServerUrl,
                    bool isPremium, std::vector<std::string> preferredLanguages,
                    std::optional<bool> forcePreferredLanguages, std::string motherTongue,
                    std::map<std::string, std::string> languageVariants, CheckLevel checkLevel,
                    bool disableRecommendations, std::optional<std::string> writingGoalId,
                    std::vector<std::string> dictionary, std::vector<std::string> disabledRules,
                    std::optional<bool> ignoreCapitalizationErrorsAtLineStart = std::nullopt,
                    std::optional<bool> ignoreCapitalizationErrors = std::nullopt,
                    std::optional<bool> useParagraphLevelCaching = std::nullopt,
                    std::optional<std::string> userAgent = std::nullopt,
                    std::optional<std::string> version = std::nullopt, std::optional<bool> debug = std::nullopt,
                    std::optional<std::map<std::string, bool>> testGroups = std::nullopt);

    // Identifies the field towards the engine.
    std::string instanceId;
    std::optional<User> user;
    std::optional<std::string> apiServerUrl;
    // Also read on the host side, where it decides which paraphrasing modes are offered.
    bool isPremium;
    std::vector<std::string> preferredLanguages;
    // Three states: unset, false and true.
    std::optional<bool> forcePreferredLanguages;
    std::string motherTongue;
    std::map<std::string, std::string> languageVariants;
    // The raw value of a CheckLevel: "normal", "picky" or "hidden-picky".
    std::string checkLevel;
    bool disableRecommendations;
    std::optional<std::string> writingGoalId;
    std::vector<std::string> dictionary;
    std::vector<std::string> disabledRules;
    std::optional<bool> ignoreCapitalizationErrorsAtLineStart;
    std::optional<bool> ignoreCapitalizationErrors;
    std::optional<bool> useParagraphLevelCaching;
    std::optional<std::string> userAgent;
    std::optional<std::string> version;
    std::optional<bool> debug;
    std::optional<std::map<std::string, bool>> testGroups;

    static TextFieldConfig fromJson(const platform::foundation::json::Json& json);
    platform::foundation::json::Json toJson() const;
    // Compares member by member, so an unset debug differs from a debug of false, and lists must
    // match in order too.
    friend bool operator==(const TextFieldConfig&, const TextFieldConfig&) = default;
};

}  // namespace MXCore
