/*
 * Turns the assignments table into user-property payloads and reports an exposure when a key's
 * variant differs from the last one reported. The reported variants sit in a map that is read from
 * the user defaults at construction and written back after each report, so a repeat stays silent
 * in a later launch too. The header's value() drives this through variant() and recordExposure().
 */
#include "experimentation/ExperimentationState.hpp"

#include "Scribora/settings-store/SettingsKeys.hpp"

namespace SRExperimentation {

namespace foundation = platform::foundation;

namespace {

constexpr const char* kExperimentPropertyPrefix = "[SR Experiment] ";

// The stored exposures; a table with any value that is no string counts as none.
std::map<std::string, std::string> storedExposures(const foundation::UserDefaults& defaults) {
    std::map<std::string, std::string> exposures;
    const auto stored = defaults.dictionary(Scribora::StandardDefaultsKey::experimentsEmittedExposures);
    if (!stored) return exposures;
    for (const auto& [key, value] : *stored) {
        const auto* text = value.string();
        // Drops the entries already copied as well, so a damaged table leads to exposures being
        // reported afresh.
        if (!text) return {};
        exposures[key] = *text;
    }
    return exposures;
}

}  // namespace

std::string experimentPropertyKey(const std::string& experimentID) { return kExperimentPropertyPrefix + experimentID; }

AssignmentPayload assignmentPayload(const ExperimentsTable& experiments) {
    AssignmentPayload payload;
    for (const auto& [identifier, info] : experiments) {
        // The fall-back plays no part: {"alpha": {"fallBack": "a"}} ends up unset, as "[SR
        // Experiment] alpha" = "-".
        if (info.variant) {
            payload.setExperiments[experimentPropertyKey(identifier)] = *info.variant;
        } else {
            payload.unsetExperiments[experimentPropertyKey(identifier)] = "-";
        }
    }
    return payload;
}

// The exposures are read through the member because the parameter has been moved from by then;
// this needs userDefaults_ declared before emittedExposures_.
ExperimentationState::ExperimentationState(foundation::UserDefaults userDefaults)
    : userDefaults_(std::move(userDefaults)), emittedExposures_(storedExposures(userDefaults_)) {}

// One variant is remembered per key: after "a", another "a" is silent, "b" is sent and replaces
// it, and a later "a" is sent again.
void ExperimentationState::recordExposure(const std::string& key, const std::string& variant) {
    if (const auto found = emittedExposures_.find(key); found != emittedExposures_.end() && found->second == variant) {
        return;
    }
    exposures_.send({key, variant, experimentPropertyKey(key)});
    emittedExposures_[key] = variant;
    foundation::PropertyValue::Dictionary stored;
    for (const auto& [experiment, value] : emittedExposures_) stored[experiment] = value;
    userDefaults_.set(Scribora::StandardDefaultsKey::experimentsEmittedExposures, foundation::PropertyValue(std::move(stored)));
}

// None both for an unknown key and for an entry without a variant; the fall-back is not consulted.
std::optional<std::string> ExperimentationState::variant(const std::string& key) const {
    const auto found = experiments_.find(key);
    if (found == experiments_.end()) return std::nullopt;
    return found->second.variant;
}

void ExperimentationState::logUndecodableVariant(const std::string& key, const std::exception& error) const {
    log_.error("Failed to decode experiment value for %s: %{public}@", key, std::string(error.what()));
}

}  // namespace SRExperimentation
