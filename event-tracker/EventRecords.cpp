#include "event-tracker/EventRecords.hpp"

namespace ZizOrevevu {

namespace {

const CustomTypes& eventRecordsWithoutCustomTypes() {
    static const CustomTypes none;
    return none;
}

// The generic event's keys; the page view shares them.
const FieldMappings& genericEventFieldMappings() {
    static const FieldMappings mappings{
        {"eventName", "event_name"},   {"eventTimestamp", "event_timestamp"}, {"eventId", "event_id"},
        {"eventTz", "event_tz"},       {"userId", "user_id"},                 {"userPseudoId", "user_pseudo_id"},
        {"eventNumber", "event_number"}, {"srProduct", "sr_product"},         {"srDeviceType", "sr_device_type"},
        {"authToken", "auth_token"},   {"eventProp", "event_prop"},           {"userProp", "user_prop"},
        {"deviceProp", "device_prop"}, {"trafficSource", "traffic_source"},   {"productProp", "product_prop"},
        {"miscProp", "misc_prop"},     {"protectedProp", "protected_prop"},   {"geo", "geo"},
    };
    return mappings;
}

// The keys the grammar events share after their three contexts.
FieldMappings grammarEventFieldMappings(std::initializer_list<std::pair<const std::string, std::string>> own) {
    FieldMappings mappings{{"eventName", "event_name"},
                           {"colorScheme", "color_scheme"},
                           {"srProduct", "sr_product"},
                           {"version", "version"}};
    mappings.insert(own);
    return mappings;
}

}  // namespace

const FieldMappings& GenericEventData::fieldMappings() { return genericEventFieldMappings(); }
const CustomTypes& GenericEventData::customTypes() { return eventRecordsWithoutCustomTypes(); }

nlohmann::json GenericEventData::toDictionary() const {
    return PayloadBuilder(fieldMappings(), customTypes())
        .field("eventName", eventName)
        .field("eventTimestamp", eventTimestamp)
        .field("eventId", eventId)
        .field("eventTz", eventTz)
        .field("userId", userId)
        .field("userPseudoId", userPseudoId)
        .field("eventNumber", eventNumber)
        .field("srProduct", srProduct)
        .field("srDeviceType", srDeviceType)
        .field("authToken", authToken)
        .field("eventProp", eventProp)
        .field("userProp", userProp)
        .field("deviceProp", deviceProp)
        .field("trafficSource", trafficSource)
        .field("productProp", productProp)
        .field("miscProp", miscProp)
        .field("protectedProp", protectedProp)
        .field("geo", geo)
        .result();
}

const FieldMappings& PageViewData::fieldMappings() { return genericEventFieldMappings(); }
const CustomTypes& PageViewData::customTypes() { return eventRecordsWithoutCustomTypes(); }

nlohmann::json PageViewData::toDictionary() const {
    return PayloadBuilder(fieldMappings(), customTypes())
        .field("eventId", eventId)
        .field("eventTimestamp", eventTimestamp)
        .field("eventTz", eventTz)
        .field("eventName", eventName)
        .field("userId", userId)
        .field("userPseudoId", userPseudoId)
        .field("eventNumber", eventNumber)
        .field("srProduct", srProduct)
        .field("srDeviceType", srDeviceType)
        .field("authToken", authToken)
        .field("eventProp", eventProp)
        .field("userProp", userProp)
        .field("deviceProp", deviceProp)
        .field("trafficSource", trafficSource)
        .field("productProp", productProp)
        .field("miscProp", miscProp)
        .field("geo", geo)
        .result();
}

const FieldMappings& GrammarCardInteractionData::fieldMappings() {
    static const FieldMappings mappings = grammarEventFieldMappings({
        {"action", "action"},
        {"errorCategory", "error_category"},
        {"sentence", "sentence"},
        {"sentenceLevelDataOutputShownSingleRecommendation", "sentence_level_data_output_shown_single_recommendation"},
        {"sentenceLevelDataFixed", "sentence_level_data_fixed"},
        {"leftContext", "left_context"},
        {"rightContext", "right_context"},
        {"gcLanguage", "gc_language"},
    });
    return mappings;
}

const CustomTypes& GrammarCardInteractionData::customTypes() { return eventRecordsWithoutCustomTypes(); }

nlohmann::json GrammarCardInteractionData::toDictionary() const {
    return PayloadBuilder(fieldMappings(), customTypes())
        .field("user", user)
        .field("device", device)
        .field("sentenceLevelDataContentToReplace", sentenceLevelDataContentToReplace)
        .field("eventName", eventName)
        .field("colorScheme", colorScheme)
        .field("srProduct", srProduct)
        .field("version", version)
        .field("action", action)
        .field("errorCategory", errorCategory)
        .field("sentence", sentence)
        .field("sentenceLevelDataOutputShownSingleRecommendation", sentenceLevelDataOutputShownSingleRecommendation)
        .field("sentenceLevelDataFixed", sentenceLevelDataFixed)
        .field("leftContext", leftContext)
        .field("rightContext", rightContext)
        .field("gcLanguage", gcLanguage)
        .result();
}

const FieldMappings& GrammarCheckerCopiedTextData::fieldMappings() {
    static const FieldMappings mappings = grammarEventFieldMappings({
        {"sentenceLevelDataText", "sentence_level_data_text"},
        {"sentenceLevelDataFixed", "sentence_level_data_fixed"},
    });
    return mappings;
}

const CustomTypes& GrammarCheckerCopiedTextData::customTypes() { return eventRecordsWithoutCustomTypes(); }

nlohmann::json GrammarCheckerCopiedTextData::toDictionary() const {
    return PayloadBuilder(fieldMappings(), customTypes())
        .field("user", user)
        .field("device", device)
        .field("sentenceLevelDataContentToReplace", sentenceLevelDataContentToReplace)
        .field("eventName", eventName)
        .field("colorScheme", colorScheme)
        .field("srProduct", srProduct)
        .field("version", version)
        .field("sentenceLevelDataText", sentenceLevelDataText)
        .field("sentenceLevelDataFixed", sentenceLevelDataFixed)
        .result();
}

}  // namespace ZizOrevevu
