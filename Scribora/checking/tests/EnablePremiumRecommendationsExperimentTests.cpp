/*
 * Runs one experiment through an ExperimentationState whose variants the test sets itself, and
 * checks both the Boolean that comes out and the exposure events that reading it sends.
 */
#include "Scribora/checking/EnablePremiumRecommendationsExperiment.hpp"

#include "experimentation/ExperimentationState.hpp"
#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

namespace Scribora {
namespace {

using SRExperimentation::ExperimentationState;
using SRExperimentation::ExposurePayload;

TEST(EnablePremiumRecommendationsExperimentTest, VariantBInAnyCaseTurnsItOnAndEachNewVariantIsOneExposure) {
    test_support::TemporaryHome home;
    ExperimentationState state(platform::foundation::UserDefaults("PremiumRecommendationsTests"));
    std::vector<ExposurePayload> exposures;
    // The sink writes into exposures by reference, so the subscription is declared after the
    // vector and ends before it.
    auto subscription = state.exposureEvents().sink([&](const ExposurePayload& payload) { exposures.push_back(payload); });
    const auto key = EnablePremiumRecommendationsExperiment::key();
    EXPECT_EQ(key, "macos_premium_recommendations_enabled_milestone2");

    EXPECT_FALSE(state.value<EnablePremiumRecommendationsExperiment>());
    state.setExperiments({{key, {std::nullopt, "b", std::nullopt}}});
    EXPECT_TRUE(state.value<EnablePremiumRecommendationsExperiment>());
    // A second read of the same variant adds no exposure, and neither did the read before a
    // variant was set: the list below holds one entry, with "b" in the case it was given.
    EXPECT_TRUE(state.value<EnablePremiumRecommendationsExperiment>());
    EXPECT_EQ(exposures, (std::vector<ExposurePayload>{{key, "b", "[SR Experiment] " + key}}));

    state.setExperiments({{key, {std::nullopt, "A", std::nullopt}}});
    EXPECT_FALSE(state.value<EnablePremiumRecommendationsExperiment>());
    ASSERT_EQ(exposures.size(), 2u);
    EXPECT_EQ(exposures[1].exposedValue, "A");

    for (const char* variant : {"B", "bb", "", "control"}) {
        EXPECT_EQ(EnablePremiumRecommendationsExperiment::value(variant), std::string(variant) == "B") << variant;
    }
}

}  // namespace
}  // namespace Scribora
