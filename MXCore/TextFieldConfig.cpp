/*
 * Converts a text field's settings to and from the JSON object exchanged with the engine. Reading
 * goes through the constructor, which takes the check level as an enum, and then replaces that
 * level with the text found in the JSON. Writing puts the mandatory keys in every time and the
 * optional ones only when they hold a value. The key names are spelled out separately in both
 * directions and have to stay identical, or a value written by one is not found by the other.
 */
#include "MXCore/TextFieldConfig.hpp"

namespace MXCore {

namespace json = platform::foundation::json;

// Both keys are read as required, so there is no user with only an email or only a token.
TextFieldConfig::User TextFieldConfig::User::fromJson(const json::Json& j) {
    return User{json::required<std::string>(j, "email"), json::required<std::string>(j, "token")};
}

// Writes the same two keys that fromJson reads, so a user survives the round trip unchanged.
json::Json TextFieldConfig::User::toJson() const {
    json::Json j = json::Json::object();
    json::set(j, "email", email);
    json::set(j, "token", token);
    return j;
}

// Parameters share their names with the members. Inside each pair of parentheses the parameter is
// meant, and the strings, lists and maps are moved from it, so code added to the body would see
// emptied parameters unless it names the member through this. The check level is the one value
// converted, from the enum to its raw text: CheckLevel::normal is stored as "normal".
TextFieldConfig::TextFieldConfig(std::string instanceId, std::optional<User> user,
                                 std::optional<std::string> apiServerUrl, bool isPremium,
                                 std::vector<std::string> preferredLanguages,
                                 std::optional<bool> forcePreferredLanguages, std::string motherTongue,
                                 std::map<std::string, std::string> languageVariants, CheckLevel checkLevel,
                                 bool disableRecommendations, std::optional<std::string> writingGoalId,
                                 std::vector<std::string> dictionary, std::vector<std::string> disabledRules,
                                 std::optional<bool> ignoreCapitalizationErrorsAtLineStart,
                                 std::optional<bool> ignoreCapitalizationErrors,
                                 std::optional<bool> useParagraphLevelCaching, std::optional<std::string> userAgent,
                                 std::optional<std::string> version, std::optional<bool> debug,
                                 std::optional<std::map<std::string, bool>> testGroups)
    : instanceId(std::move(instanceId)),
      user(std::move(user)),
      apiServerUrl(std::move(apiServerUrl)),
      isPremium(isPremium),
      preferredLanguages(std::move(preferredLanguages)),
      forcePreferredLanguages(forcePreferredLanguages),
      motherTongue(std::move(motherTongue)),
      languageVariants(std::move(languageVariants)),
      checkLevel(rawValue(checkLevel)),
      disableRecommendations(disableRecommendations),
      writingGoalId(std::move(writingGoalId)),
      dictionary(std::move(dictionary)),
      disabledRules(std::move(disabledRules)),
      ignoreCapitalizationErrorsAtLineStart(ignoreCapitalizationErrorsAtLineStart),
      ignoreCapitalizationErrors(ignoreCapitalizationErrors),
      useParagraphLevelCaching(useParagraphLevelCaching),
      userAgent(std::move(userAgent)),
      version(std::move(version)),
      debug(debug),
      testGroups(std::move(testGroups)) {}

// A new setting has to be added to the constructor, here and in toJson; the defaulted comparison
// picks up a new member by itself.
TextFieldConfig TextFieldConfig::fromJson(const json::Json& j) {
    // Arguments are matched by position, not by key, so their order must follow the constructor's.
    // C++ does not fix the order in which they are evaluated, so with several bad keys it is open
    // which one is reported. CheckLevel::normal only fills the enum parameter and is overwritten
    // below.
    TextFieldConfig config(json::required<std::string>(j, "instanceId"), json::optional<User>(j, "user"),
                           json::optional<std::string>(j, "apiServerUrl"), json::required<bool>(j, "isPremium"),
                           json::required<std::vector<std::string>>(j, "preferredLanguages"),
                           json::optional<bool>(j, "forcePreferredLanguages"),
                           json::required<std::string>(j, "motherTongue"),
                           json::required<std::map<std::string, std::string>>(j, "languageVariants"),
                           CheckLevel::normal, json::required<bool>(j, "disableRecommendations"),
                           json::optional<std::string>(j, "writingGoalId"),
                           json::required<std::vector<std::string>>(j, "dictionary"),
                           json::required<std::vector<std::string>>(j, "disabledRules"),
                           json::optional<bool>(j, "ignoreCapitalizationErrorsAtLineStart"),
                           json::optional<bool>(j, "ignoreCapitalizationErrors"),
                           json::optional<bool>(j, "useParagraphLevelCaching"),
                           json::optional<std::string>(j, "userAgent"), json::optional<std::string>(j, "version"),
                           json::optional<bool>(j, "debug"),
                           json::optional<std::map<std::string, bool>>(j, "testGroups"));
    // The field holds the engine's text, whatever it is.
    config.checkLevel = json::required<std::string>(j, "checkLevel");
    // The level is not checked against CheckLevel, so a text the enum does not know is kept and
    // later written back as it came.
    return config;
}

// Mandatory lists and maps are written even when empty, because fromJson reads their keys as
// required.
json::Json TextFieldConfig::toJson() const {
    json::Json j = json::Json::object();
    json::set(j, "instanceId", instanceId);
    json::setIfPresent(j, "user", user);
    json::setIfPresent(j, "apiServerUrl", apiServerUrl);
    json::set(j, "isPremium", isPremium);
    json::set(j, "preferredLanguages", preferredLanguages);
    // Unset and false are different here: false is written as false, while an unset value leaves
    // the key out and so leaves the choice to the reader.
    json::setIfPresent(j, "forcePreferredLanguages", forcePreferredLanguages);
    json::set(j, "motherTongue", motherTongue);
    json::set(j, "languageVariants", languageVariants);
    // Already text in this struct, so it is written without going through the enum.
    json::set(j, "checkLevel", checkLevel);
    json::set(j, "disableRecommendations", disableRecommendations);
    json::setIfPresent(j, "writingGoalId", writingGoalId);
    json::set(j, "dictionary", dictionary);
    json::set(j, "disabledRules", disabledRules);
    json::setIfPresent(j, "ignoreCapitalizationErrorsAtLineStart", ignoreCapitalizationErrorsAtLineStart);
    json::setIfPresent(j, "ignoreCapitalizationErrors", ignoreCapitalizationErrors);
    json::setIfPresent(j, "useParagraphLevelCaching", useParagraphLevelCaching);
    json::setIfPresent(j, "userAgent", userAgent);
    json::setIfPresent(j, "version", version);
    json::setIfPresent(j, "debug", debug);
    json::setIfPresent(j, "testGroups", testGroups);
    return j;
}

}  // namespace MXCore
