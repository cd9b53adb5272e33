/*
 * Converts onboarding steps to their text names and back, the reverse lookup comparing against the
 * forward one so that the names are written down only once.
 */
#include "Scribora/onboarding/SetupStep.hpp"

namespace Scribora {

std::string rawValue(SetupStep step) {
    switch (step) {
    case SetupStep::welcome_1: return "welcome_1";
    case SetupStep::appSelect_2: return "appSelect_2";
    case SetupStep::accessibility_3: return "accessibility_3";
    case SetupStep::openApp_4: return "openApp_4";
    }
    return {};
}

std::optional<SetupStep> setupStepFromRawValue(std::string_view raw) {
    // A new step has to be added to this list by hand, or its name will not be found.
    for (auto step : {SetupStep::welcome_1, SetupStep::appSelect_2, SetupStep::accessibility_3, SetupStep::openApp_4}) {
        if (rawValue(step) == raw) return step;
    }
    return std::nullopt;
}

}  // namespace Scribora
