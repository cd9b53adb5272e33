/*
 * Checks how experiment assignments become a payload and how reading a variant reports its
 * exposure. The fixture gives the state under test a settings store, and a second state built on
 * that same store plays the part of a restart. Exposures are collected by a subscription made
 * before the test body runs, so a test assigns variants, reads a value and then looks at the
 * collected list.
 */
#include "experimentation/ExperimentationState.hpp"

#include "platform/foundation/LogCapture.hpp"
#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace SRExperimentation {
namespace {

namespace foundation = platform::foundation;

// A number experiment whose variants are decimal texts.
struct CountExperiment {
    using Value = int;
    static std::string key() { return "count"; }
    // Differs from the variants 3 and 4 used below, so a default answer can't pass for a decoded
    // one.
    static int defaultValue() { return -1; }
    static bool isEnabled() { return true; }
    // std::stoi throws on text with no leading number, such as "many"; the decoding failure test
    // relies on that.
    static int value(const std::string& variant) { return std::stoi(variant); }
};

class ExperimentationStateTest : public ::testing::Test {
protected:
    test_support::TemporaryHome home;
    foundation::UserDefaults defaults{"ExperimentsStateTests"};
    std::unique_ptr<ExperimentationState> state = std::make_unique<ExperimentationState>(defaults);
    std::vector<ExposurePayload> exposures;
    // Must stay below state and exposures: its initializer calls the first, and its callback
    // appends to the second.
    platform::reactive::Cancellable exposureSubscription = state->exposureEvents().sink(
        [this](const ExposurePayload& payload) { exposures.push_back(payload); });
};

TEST(ExperimentsAssignmentTest, SetsEachVariantUnderItsPropertyAndUnsetsTheRestWithADash) {
    // Only the second field counts as the variant to set: alpha has "b" there, while beta has just
    // "a" in the first and is unset.
    const ExperimentsTable table{{"alpha", {std::nullopt, "b", true}},
                                 {"beta", {"a", std::nullopt, std::nullopt}}};
    const auto payload = assignmentPayload(table);
    EXPECT_EQ(payload.setExperiments, (std::map<std::string, std::string>{{"[SR Experiment] alpha", "b"}}));
    EXPECT_EQ(payload.unsetExperiments, (std::map<std::string, std::string>{{"[SR Experiment] beta", "-"}}));
    EXPECT_EQ(assignmentPayload({}), AssignmentPayload{});
}

TEST_F(ExperimentationStateTest, ReportsAnExposureOncePerVariantAndRemembersItAcrossARestart) {
    EXPECT_EQ(state->value<CountExperiment>(), -1);
    state->setExperiments({{"count", {std::nullopt, std::nullopt, std::nullopt}}});
    EXPECT_EQ(state->value<CountExperiment>(), -1);
    EXPECT_TRUE(exposures.empty());

    state->setExperiments({{"count", {std::nullopt, "3", std::nullopt}}});
    EXPECT_EQ(state->value<CountExperiment>(), 3);
    // The repeated read must leave the count at one.
    EXPECT_EQ(state->value<CountExperiment>(), 3);
    ASSERT_EQ(exposures.size(), 1u);
    EXPECT_EQ(exposures[0], (ExposurePayload{"count", "3", "[SR Experiment] count"}));

    state->setExperiments({{"count", {std::nullopt, "4", std::nullopt}}});
    EXPECT_EQ(state->value<CountExperiment>(), 4);
    EXPECT_EQ(exposures.size(), 2u);

    // Shares the store with state, whose table now holds "4" in place of "3".
    ExperimentationState restarted(defaults);
    EXPECT_EQ(restarted.emittedExposureValuesForIDs(), (std::map<std::string, std::string>{{"count", "4"}}));
    std::vector<ExposurePayload> later;
    auto subscription = restarted.exposureEvents().sink([&](const ExposurePayload& payload) { later.push_back(payload); });
    restarted.setExperiments({{"count", {std::nullopt, "4", std::nullopt}}});
    EXPECT_EQ(restarted.value<CountExperiment>(), 4);
    EXPECT_TRUE(later.empty());
}

TEST_F(ExperimentationStateTest, AVariantThatDoesNotReadIsLoggedAndAnsweredWithTheDefault) {
    state->setExperiments({{"count", {std::nullopt, "many", std::nullopt}}});
    foundation::LogCapture logs;
    EXPECT_EQ(state->value<CountExperiment>(), -1);
    EXPECT_TRUE(logs.contains("Failed to decode experiment value for "));
    EXPECT_TRUE(exposures.empty());
}

TEST_F(ExperimentationStateTest, AStoredExposureTableWithANonTextValueCountsAsEmpty) {
    // One number is enough to drop the whole table, including the valid text under "a".
    defaults.set("experiments_emitted_exposures",
                 foundation::PropertyValue(foundation::PropertyValue::Dictionary{{"a", "b"}, {"c", std::int64_t{1}}}));
    EXPECT_TRUE(ExperimentationState(defaults).emittedExposureValuesForIDs().empty());
}

}  // namespace
}  // namespace SRExperimentation
