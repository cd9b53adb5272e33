#include "Scribora/account/AccountDetailsResponse.hpp"
#include "Scribora/account/UserProfile.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace Scribora {
namespace {

namespace json = platform::foundation::json;

constexpr const char* kComplete = R"({
  "message": "ok", "traceID": "trace-1", "code": "OK", "status": 200, "unknown": [1, 2],
  "flags": {"sessExT": "2026-01-01", "aCamp": ["spring"], "later": true},
  "data": {
    "uid": "uid-ada", "created_at": "2020-02-02", "email": "ada@example.com", "full_name": "Ada Lovelace",
    "updated_at": "2025-01-01", "extra": {"deep": null},
    "subscription": {"uid": "sub-1", "amount": 999, "billing_interval": 12, "created_at": "c", "updated_at": "u",
                     "customer_id": "cus", "currency": "EUR", "end_date": "e", "payment_provider": "card",
                     "plan_id": "premium-yearly", "provider": "web", "start_date": "s", "status": "active",
                     "subscription_id": "sid", "coupon": "X"},
    "profile": {"uid": "p", "accepted_premium_modes_tnc": true, "created_at": "c", "demographic_work_type": ["writer"],
                "email_subscription_status": 1, "email_verified": true, "ip": "10.0.0.1", "lang": "de",
                "location": {"source": "ip", "postal": "10115", "countryCode": "DE", "city": "Berlin", "x": 1},
                "nps_oct21": 9, "nps_shown": false, "premium": true, "provider": "password", "referrer": "r",
                "skipped_personalisation": false, "updated_at": "u", "pii_migration_status": {"type": "done"}},
    "metrics": {"overall": {"count": 3}, "anything": "goes"}
  }
})";

TEST(AccountDetails, AWholeDocumentGivesTheNineProfileMembers) {
    const auto response = AccountDetailsResponse::decode(kComplete);
    EXPECT_EQ(response.traceID, "trace-1");
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.flags->aCamp, std::vector<std::string>{"spring"});
    EXPECT_EQ(response.data->profile->location->countryCode, "DE");
    EXPECT_EQ(response.data->profile->demographicWorkType, std::vector<std::string>{"writer"});

    const UserProfile profile(response);
    EXPECT_EQ(profile.uid, "uid-ada");
    EXPECT_EQ(profile.fullName, "Ada Lovelace");
    EXPECT_EQ(profile.email, "ada@example.com");
    EXPECT_EQ(profile.lang, "de");
    EXPECT_EQ(profile.createdAt, "2020-02-02");
    EXPECT_EQ(profile.isPremium, true);
    EXPECT_EQ(profile.emailVerified, true);
    EXPECT_EQ(profile.pIIMigrationStatus, Profile::PIIMigrationStatus{"done"});
    ASSERT_TRUE(profile.subscription);
    EXPECT_EQ(profile.subscription->amount, 999);
    EXPECT_EQ(profile.subscription->billingInterval, 12);
    EXPECT_EQ(profile.subscription->planID, "premium-yearly");
    EXPECT_EQ(profile.subscription->subscriptionID, "sid");
}

TEST(AccountDetails, MissingMembersStayMissing) {
    struct Case {
        const char* name;
        const char* body;
        std::function<void(const UserProfile&)> check;
    };
    const auto everyMemberMissing = [](const UserProfile& profile) { EXPECT_EQ(profile, UserProfile()); };
    const Case cases[] = {
        {"empty object", "{}", everyMemberMissing},
        {"null data", R"({"data": null, "status": 500})", everyMemberMissing},
        {"null members", R"({"data": {"email": null, "profile": null, "subscription": null}})", everyMemberMissing},
        {"premium without subscription", R"({"data": {"profile": {"premium": true}}})",
         [](const UserProfile& p) {
             EXPECT_EQ(p.isPremium, true);
             EXPECT_EQ(p.subscription, std::nullopt);
         }},
        {"subscription without profile", R"({"data": {"subscription": {"status": "active"}}})",
         [](const UserProfile& p) {
             EXPECT_EQ(p.isPremium, std::nullopt);
             EXPECT_EQ(p.lang, std::nullopt);
             EXPECT_EQ(p.subscription->status, "active");
         }},
        {"snake case only", R"({"data": {"fullName": "camel", "createdAt": "camel", "full_name": "Ada"}})",
         [](const UserProfile& p) {
             EXPECT_EQ(p.fullName, "Ada");
             EXPECT_EQ(p.createdAt, std::nullopt);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(UserProfile(AccountDetailsResponse::decode(c.body)));
    }
}

TEST(AccountDetails, KeysAreMatchedExactly) {
    const auto response = AccountDetailsResponse::decode(
        R"({"traceId": "lower-d", "data": {"profile": {"location": {"country_code": "DE", "city": "Bonn"}}}})");
    EXPECT_EQ(response.traceID, std::nullopt);
    EXPECT_EQ(response.data->profile->location->countryCode, std::nullopt);
    EXPECT_EQ(response.data->profile->location->city, "Bonn");
    EXPECT_EQ(AccountDetailsResponse::decode(R"({"traceID": "capital"})").traceID, "capital");
}

TEST(AccountDetails, AValueOfAnotherTypeAnywhereFailsTheWholeDocument) {
    const char* bodies[] = {
        R"({"status": "200"})",
        R"({"data": {"profile": {"premium": 1}}})",
        R"({"data": {"subscription": {"amount": 9.5}}})",
        R"({"flags": {"aCamp": ["a", null]}})",
        R"({"flags": {"aCamp": "a"}})",
        R"({"data": {"profile": {"location": ["Berlin"]}}})",
        R"({"data": {"profile": {"location": {"city": 5}}}})",
        R"({"data": {"profile": {"pii_migration_status": {"type": false}}}})",
        R"({"data": {"metrics": "none"}})",
        R"({"data": "ada@example.com"})",
        R"({"data": {"uid": 42}})",
        "[]",
        R"("text")",
        "not json",
        "",
    };
    for (const char* body : bodies) {
        EXPECT_THROW(AccountDetailsResponse::decode(body), json::DecodingError) << body;
    }
}

}  // namespace
}  // namespace Scribora
