/*
 * Declares value types that hold a record's fields and can turn themselves into JSON through the
 * FieldMappable interface. The static tables give the payload names without needing an instance,
 * and toDictionary() combines them with the instance's values.
 */
#pragma once

// The records that travel beside a grammar event as context entities.

#include "event-tracker/FieldMappable.hpp"

namespace ZizOrevevu {

struct User final : FieldMappable {
    // A plain string, unlike the optionals below: leaving it out gives empty text, not an absent
    // value.
    std::string userId;
    std::optional<std::string> userEmail;
    std::optional<bool> emailVerified;
    std::optional<bool> premium;
    std::optional<bool> authenticated;
    std::optional<std::string> abIdV2;
    std::optional<std::string> userLangDialectRegion;

    // Every argument has a default, so User{} is valid. The constructor isn't explicit, so a
    // std::string converts to a User implicitly.
    User(std::string userId = {}, std::optional<std::string> userEmail = {}, std::optional<bool> emailVerified = {},
         std::optional<bool> premium = {}, std::optional<bool> authenticated = {},
         std::optional<std::string> abIdV2 = {}, std::optional<std::string> userLangDialectRegion = {});
    static const FieldMappings& fieldMappings();
    static const CustomTypes& customTypes();
    nlohmann::json toDictionary() const override;
};

struct Device final : FieldMappable {
    std::string deviceId;
    // Empty means no device type was given, which differs from holding any of the enum's values.
    std::optional<DeviceType> srDeviceType;

    Device(std::string deviceId = {}, std::optional<DeviceType> srDeviceType = {});
    static const FieldMappings& fieldMappings();
    static const CustomTypes& customTypes();
    nlohmann::json toDictionary() const override;
};

struct ContentToReplace final : FieldMappable {
    std::string originalWord;
    std::optional<std::string> replacementWord;
    std::optional<std::int64_t> sentenceSourceWordStartIndex;
    std::optional<std::int64_t> sentenceSourceWordEndIndex;
    // The three flags are independent, and each has three states: true, false or not given.
    std::optional<bool> isAccept;
    std::optional<bool> isAcceptedByFixAll;
    std::optional<bool> isIgnored;

    ContentToReplace(std::string originalWord = {}, std::optional<std::string> replacementWord = {},
                     std::optional<std::int64_t> sentenceSourceWordStartIndex = {},
                     std::optional<std::int64_t> sentenceSourceWordEndIndex = {}, std::optional<bool> isAccept = {},
                     std::optional<bool> isAcceptedByFixAll = {}, std::optional<bool> isIgnored = {});
    static const FieldMappings& fieldMappings();
    static const CustomTypes& customTypes();
    nlohmann::json toDictionary() const override;
};

}  // namespace ZizOrevevu
