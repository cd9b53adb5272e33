#pragma once

// Forces users of a version the maker no longer supports onto a new one: at
// every start the "Version" document is read, and a running version below
// its minimum is asked, in a modal alert, to install the new one.

#include "Scribora/settings-store/SemanticVersion.hpp"
#include "platform/runtime/Task.hpp"

#include <string>

namespace platform::appkit {
class Alert;
}

namespace Scribora {

class EmergencyUpdate {
public:
    EmergencyUpdate() = delete;

    struct SupportedMinimum {
        SemanticVersion minimumSupportedAppVersion;
        SemanticVersion macOSVersion;
        bool force = false;

        static SupportedMinimum fromJson(const platform::foundation::json::Json& json);
        std::string description() const;
    };

    // Runs on the executor it is started on (not the main one); the prompt
    // and the reports hop to the main executor. Never throws.
    static platform::runtime::Task<void> checkForEmergencyUpdate();
    // Main executor only.
    static void showUpdatePrompt(bool force);
    // The prompt's alert: Install, and Skip unless forced.
    static platform::appkit::Alert updatePromptAlert(bool force);
};

}  // namespace Scribora
