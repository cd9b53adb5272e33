#pragma once

// The backend's account-details document. Every member is optional; a key
// that is absent or null leaves it missing, keys are matched exactly, unknown
// keys are ignored, and a value of another type anywhere fails the whole
// document. Only the members the user profile takes are ever read; the rest
// are decoded so that their types are checked, then dropped.

#include "platform/foundation/Json.hpp"
#include "platform/foundation/PropertyValue.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Scribora {

// The account's subscription. It travels whole into the user profile and is
// stored with it; nothing interprets it (the premium flag is the profile's).
struct Subscription {
    std::optional<std::string> uid;
    std::optional<std::int64_t> amount;
    std::optional<std::int64_t> billingInterval;
    std::optional<std::string> createdAt;
    std::optional<std::string> updatedAt;
    std::optional<std::string> customerID;
    std::optional<std::string> currency;
    std::optional<std::string> endDate;
    std::optional<std::string> paymentProvider;
    std::optional<std::string> planID;
    std::optional<std::string> provider;
    std::optional<std::string> startDate;
    std::optional<std::string> status;
    std::optional<std::string> subscriptionID;

    static Subscription fromJson(const platform::foundation::json::Json& json);
    // The stored form: a dictionary of the document's keys, present members only.
    platform::foundation::PropertyValue::Dictionary propertyList() const;
    // Throws json::DecodingError (typeMismatch) for a value of another kind.
    static Subscription fromPropertyList(const platform::foundation::PropertyValue& value);

    bool operator==(const Subscription&) const = default;
};

struct Location {
    std::optional<std::string> source;
    std::optional<std::string> postal;
    std::optional<std::string> countryCode;
    std::optional<std::string> city;

    static Location fromJson(const platform::foundation::json::Json& json);
    bool operator==(const Location&) const = default;
};

struct Profile {
    struct PIIMigrationStatus {
        std::optional<std::string> type;

        static PIIMigrationStatus fromJson(const platform::foundation::json::Json& json);
        platform::foundation::PropertyValue::Dictionary propertyList() const;
        static PIIMigrationStatus fromPropertyList(const platform::foundation::PropertyValue& value);
        bool operator==(const PIIMigrationStatus&) const = default;
    };

    std::optional<std::string> uid;
    std::optional<bool> acceptedPremiumModesTNC;
    std::optional<std::string> createdAt;
    std::optional<std::vector<std::string>> demographicWorkType;
    std::optional<std::int64_t> emailSubscriptionStatus;
    std::optional<bool> emailVerified;
    std::optional<std::string> ip;
    std::optional<std::string> lang;
    std::optional<Location> location;
    std::optional<std::int64_t> npsOct21;
    std::optional<bool> npsShown;
    // The system's premium flag.
    std::optional<bool> premium;
    std::optional<std::string> provider;
    std::optional<std::string> referrer;
    std::optional<bool> skippedPersonalisation;
    std::optional<std::string> updatedAt;
    std::optional<PIIMigrationStatus> pIIMigrationStatus;

    static Profile fromJson(const platform::foundation::json::Json& json);
    bool operator==(const Profile&) const = default;
};

// Usage counters of the web tools: carried, never read, so kept as the object it is.
struct Metrics {
    platform::foundation::json::Json object;

    static Metrics fromJson(const platform::foundation::json::Json& json);
    bool operator==(const Metrics&) const = default;
};

struct AccountDetailsData {
    std::optional<std::string> uid;
    std::optional<std::string> createdAt;
    std::optional<std::string> email;
    std::optional<std::string> fullName;
    std::optional<std::string> updatedAt;
    std::optional<Subscription> subscription;
    std::optional<Profile> profile;
    std::optional<Metrics> metrics;

    static AccountDetailsData fromJson(const platform::foundation::json::Json& json);
    bool operator==(const AccountDetailsData&) const = default;
};

struct Flags {
    std::optional<std::string> sessExT;
    std::optional<std::vector<std::string>> aCamp;

    static Flags fromJson(const platform::foundation::json::Json& json);
    bool operator==(const Flags&) const = default;
};

struct AccountDetailsResponse {
    std::optional<std::string> message;
    std::optional<std::string> traceID;
    std::optional<std::string> code;
    std::optional<AccountDetailsData> data;
    std::optional<std::int64_t> status;
    std::optional<Flags> flags;

    // The answer's body; throws json::DecodingError when it is no JSON object
    // or any value has another type than its member's.
    static AccountDetailsResponse decode(std::string_view body);
    static AccountDetailsResponse fromJson(const platform::foundation::json::Json& json);
    bool operator==(const AccountDetailsResponse&) const = default;
};

}  // namespace Scribora
