/*
 * Checks how an account profile is kept in the shared settings: the property list written for it,
 * what reads back, and when the copy in memory answers instead of the settings. The tests work
 * from two sides. UserProfile::store() and stored() are the code under test, while the fixture's
 * helpers read and write the same settings key directly. That split lets a test see the bytes that
 * were really written, or plant bytes that UserProfile did not write.
 */
#include "Scribora/account/tests/AccountTestEnvironment.hpp"

namespace Scribora {
namespace {

namespace foundation = platform::foundation;
using foundation::PropertyValue;
using Dictionary = PropertyValue::Dictionary;

// Both helpers go around UserProfile, so neither consults nor refreshes the profile it holds in
// memory.
class UserProfileTest : public testing::AccountTest {
protected:
    // Decodes the raw bytes under the profile's key. None means that the key holds no data, which
    // differs from an empty dictionary, the form of a profile without members.
    std::optional<PropertyValue> storedDictionary() const {
        const auto data = SettingsStore::shared().defaults().data(SettingsKey::srUserProfile);
        if (!data) return std::nullopt;
        return foundation::decodePropertyList(std::string(data->begin(), data->end()));
    }
    // What an earlier run (or another of the applications) left in the suite.
    void storeInSuite(const PropertyValue& value) {
        const auto bytes = foundation::encodePropertyList(value, foundation::PropertyListFormat::binary);
        // The encoded bytes go in as a data value, the same type that storedDictionary() reads
        // back; a dictionary set directly would be another shape.
        SettingsStore::shared().defaults().set(SettingsKey::srUserProfile,
                                               PropertyValue(PropertyValue::Data(bytes.begin(), bytes.end())));
    }
};

TEST_F(UserProfileTest, StoresABinaryPropertyListOfThePresentMembersOnly) {
    UserProfile profile;
    profile.uid = "uid-ada";
    profile.email = "ada@example.com";
    // A member set to false is present and must be written; leaving it unset would drop the key.
    profile.isPremium = false;
    profile.subscription = Subscription{};
    profile.subscription->planID = "premium-yearly";
    profile.subscription->status = "active";
    profile.pIIMigrationStatus = Profile::PIIMigrationStatus{"done"};
    UserProfile::store(profile);

    const auto data = SettingsStore::shared().defaults().data(SettingsKey::srUserProfile);
    ASSERT_TRUE(data);
    // A binary property list starts with the letters "bplist", so this tells it from the XML form,
    // which would decode to an equal dictionary.
    EXPECT_EQ(std::string(data->begin(), data->begin() + 6), "bplist");
    // Whole dictionaries are compared, so a key written for an unset member such as fullName or
    // lang would fail here. The keys are not all member names: planID is kept as "plan_id", and
    // the migration status is a dictionary with a "type".
    EXPECT_EQ(storedDictionary(),
              PropertyValue(Dictionary{{"uid", "uid-ada"},
                                       {"email", "ada@example.com"},
                                       {"isPremium", false},
                                       {"subscription",
                                        Dictionary{{"plan_id", "premium-yearly"}, {"status", "active"}}},
                                       {"pIIMigrationStatus", Dictionary{{"type", "done"}}}}));
    // This read may be answered from memory, which is why the bytes are checked separately above.
    EXPECT_EQ(UserProfile::stored(), profile);
    EXPECT_FALSE(UserProfile::storedIsPremium());

    // Storing none removes the key itself; it does not leave an empty dictionary behind.
    UserProfile::store(std::nullopt);
    EXPECT_EQ(SettingsStore::shared().defaults().object(SettingsKey::srUserProfile), std::nullopt);
    EXPECT_EQ(UserProfile::stored(), std::nullopt);
}

TEST_F(UserProfileTest, AProfileFromADocumentWithoutDataIsAnEmptyDictionary) {
    // The response "{}" sets no member, yet a profile exists: stored() answers one with nothing in
    // it, and the missing premium flag reads as false.
    UserProfile::store(UserProfile(AccountDetailsResponse::decode("{}")));
    EXPECT_EQ(storedDictionary(), PropertyValue(Dictionary{}));
    ASSERT_TRUE(UserProfile::stored());
    EXPECT_EQ(UserProfile::stored()->email, std::nullopt);
    EXPECT_FALSE(UserProfile::storedIsPremium());
}

TEST_F(UserProfileTest, AProfileAnEarlierRunStoredReadsBackWithUnknownKeysIgnored) {
    // Unknown keys are planted at both levels, "later" inside the subscription and "addedLater"
    // beside it, and neither may spoil the members around them.
    storeInSuite(PropertyValue(Dictionary{
        {"uid", "uid-ada"},
        {"fullName", "Ada Lovelace"},
        {"email", "ada@example.com"},
        {"lang", "en"},
        {"createdAt", "2020-02-02"},
        {"isPremium", true},
        {"subscription", Dictionary{{"amount", 999}, {"plan_id", "p"}, {"later", "ignored"}}},
        {"emailVerified", true},
        {"pIIMigrationStatus", Dictionary{{"type", "done"}}},
        {"addedLater", Dictionary{{"x", 1}}},
    }));
    const auto profile = UserProfile::stored();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->fullName, "Ada Lovelace");
    EXPECT_EQ(profile->lang, "en");
    EXPECT_EQ(profile->createdAt, "2020-02-02");
    EXPECT_EQ(profile->emailVerified, true);
    EXPECT_EQ(profile->subscription->amount, 999);
    EXPECT_EQ(profile->subscription->planID, "p");
    EXPECT_EQ(profile->pIIMigrationStatus->type, "done");
    EXPECT_TRUE(UserProfile::storedIsPremium());
}

// One member of the wrong type discards the whole profile. In "premium as text" the e-mail is well
// formed, yet it is not returned without the flag. Nor are values converted: neither "true" nor 1
// counts as a premium flag.
TEST_F(UserProfileTest, OtherShapesReadAsNoProfile) {
    struct Case {
        const char* name;
        PropertyValue stored;
    };
    const Case cases[] = {
        {"an array", PropertyValue(PropertyValue::Array{"ada@example.com"})},
        {"premium as text", PropertyValue(Dictionary{{"email", "ada@example.com"}, {"isPremium", "true"}})},
        {"premium as a number", PropertyValue(Dictionary{{"isPremium", 1}})},
        {"amount as text", PropertyValue(Dictionary{{"subscription", Dictionary{{"amount", "999"}}}})},
        {"subscription as a list", PropertyValue(Dictionary{{"subscription", PropertyValue::Array{}}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeInSuite(c.stored);
        EXPECT_EQ(UserProfile::stored(), std::nullopt);
        EXPECT_FALSE(UserProfile::storedIsPremium());
        // A failed read must not erase what it could not understand.
        EXPECT_TRUE(SettingsStore::shared().defaults().data(SettingsKey::srUserProfile)) << "left in place";
    }
    // Here the key holds a string instead of data, and below it holds data whose four bytes are
    // just the text "nope".
    SettingsStore::shared().defaults().set(SettingsKey::srUserProfile, PropertyValue("ada@example.com"));
    EXPECT_EQ(UserProfile::stored(), std::nullopt);
    SettingsStore::shared().defaults().set(SettingsKey::srUserProfile,
                                           PropertyValue(PropertyValue::Data{'n', 'o', 'p', 'e'}));
    EXPECT_EQ(UserProfile::stored(), std::nullopt);
}

TEST_F(UserProfileTest, TheLastStoredProfileIsServedFromMemory) {
    UserProfile mine;
    mine.email = "ada@example.com";
    UserProfile::store(mine);
    // Never stored through UserProfile; it serves as the expected value for the last read.
    UserProfile theirs;
    theirs.email = "grace@example.com";
    storeInSuite(PropertyValue(Dictionary{{"email", "grace@example.com"}}));
    // The suite already holds the other address, but the profile in memory wins.
    EXPECT_EQ(UserProfile::stored(), mine);

    // With none in memory, every read decodes the suite again.
    UserProfile::store(std::nullopt);
    // Storing none also removed the suite's value, so it has to be planted again before the read.
    storeInSuite(PropertyValue(Dictionary{{"email", "grace@example.com"}}));
    EXPECT_EQ(UserProfile::stored(), theirs);
}

}  // namespace
}  // namespace Scribora
