#include "Scribora/account/UserProfile.hpp"

#include "Scribora/account/PropertyListFields.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/foundation/PropertyList.hpp"

#include <mutex>

namespace Scribora {

namespace foundation = platform::foundation;
using foundation::PropertyValue;

namespace {

// The controller, the repository and readers on other executors (the
// engine's set-up, analytics) share this copy.
std::mutex memoryMutex;
std::optional<UserProfile>& memory() {
    static std::optional<UserProfile> profile;
    return profile;
}

}  // namespace

UserProfile::UserProfile(const AccountDetailsResponse& response) {
    if (!response.data) return;
    const AccountDetailsData& data = *response.data;
    uid = data.uid;
    fullName = data.fullName;
    email = data.email;
    createdAt = data.createdAt;
    subscription = data.subscription;
    if (const auto& profile = data.profile) {
        lang = profile->lang;
        isPremium = profile->premium;
        emailVerified = profile->emailVerified;
        pIIMigrationStatus = profile->pIIMigrationStatus;
    }
}

std::string UserProfile::storedData() const {
    PropertyValue::Dictionary d;
    using plistFields::setIfPresent;
    setIfPresent(d, "uid", uid);
    setIfPresent(d, "fullName", fullName);
    setIfPresent(d, "email", email);
    setIfPresent(d, "lang", lang);
    setIfPresent(d, "createdAt", createdAt);
    setIfPresent(d, "isPremium", isPremium);
    if (subscription) d.insert_or_assign("subscription", PropertyValue(subscription->propertyList()));
    setIfPresent(d, "emailVerified", emailVerified);
    if (pIIMigrationStatus) d.insert_or_assign("pIIMigrationStatus", PropertyValue(pIIMigrationStatus->propertyList()));
    return foundation::encodePropertyList(PropertyValue(std::move(d)), foundation::PropertyListFormat::binary);
}

std::optional<UserProfile> UserProfile::fromStoredData(std::string_view bytes) {
    const auto decoded = foundation::decodePropertyList(bytes);
    if (!decoded) return std::nullopt;
    try {
        using namespace plistFields;
        const auto& d = requireDictionary(*decoded);
        UserProfile profile;
        profile.uid = optionalString(d, "uid");
        profile.fullName = optionalString(d, "fullName");
        profile.email = optionalString(d, "email");
        profile.lang = optionalString(d, "lang");
        profile.createdAt = optionalString(d, "createdAt");
        profile.isPremium = optionalBoolean(d, "isPremium");
        profile.subscription = optionalRecord<Subscription>(d, "subscription");
        profile.emailVerified = optionalBoolean(d, "emailVerified");
        profile.pIIMigrationStatus = optionalRecord<Profile::PIIMigrationStatus>(d, "pIIMigrationStatus");
        return profile;
    } catch (const foundation::json::DecodingError&) {
        return std::nullopt;
    }
}

std::optional<UserProfile> UserProfile::stored() {
    {
        std::lock_guard lock(memoryMutex);
        if (memory()) return memory();
    }
    const auto data = SettingsStore::shared().defaults().data(SettingsKey::srUserProfile);
    if (!data) return std::nullopt;
    return fromStoredData(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
}

void UserProfile::store(const std::optional<UserProfile>& profile) {
    if (!profile) {
        SettingsStore::shared().write(SettingsKey::srUserProfile, std::nullopt);
    } else {
        try {
            const std::string bytes = profile->storedData();
            SettingsStore::shared().write(SettingsKey::srUserProfile,
                                          PropertyValue(PropertyValue::Data(bytes.begin(), bytes.end())));
        } catch (const std::exception& error) {
            // Kept in memory only; the stored key keeps its previous value.
            appLogger("UserProfile").error("The profile could not be encoded: %{public}s", error.what());
        }
    }
    std::lock_guard lock(memoryMutex);
    memory() = profile;
}

bool UserProfile::storedIsPremium() {
    const auto profile = stored();
    return profile && profile->isPremium.value_or(false);
}

}  // namespace Scribora
