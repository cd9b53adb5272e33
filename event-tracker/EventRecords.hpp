#pragma once

// The data records of the behavioural events.

#include "event-tracker/ContextRecords.hpp"

namespace ZizOrevevu {

// An optional table of any values, passed on as the caller wrote it.
using PropertyTable = std::optional<nlohmann::json>;

struct GenericEventData final : FieldMappable {
    std::string eventName;
    std::int64_t eventTimestamp = 0;
    std::optional<std::string> eventId;
    std::optional<std::string> eventTz;
    std::optional<std::string> userId;
    std::optional<std::string> userPseudoId;
    std::optional<std::int64_t> eventNumber;
    std::optional<std::string> srProduct;
    std::optional<std::string> srDeviceType;
    std::optional<std::string> authToken;
    PropertyTable eventProp;
    PropertyTable userProp;
    PropertyTable deviceProp;
    PropertyTable trafficSource;
    PropertyTable productProp;
    PropertyTable miscProp;
    PropertyTable protectedProp;
    PropertyTable geo;

    static const FieldMappings& fieldMappings();
    static const CustomTypes& customTypes();
    nlohmann::json toDictionary() const override;
};

struct PageViewData final : FieldMappable {
    std::string eventId;
    std::optional<std::int64_t> eventTimestamp;
    std::optional<std::string> eventTz;
    std::string eventName;
    std::optional<std::string> userId;
    std::optional<std::string> userPseudoId;
    std::optional<std::int64_t> eventNumber;
    std::optional<std::string> srProduct;
    std::optional<std::string> srDeviceType;
    std::optional<std::string> authToken;
    PropertyTable eventProp;
    PropertyTable userProp;
    PropertyTable deviceProp;
    PropertyTable trafficSource;
    PropertyTable productProp;
    PropertyTable miscProp;
    PropertyTable geo;

    static const FieldMappings& fieldMappings();
    static const CustomTypes& customTypes();
    nlohmann::json toDictionary() const override;
};

struct GrammarCardInteractionData final : FieldMappable {
    User user;
    Device device;
    std::vector<ContentToReplace> sentenceLevelDataContentToReplace;
    std::string eventName;
    std::optional<std::string> colorScheme;
    std::optional<std::string> srProduct;
    std::optional<std::string> version;
    std::string action;
    std::string errorCategory;
    std::string sentence;
    std::string sentenceLevelDataOutputShownSingleRecommendation;
    std::optional<std::string> sentenceLevelDataFixed;
    std::optional<std::string> leftContext;
    std::optional<std::string> rightContext;
    std::string gcLanguage;

    static const FieldMappings& fieldMappings();
    static const CustomTypes& customTypes();
    nlohmann::json toDictionary() const override;
};

struct GrammarCheckerCopiedTextData final : FieldMappable {
    User user;
    Device device;
    std::vector<ContentToReplace> sentenceLevelDataContentToReplace;
    std::string eventName;
    std::optional<std::string> colorScheme;
    std::optional<std::string> srProduct;
    std::optional<std::string> version;
    std::string sentenceLevelDataText;
    std::string sentenceLevelDataFixed;

    static const FieldMappings& fieldMappings();
    static const CustomTypes& customTypes();
    nlohmann::json toDictionary() const override;
};

}  // namespace ZizOrevevu
