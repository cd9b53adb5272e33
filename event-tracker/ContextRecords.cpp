/*
 * Builds the JSON payloads of the user, device and replacement records. Each record lists its
 * member names with their payload names in fieldMappings(), and toDictionary() hands that table to
 * a PayloadBuilder, then adds the members one by one under the same member names. The names are
 * plain strings that the compiler doesn't tie to the members, so the table, the field() calls and
 * the struct have to be kept in step by hand.
 */
#include "event-tracker/ContextRecords.hpp"

namespace ZizOrevevu {

namespace {

// One empty table serves all three records, none of which declares a custom type.
const CustomTypes& contextRecordsWithoutCustomTypes() {
    static const CustomTypes none;
    return none;
}

}  // namespace

// Strings are taken by value and moved in; the optional booleans are cheap enough to copy.
User::User(std::string userId, std::optional<std::string> userEmail, std::optional<bool> emailVerified,
           std::optional<bool> premium, std::optional<bool> authenticated, std::optional<std::string> abIdV2,
           std::optional<std::string> userLangDialectRegion)
    : userId(std::move(userId)),
      userEmail(std::move(userEmail)),
      emailVerified(emailVerified),
      premium(premium),
      authenticated(authenticated),
      abIdV2(std::move(abIdV2)),
      userLangDialectRegion(std::move(userLangDialectRegion)) {}

// Built on the first call, with thread-safe initialization, and shared by later ones. The
// reference stays valid for as long as the program runs normally.
const FieldMappings& User::fieldMappings() {
    // Names that are the same on both sides, such as premium, are listed as well, so the table
    // covers every member.
    static const FieldMappings mappings{{"userId", "user_id"},
                                        {"userEmail", "user_email"},
                                        {"emailVerified", "email_verified"},
                                        {"premium", "premium"},
                                        {"authenticated", "authenticated"},
                                        {"abIdV2", "ab_id_v2"},
                                        {"userLangDialectRegion", "user_lang_dialect_region"}};
    return mappings;
}

const CustomTypes& User::customTypes() { return contextRecordsWithoutCustomTypes(); }

nlohmann::json User::toDictionary() const {
    // A new member needs both a line here and an entry in fieldMappings(). The strings must match
    // exactly, including case: "abIdV2" is the member name, "ab_id_v2" the payload name.
    return PayloadBuilder(fieldMappings(), customTypes())
        .field("userId", userId)
        .field("userEmail", userEmail)
        .field("emailVerified", emailVerified)
        .field("premium", premium)
        .field("authenticated", authenticated)
        .field("abIdV2", abIdV2)
        .field("userLangDialectRegion", userLangDialectRegion)
        .result();
}

Device::Device(std::string deviceId, std::optional<DeviceType> srDeviceType)
    : deviceId(std::move(deviceId)), srDeviceType(srDeviceType) {}

const FieldMappings& Device::fieldMappings() {
    static const FieldMappings mappings{{"deviceId", "device_id"}, {"srDeviceType", "sr_device_type"}};
    return mappings;
}

const CustomTypes& Device::customTypes() { return contextRecordsWithoutCustomTypes(); }

// The device type is passed as an optional enum, not as text, so turning it into JSON is left to
// the builder.
nlohmann::json Device::toDictionary() const {
    return PayloadBuilder(fieldMappings(), customTypes())
        .field("deviceId", deviceId)
        .field("srDeviceType", srDeviceType)
        .result();
}

// Stores the values as given: the start and end indexes aren't compared, and either may be absent
// without the other.
ContentToReplace::ContentToReplace(std::string originalWord, std::optional<std::string> replacementWord,
                                   std::optional<std::int64_t> sentenceSourceWordStartIndex,
                                   std::optional<std::int64_t> sentenceSourceWordEndIndex,
                                   std::optional<bool> isAccept, std::optional<bool> isAcceptedByFixAll,
                                   std::optional<bool> isIgnored)
    : originalWord(std::move(originalWord)),
      replacementWord(std::move(replacementWord)),
      sentenceSourceWordStartIndex(sentenceSourceWordStartIndex),
      sentenceSourceWordEndIndex(sentenceSourceWordEndIndex),
      isAccept(isAccept),
      isAcceptedByFixAll(isAcceptedByFixAll),
      isIgnored(isIgnored) {}

// Payload names are spelled out rather than derived from the member names, so renaming a member
// need not change what is sent.
const FieldMappings& ContentToReplace::fieldMappings() {
    static const FieldMappings mappings{{"originalWord", "original_word"},
                                        {"replacementWord", "replacement_word"},
                                        {"sentenceSourceWordStartIndex", "sentence_source_word_start_index"},
                                        {"sentenceSourceWordEndIndex", "sentence_source_word_end_index"},
                                        {"isAccept", "is_accept"},
                                        {"isAcceptedByFixAll", "is_accepted_by_fix_all"},
                                        {"isIgnored", "is_ignored"}};
    return mappings;
}

const CustomTypes& ContentToReplace::customTypes() { return contextRecordsWithoutCustomTypes(); }

nlohmann::json ContentToReplace::toDictionary() const {
    // The builder lives only for this one chained expression, and result() must come last because
    // it yields the finished payload.
    return PayloadBuilder(fieldMappings(), customTypes())
        .field("originalWord", originalWord)
        .field("replacementWord", replacementWord)
        .field("sentenceSourceWordStartIndex", sentenceSourceWordStartIndex)
        .field("sentenceSourceWordEndIndex", sentenceSourceWordEndIndex)
        .field("isAccept", isAccept)
        .field("isAcceptedByFixAll", isAcceptedByFixAll)
        .field("isIgnored", isIgnored)
        .result();
}

}  // namespace ZizOrevevu
