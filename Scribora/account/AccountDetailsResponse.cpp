#include "Scribora/account/AccountDetailsResponse.hpp"

#include "Scribora/account/PropertyListFields.hpp"

namespace Scribora {

namespace json = platform::foundation::json;
using json::Json;
using platform::foundation::PropertyValue;

namespace {

const Json& requireObject(const Json& value) {
    if (!value.is_object()) json::throwTypeMismatch(value, "object");
    return value;
}

std::optional<std::string> text(const Json& object, const char* key) {
    return json::optional<std::string>(object, key);
}
std::optional<std::int64_t> integer(const Json& object, const char* key) {
    return json::optional<std::int64_t>(object, key);
}
std::optional<bool> boolean(const Json& object, const char* key) { return json::optional<bool>(object, key); }
std::optional<std::vector<std::string>> texts(const Json& object, const char* key) {
    return json::optional<std::vector<std::string>>(object, key);
}

// A nested record: missing when absent or null, else decoded by its own rules.
template <class T>
std::optional<T> record(const Json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return std::nullopt;
    try {
        return T::fromJson(*found);
    } catch (const json::DecodingError& error) {
        throw error.nestedIn(key);
    }
}

}  // namespace

Subscription Subscription::fromJson(const Json& json) {
    const Json& j = requireObject(json);
    return Subscription{text(j, "uid"),          integer(j, "amount"),       integer(j, "billing_interval"),
                        text(j, "created_at"),   text(j, "updated_at"),      text(j, "customer_id"),
                        text(j, "currency"),     text(j, "end_date"),        text(j, "payment_provider"),
                        text(j, "plan_id"),      text(j, "provider"),        text(j, "start_date"),
                        text(j, "status"),       text(j, "subscription_id")};
}

PropertyValue::Dictionary Subscription::propertyList() const {
    PropertyValue::Dictionary d;
    using plistFields::setIfPresent;
    setIfPresent(d, "uid", uid);
    setIfPresent(d, "amount", amount);
    setIfPresent(d, "billing_interval", billingInterval);
    setIfPresent(d, "created_at", createdAt);
    setIfPresent(d, "updated_at", updatedAt);
    setIfPresent(d, "customer_id", customerID);
    setIfPresent(d, "currency", currency);
    setIfPresent(d, "end_date", endDate);
    setIfPresent(d, "payment_provider", paymentProvider);
    setIfPresent(d, "plan_id", planID);
    setIfPresent(d, "provider", provider);
    setIfPresent(d, "start_date", startDate);
    setIfPresent(d, "status", status);
    setIfPresent(d, "subscription_id", subscriptionID);
    return d;
}

Subscription Subscription::fromPropertyList(const PropertyValue& value) {
    using namespace plistFields;
    const auto& d = requireDictionary(value);
    return Subscription{optionalString(d, "uid"),          optionalInteger(d, "amount"),
                        optionalInteger(d, "billing_interval"), optionalString(d, "created_at"),
                        optionalString(d, "updated_at"),   optionalString(d, "customer_id"),
                        optionalString(d, "currency"),     optionalString(d, "end_date"),
                        optionalString(d, "payment_provider"), optionalString(d, "plan_id"),
                        optionalString(d, "provider"),     optionalString(d, "start_date"),
                        optionalString(d, "status"),       optionalString(d, "subscription_id")};
}

Location Location::fromJson(const Json& json) {
    const Json& j = requireObject(json);
    return Location{text(j, "source"), text(j, "postal"), text(j, "countryCode"), text(j, "city")};
}

Profile::PIIMigrationStatus Profile::PIIMigrationStatus::fromJson(const Json& json) {
    return PIIMigrationStatus{text(requireObject(json), "type")};
}

PropertyValue::Dictionary Profile::PIIMigrationStatus::propertyList() const {
    PropertyValue::Dictionary d;
    plistFields::setIfPresent(d, "type", type);
    return d;
}

Profile::PIIMigrationStatus Profile::PIIMigrationStatus::fromPropertyList(const PropertyValue& value) {
    return PIIMigrationStatus{plistFields::optionalString(plistFields::requireDictionary(value), "type")};
}

Profile Profile::fromJson(const Json& json) {
    const Json& j = requireObject(json);
    return Profile{text(j, "uid"),
                   boolean(j, "accepted_premium_modes_tnc"),
                   text(j, "created_at"),
                   texts(j, "demographic_work_type"),
                   integer(j, "email_subscription_status"),
                   boolean(j, "email_verified"),
                   text(j, "ip"),
                   text(j, "lang"),
                   record<Location>(j, "location"),
                   integer(j, "nps_oct21"),
                   boolean(j, "nps_shown"),
                   boolean(j, "premium"),
                   text(j, "provider"),
                   text(j, "referrer"),
                   boolean(j, "skipped_personalisation"),
                   text(j, "updated_at"),
                   record<PIIMigrationStatus>(j, "pii_migration_status")};
}

Metrics Metrics::fromJson(const Json& json) { return Metrics{requireObject(json)}; }

AccountDetailsData AccountDetailsData::fromJson(const Json& json) {
    const Json& j = requireObject(json);
    return AccountDetailsData{text(j, "uid"),
                              text(j, "created_at"),
                              text(j, "email"),
                              text(j, "full_name"),
                              text(j, "updated_at"),
                              record<Subscription>(j, "subscription"),
                              record<Profile>(j, "profile"),
                              record<Metrics>(j, "metrics")};
}

Flags Flags::fromJson(const Json& json) {
    const Json& j = requireObject(json);
    return Flags{text(j, "sessExT"), texts(j, "aCamp")};
}

AccountDetailsResponse AccountDetailsResponse::fromJson(const Json& json) {
    const Json& j = requireObject(json);
    return AccountDetailsResponse{text(j, "message"),   text(j, "traceID"),          text(j, "code"),
                                  record<AccountDetailsData>(j, "data"), integer(j, "status"),
                                  record<Flags>(j, "flags")};
}

AccountDetailsResponse AccountDetailsResponse::decode(std::string_view body) { return fromJson(json::parse(body)); }

}  // namespace Scribora
