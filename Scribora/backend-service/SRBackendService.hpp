#pragma once

#include "MXCore/TranslationLanguage.hpp"
#include "backend/services/TranslatedText.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/runtime/Task.hpp"

#include <string>
#include <vector>

namespace Scribora {

// The backend calls of the application that have an operation of their own.
class SRBackendService {
public:
    SRBackendService() = delete;

    // Translates `sentences` (UTF-8) through the API host; an identical
    // request within three days is answered from the cache. Every result of
    // one call carries the same new submission identifier, also when the
    // answer came from the cache. Fails with SRNetworking::NetworkingError.
    static platform::runtime::Task<std::vector<SRServices::TranslatedText>> translate(
        std::vector<std::string> sentences, MXCore::TranslationLanguage from, MXCore::TranslationLanguage to);
};

// The backend's API host as handed to code outside the backend client (the
// account's repository, the checking engine): the API client's base URL.
const platform::foundation::URL& apiBaseURL();

}  // namespace Scribora
