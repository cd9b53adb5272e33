#pragma once

// What the experiments client reports to its subscribers: the assignments of
// one fetch and each first exposure to an experiment's variant.

#include <map>
#include <string>

namespace SRExperimentation {

struct AssignmentPayload {
    // "[SR Experiment] <id>" to the assigned variant.
    std::map<std::string, std::string> setExperiments;
    // "[SR Experiment] <id>" to "-" for experiments the user is not in.
    std::map<std::string, std::string> unsetExperiments;
    bool operator==(const AssignmentPayload&) const = default;
};

struct ExposurePayload {
    std::string experimentId;
    std::string exposedValue;
    // "[SR Experiment] <id>": the user property the exposure sets.
    std::string experimentKey;
    bool operator==(const ExposurePayload&) const = default;
};

}  // namespace SRExperimentation
