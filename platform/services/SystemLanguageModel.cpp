#include "platform/services/SystemLanguageModel.hpp"

#include <mutex>

namespace platform::services {

namespace {

using Reason = SystemLanguageModelAvailability::UnavailableReason;

// This desktop offers no on-device model.
class UnavailableModel final : public LanguageModelProvider {
public:
    SystemLanguageModelAvailability availability() const override {
        return SystemLanguageModelAvailability::unavailable(Reason::deviceNotEligible);
    }
    std::vector<ModelLanguage> supportedLanguages() const override { return {}; }
    runtime::Task<std::string> respond(LanguageModelRequest) override {
        // The co_return below is not reached, but it makes this function a coroutine, so the error
        // goes into the task instead of being thrown by the call itself.
        throw LanguageModelError("The system language model is not available on this device.");
        co_return std::string();
    }
};

std::mutex providerMutex;

// Callers must hold providerMutex while they use the reference. The pointer is never deleted, so
// the provider stays usable while other static objects are destroyed at exit.
std::shared_ptr<LanguageModelProvider>& installedProvider() {
    static auto* provider = new std::shared_ptr<LanguageModelProvider>(std::make_shared<UnavailableModel>());
    return *provider;
}

}  // namespace

std::string SystemLanguageModelAvailability::description() const {
    if (!reason_) return "available";
    switch (*reason_) {
    case Reason::deviceNotEligible: return "unavailable(deviceNotEligible)";
    case Reason::appleIntelligenceNotEnabled: return "unavailable(appleIntelligenceNotEnabled)";
    case Reason::modelNotReady: return "unavailable(modelNotReady)";
    }
    // Reached only by a value outside the named reasons.
    return "unavailable";
}

SystemLanguageModel SystemLanguageModel::defaultModel() {
    std::lock_guard lock(providerMutex);
    return SystemLanguageModel(installedProvider());
}

std::shared_ptr<LanguageModelProvider> SystemLanguageModel::install(std::shared_ptr<LanguageModelProvider> provider) {
    std::lock_guard lock(providerMutex);
    // Null brings back the unavailable provider, so the slot is not empty after an install. The
    // previous provider is returned, and the caller can install it again later.
    if (!provider) provider = std::make_shared<UnavailableModel>();
    return std::exchange(installedProvider(), std::move(provider));
}

LanguageModelSession::LanguageModelSession(SystemLanguageModel model, std::vector<LanguageModelTool> tools,
                                           std::vector<std::string> instructions)
    : model_(std::move(model)), tools_(std::move(tools)), instructions_(std::move(instructions)) {}

runtime::Task<LanguageModelSession::Response> LanguageModelSession::respond(std::string prompt,
                                                                            GenerationOptions options) {
    // Each request carries the session's tools and instructions with this prompt alone; earlier
    // prompts and answers are not stored here.
    auto responding =
        model_.provider()->respond(LanguageModelRequest{tools_, instructions_, std::move(prompt), std::move(options)});
    auto content = co_await responding;
    co_return Response{std::move(content)};
}

}  // namespace platform::services
