/*
 * Maps an experiment variant to a boolean by comparing it with "B" after uppercasing, and checks
 * at compile time that the class satisfies the experiment concept.
 */
#include "Scribora/checking/EnablePremiumRecommendationsExperiment.hpp"

#include "experimentation/ExperimentDefinition.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"

#include <algorithm>
#include <cctype>

namespace Scribora {

static_assert(SRExperimentation::ExperimentDefinition<EnablePremiumRecommendationsExperiment>);

bool EnablePremiumRecommendationsExperiment::isEnabled() {
    return !platform::foundation::ProcessEnvironment::shared().isTesting();
}

bool EnablePremiumRecommendationsExperiment::value(const std::string& variant) {
    std::string upper = variant;
    // The unsigned char parameter matters: toupper is undefined for negative char values. "b"
    // becomes "B" and matches; "B2" does not.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return upper == "B";
}

}  // namespace Scribora
