#pragma once

// The system's on-device language model, in the manner of the platform's
// model framework. This desktop has no such model: the default model reports
// itself unavailable (device not eligible) and every session fails. Tests put
// a scripted model in its place with SystemLanguageModel::install.

#include "platform/runtime/Task.hpp"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::services {

class SystemLanguageModelAvailability {
public:
    enum class UnavailableReason { deviceNotEligible, appleIntelligenceNotEnabled, modelNotReady };

    static SystemLanguageModelAvailability available() { return SystemLanguageModelAvailability(std::nullopt); }
    static SystemLanguageModelAvailability unavailable(UnavailableReason reason) {
        return SystemLanguageModelAvailability(reason);
    }

    bool isAvailable() const { return !reason_; }
    std::optional<UnavailableReason> unavailableReason() const { return reason_; }
    // "available" or "unavailable(deviceNotEligible)".
    std::string description() const;

    bool operator==(const SystemLanguageModelAvailability&) const = default;

private:
    explicit SystemLanguageModelAvailability(std::optional<UnavailableReason> reason) : reason_(reason) {}
    std::optional<UnavailableReason> reason_;
};

// A language the model can answer in; some carry no language code.
struct ModelLanguage {
    std::optional<std::string> languageCode;
};

// A tool the model may call while it answers.
struct LanguageModelTool {
    std::string name;
    std::string description;
    bool operator==(const LanguageModelTool&) const = default;
};

struct GenerationOptions {
    // None: the model's default.
    std::optional<double> temperature;
    std::optional<int> maximumResponseTokens;
    bool operator==(const GenerationOptions&) const = default;
};

// Everything one answer is asked with.
struct LanguageModelRequest {
    std::vector<LanguageModelTool> tools;
    std::vector<std::string> instructions;
    std::string prompt;
    GenerationOptions options;
};

// A model's failure to answer.
class LanguageModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What stands behind a model: nothing on this desktop, a script in tests.
class LanguageModelProvider {
public:
    virtual ~LanguageModelProvider() = default;
    virtual SystemLanguageModelAvailability availability() const = 0;
    virtual std::vector<ModelLanguage> supportedLanguages() const = 0;
    // The answer's text, or LanguageModelError.
    virtual runtime::Task<std::string> respond(LanguageModelRequest request) = 0;
};

class SystemLanguageModel {
public:
    // The system's default model (the provider installed at this moment).
    static SystemLanguageModel defaultModel();
    // Puts `provider` behind defaultModel(); nullptr restores this desktop's
    // (unavailable) one. Returns the one installed before.
    static std::shared_ptr<LanguageModelProvider> install(std::shared_ptr<LanguageModelProvider> provider);

    SystemLanguageModelAvailability availability() const { return provider_->availability(); }
    bool isAvailable() const { return availability().isAvailable(); }
    std::vector<ModelLanguage> supportedLanguages() const { return provider_->supportedLanguages(); }

    const std::shared_ptr<LanguageModelProvider>& provider() const { return provider_; }

private:
    explicit SystemLanguageModel(std::shared_ptr<LanguageModelProvider> provider) : provider_(std::move(provider)) {}
    std::shared_ptr<LanguageModelProvider> provider_;
};

// One conversation with a model; this system uses each for one answer.
class LanguageModelSession {
public:
    struct Response {
        std::string content;
    };

    LanguageModelSession(SystemLanguageModel model, std::vector<LanguageModelTool> tools,
                         std::vector<std::string> instructions);

    // Fails with LanguageModelError when the model cannot answer.
    runtime::Task<Response> respond(std::string prompt, GenerationOptions options = {});

private:
    SystemLanguageModel model_;
    std::vector<LanguageModelTool> tools_;
    std::vector<std::string> instructions_;
};

}  // namespace platform::services
