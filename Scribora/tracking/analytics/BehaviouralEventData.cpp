/*
 * Turns an event's properties into the record the behavioural tracker takes, split into event,
 * user, device and product tables. behaviouralEventData copies chosen keys under fixed names, then
 * puts the remaining ones into the event table, with keys from snakeCased and values from
 * plainValue. The time and the profile come in as arguments, so the result does not depend on the
 * clock or on stored settings. The trackerValue overloads turn identifiers, dates and URLs into
 * property values.
 */
#include "Scribora/tracking/analytics/BehaviouralEventData.hpp"

#include "Scribora/account/UserProfile.hpp"
#include "event-tracker/EventRecords.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/foundation/Uuid.hpp"

#include <cctype>
#include <cmath>
#include <ctime>
#include <set>

namespace Scribora {

namespace {

// Keys that go into the product and user tables or nowhere, never into the event table.
const std::set<std::string>& keysLeftOutOfEventTable() {
    // "product" and "appMode" become fields of the record itself, and "platformType" is not sent
    // on. "deviceId" is not listed, so it appears in the device table and in the event table.
    static const std::set<std::string> keys{"authenticated", "premium",         "appMode",     "extensionType",
                                            "product",       "platformVersion", "platformType"};
    return keys;
}

void copyIfPresent(const Tracker::Properties& properties, const char* from, nlohmann::json& table, const char* to) {
    // An absent key leaves no entry at all, rather than a null one.
    if (const auto found = properties.find(from); found != properties.end()) table[to] = plainValue(found->second);
}

std::optional<std::string> stringProperty(const Tracker::Properties& properties, const char* key) {
    const auto found = properties.find(key);
    // A value of another type counts as absent, since get would throw on it.
    if (found == properties.end() || !found->second.is_string()) return std::nullopt;
    return found->second.get<std::string>();
}

}  // namespace

std::string snakeCased(std::string_view key) {
    std::string result;
    if (key.empty()) return result;
    // The cast matters: std::tolower is undefined for negative values, which a plain char can
    // hold.
    result.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(key[0]))));
    bool previousWasUpper = false;
    for (std::size_t index = 1; index < key.size(); ++index) {
        const auto character = static_cast<unsigned char>(key[index]);
        const bool isUpper = std::isupper(character) != 0;
        // After the first character, a run of capitals gets one underscore in front: "appMode"
        // becomes "app_mode" and "sessionID" becomes "session_id".
        if (isUpper && !previousWasUpper) result.push_back('_');
        result.push_back(static_cast<char>(std::tolower(character)));
        previousWasUpper = isUpper;
    }
    return result;
}

Tracker::Value plainValue(const Tracker::Value& value) {
    if (value.is_array()) {
        auto list = Tracker::Value::array();
        for (const auto& element : value) list.push_back(plainValue(element));
        return list;
    }
    if (value.is_object()) {
        auto table = Tracker::Value::object();
        for (const auto& [key, element] : value.items()) table[key] = plainValue(element);
        return table;
    }
    // Binary data is replaced by its size at any depth, so 16 bytes become the text "16 bytes".
    // Other scalars and nulls pass unchanged.
    if (value.is_binary()) return std::to_string(value.get_binary().size()) + " bytes";
    return value;
}

Tracker::Value trackerValue(const platform::foundation::Uuid& uuid) { return uuid.uuidString(); }

Tracker::Value trackerValue(platform::runtime::WallTime date) {
    // ISO 8601 in UTC to the second, as the platform's default formatter writes it.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(date);
    const std::time_t time = std::chrono::system_clock::to_time_t(seconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    // The text takes 20 characters and a terminator, so 32 bytes are enough for four-digit years.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return std::string(text);
}

Tracker::Value trackerValue(const platform::foundation::URL& url) { return url.absoluteString(); }

ZizOrevevu::GenericEventData behaviouralEventData(const std::string& name, const Tracker::Properties& properties,
                                                  const std::optional<UserProfile>& profile,
                                                  platform::runtime::WallTime now) {
    auto product = nlohmann::json::object();
    copyIfPresent(properties, "extensionType", product, "extension_type");
    copyIfPresent(properties, "platformVersion", product, "build");
    auto device = nlohmann::json::object();
    copyIfPresent(properties, "deviceId", device, "device_id");
    auto user = nlohmann::json::object();
    copyIfPresent(properties, "premium", user, "premium");
    copyIfPresent(properties, "authenticated", user, "authenticated");
    if (profile && profile->fullName) user["__user_name"] = *profile->fullName;
    if (profile && profile->email) user["__user_email"] = *profile->email;
    auto event = nlohmann::json::object();
    for (const auto& [key, value] : properties) {
        // Keys that meet after conversion, such as "appID" and "app_id", share one entry, and the
        // one visited last stays.
        if (!keysLeftOutOfEventTable().contains(key)) event[snakeCased(key)] = plainValue(value);
    }

    ZizOrevevu::GenericEventData data;
    data.eventName = name;
    const auto seconds = std::chrono::duration<double>(now.time_since_epoch()).count();
    // Rounds to the nearest second, so 10.6 becomes 11, whereas trackerValue rounds down.
    data.eventTimestamp = static_cast<std::int64_t>(std::llround(seconds));
    if (profile) data.userId = profile->uid;
    data.srProduct = stringProperty(properties, "product");
    data.srDeviceType = stringProperty(properties, "appMode");
    data.eventProp = std::move(event);
    data.userProp = std::move(user);
    data.deviceProp = std::move(device);
    data.productProp = std::move(product);
    return data;
}

}  // namespace Scribora
