#pragma once

// The experiments' current assignments, and the exposures already reported,
// published to whoever subscribes. Main thread only.

#include "experimentation/ExperimentDefinition.hpp"
#include "experimentation/ExperimentPayloads.hpp"
#include "experimentation/ExperimentsEndpoint.hpp"

#include "platform/foundation/Logger.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/reactive/Subject.hpp"

#include <exception>
#include <map>
#include <string>

namespace SRExperimentation {

// "[SR Experiment] " + the experiment's identifier: the user property it sets.
std::string experimentPropertyKey(const std::string& experimentID);
// The variants to set, and "-" for the experiments without one.
AssignmentPayload assignmentPayload(const ExperimentsTable& experiments);

class ExperimentationState {
public:
    explicit ExperimentationState(platform::foundation::UserDefaults userDefaults);

    platform::reactive::Publisher<AssignmentPayload> assignmentEvents() const { return assignments_.publisher(); }
    platform::reactive::Publisher<ExposurePayload> exposureEvents() const { return exposures_.publisher(); }
    void sendAssignment(const AssignmentPayload& payload) const { assignments_.send(payload); }

    const ExperimentsTable& experiments() const { return experiments_; }
    void setExperiments(ExperimentsTable experiments) { experiments_ = std::move(experiments); }
    const std::map<std::string, std::string>& emittedExposureValuesForIDs() const { return emittedExposures_; }

    // The assigned variant's value, recording a first exposure to it; the
    // default without a variant or when the variant does not read.
    template <ExperimentDefinition Definition>
    typename Definition::Value value() {
        const auto key = std::string(Definition::key());
        const auto variant = this->variant(key);
        if (!variant) return Definition::defaultValue();
        try {
            auto value = Definition::value(*variant);
            recordExposure(key, *variant);
            return value;
        } catch (const std::exception& error) {
            logUndecodableVariant(key, error);
            return Definition::defaultValue();
        }
    }
    bool hasVariant(const std::string& key) const { return variant(key).has_value(); }

    // Reports the exposure unless this variant was reported for the key already.
    void recordExposure(const std::string& key, const std::string& variant);

private:
    std::optional<std::string> variant(const std::string& key) const;
    void logUndecodableVariant(const std::string& key, const std::exception& error) const;

    platform::reactive::PassthroughSubject<AssignmentPayload> assignments_;
    platform::reactive::PassthroughSubject<ExposurePayload> exposures_;
    platform::foundation::UserDefaults userDefaults_;
    ExperimentsTable experiments_;
    std::map<std::string, std::string> emittedExposures_;
    platform::foundation::Logger log_{"SRExperimentation", "State"};
};

}  // namespace SRExperimentation
