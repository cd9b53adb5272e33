#pragma once

#include "backend/base/PlatformType.hpp"

#include "platform/foundation/Json.hpp"
#include "platform/foundation/URL.hpp"

#include <string>
#include <vector>

namespace MXCore {

// Where the backend is and who the user is, handed to the engine's
// `setSrConfig` before every text field is created.
struct AdapterConfig {
    AdapterConfig(platform::foundation::URL scriboraAPIURL, std::string userIDToken, bool isPremiumUser,
                  std::string srDialect, SRBase::PlatformType platformType);

    platform::foundation::URL scriboraAPIURL;
    std::string userIDToken;
    bool isPremiumUser;
    SRBase::PlatformType platformType;
    std::string platformVersion = "1.0.0";
    std::string gcBatch = "10";
    std::string ssBatch = "8";
    // A text, not a boolean: the engine reads it as written.
    std::string cgResponsePostProcess = "true";
    std::string srDialect;

    // Constants of the engine; decoding never changes them.
    const std::string validStartSentenceRegex = "^[^\u2022]$";
    const std::string validEndSentenceRegex = "^.$";
    const bool recommendationEnabled = true;
    const std::vector<std::string> recommendationPriorities = {
        "fragment", "clarity", "passive", "cliche", "fluencyEdits", "wordy",
        "formal", "complex", "nominalizedVerb", "blandWords", "repetitiveWords", "academic",
    };
    const int recommendationSentencesPerBatch = 5;
    const bool recommendationPreValidateCheck = true;
    const std::vector<std::string> recommendationSupportedLanguage = {"en", "de"};

    // Reads the nine changeable fields, all required.
    static AdapterConfig fromJson(const platform::foundation::json::Json& json);
    platform::foundation::json::Json toJson() const;
};

}  // namespace MXCore
