#pragma once

// The signed-in user's account data as this machine knows it: nine members
// of the account-details document, kept in memory and stored as a binary
// property list under srUserProfile of the shared suite, where the other
// applications read it too. Any thread may call these.

#include "Scribora/account/AccountDetailsResponse.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace Scribora {

struct UserProfile {
    std::optional<std::string> uid;
    std::optional<std::string> fullName;
    std::optional<std::string> email;
    std::optional<std::string> lang;
    std::optional<std::string> createdAt;
    // The premium flag (the profile's "premium", never the subscription's).
    std::optional<bool> isPremium;
    std::optional<Subscription> subscription;
    std::optional<bool> emailVerified;
    std::optional<Profile::PIIMigrationStatus> pIIMigrationStatus;

    UserProfile() = default;
    // The members the document carries; all missing without "data".
    explicit UserProfile(const AccountDetailsResponse& response);

    // The last profile stored in this process, else the one in the suite
    // (decoded at every read); none when absent or when it does not decode.
    static std::optional<UserProfile> stored();
    // Replaces the stored profile; none removes the key.
    static void store(const std::optional<UserProfile>& profile);
    // The stored profile's flag; false without a profile or a flag.
    static bool storedIsPremium();

    // The stored form and back; fromStoredData is none for bytes that are no
    // property-list dictionary of these members (unknown keys are ignored).
    std::string storedData() const;
    static std::optional<UserProfile> fromStoredData(std::string_view bytes);

    bool operator==(const UserProfile&) const = default;
};

}  // namespace Scribora
