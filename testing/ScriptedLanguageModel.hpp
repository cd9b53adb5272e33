#pragma once

#include "platform/services/SystemLanguageModel.hpp"

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace test_support {

// An on-device language model for tests: scripted availability, languages and
// answers, and a record of every request. Install it with
// ScopedLanguageModel.
class ScriptedLanguageModel final : public platform::services::LanguageModelProvider {
public:
    struct Failure {
        std::string message;
    };
    using Answer = std::variant<std::string, Failure>;

    void setAvailability(platform::services::SystemLanguageModelAvailability availability);
    void setSupportedLanguages(std::vector<platform::services::ModelLanguage> languages);
    // Answers in turn; the last one answers every later request. With none
    // scripted the model answers "".
    void answer(std::vector<Answer> answers);

    std::vector<platform::services::LanguageModelRequest> requests() const;

    platform::services::SystemLanguageModelAvailability availability() const override;
    std::vector<platform::services::ModelLanguage> supportedLanguages() const override;
    platform::runtime::Task<std::string> respond(platform::services::LanguageModelRequest request) override;

private:
    mutable std::mutex mutex_;
    platform::services::SystemLanguageModelAvailability availability_ =
        platform::services::SystemLanguageModelAvailability::available();
    std::vector<platform::services::ModelLanguage> languages_;
    std::deque<Answer> answers_;
    std::vector<platform::services::LanguageModelRequest> requests_;
};

// Puts a fresh ScriptedLanguageModel behind the system's default model for its lifetime.
class ScopedLanguageModel {
public:
    ScopedLanguageModel();
    ~ScopedLanguageModel();
    ScopedLanguageModel(const ScopedLanguageModel&) = delete;
    ScopedLanguageModel& operator=(const ScopedLanguageModel&) = delete;

    ScriptedLanguageModel& operator*() const { return *model_; }
    ScriptedLanguageModel* operator->() const { return model_.get(); }

private:
    std::shared_ptr<ScriptedLanguageModel> model_;
    std::shared_ptr<platform::services::LanguageModelProvider> previous_;
};

}  // namespace test_support
